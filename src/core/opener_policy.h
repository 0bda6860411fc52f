// Which links the program may hand to the system: web, mail and telephone links only, so a
// page could never make the system run a local program or open a file through a link.
#pragma once

#include <string_view>

#include "result.h"

namespace kermela::core {

Result<void> check_link_target(std::string_view url);

}  // namespace kermela::core

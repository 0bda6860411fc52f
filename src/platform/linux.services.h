// The Linux implementation of the platform services: XDG user folders, the default-application
// opener and the trash, the last two through GIO.
#pragma once

#include <memory>

#include "core/services.h"

namespace kermela::platform {

std::unique_ptr<kermela::core::Services> make_linux_services();

}  // namespace kermela::platform

namespace kermela::core {
using kermela::platform::make_linux_services;
}

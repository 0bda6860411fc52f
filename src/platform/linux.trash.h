// Moving a file to the user's trash (the freedesktop.org trash, as file managers show it).
#pragma once

#include <filesystem>

#include "core/result.h"

namespace kermela::platform {

core::Result<void> linux_move_to_trash(const std::filesystem::path& path);

}  // namespace kermela::platform

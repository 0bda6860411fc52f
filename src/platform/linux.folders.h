// The user's standard folders on Linux, after the XDG base and user-dirs conventions.
// Read afresh on every call: nothing is cached, so a changed environment takes effect at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/services.h"

namespace kermela::platform {

// The value of `key` (e.g. "XDG_DOCUMENTS_DIR") in the text of a user-dirs.dirs file, with
// "$HOME" expanded; nullopt when the key is absent or its value is not a usable path.
std::optional<std::filesystem::path> parse_user_dirs(std::string_view content, std::string_view key,
                                                     const std::filesystem::path& home);

std::optional<std::filesystem::path> linux_user_folder(core::UserFolder which);

}  // namespace kermela::platform

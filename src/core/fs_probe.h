// "Can this path be examined?" — the question several commands ask before acting.
#pragma once

#include <filesystem>

namespace kermela::core {

// True when the path's status can be read, links followed (a dangling link answers false).
inline bool can_examine(const std::filesystem::path& path) {
    std::error_code ec;
    (void)std::filesystem::status(path, ec);
    return !ec;
}

// True when an entry of that name exists, a dangling link included.
inline bool entry_exists(const std::filesystem::path& path) {
    std::error_code ec;
    (void)std::filesystem::symlink_status(path, ec);
    return !ec;
}

}  // namespace kermela::core

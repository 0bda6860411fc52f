// Comparing paths component by component, without touching the disk: "a/b/" and "a//b"
// name the same folder as "a/b".
#pragma once

#include <filesystem>

namespace kermela::core {

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);

// True when `inner` lies strictly below `outer`.
bool is_strictly_inside(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace kermela::core

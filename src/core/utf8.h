// UTF-8 checks for names and texts that come from the file system.
#pragma once

#include <string>
#include <string_view>

namespace kermela::core {

bool is_valid_utf8(std::string_view bytes);

// The bytes as text, each invalid sequence replaced by U+FFFD (for paths shown to the page).
std::string to_utf8_lossy(std::string_view bytes);

// Length of the longest prefix of at most `max_bytes` that does not cut a character of
// (valid) UTF-8 text in two.
std::size_t utf8_prefix_length(std::string_view text, std::size_t max_bytes);

}  // namespace kermela::core

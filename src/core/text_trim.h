// Trimming white space as Unicode defines it (the White_Space property), on UTF-8 text.
#pragma once

#include <string_view>

namespace kermela::core {

std::string_view trim_unicode_space(std::string_view text);

inline bool is_blank(std::string_view text) { return trim_unicode_space(text).empty(); }

}  // namespace kermela::core

/*
 * Trims Unicode white space from both ends of UTF-8 text by decoding one character at a time
 * inward from each end, and returns a view into the input without copying. Decoding is lenient: a
 * byte that cannot start a full sequence counts as a character of its own, so trimming stops at
 * ill-formed input rather than failing.
 */
#include "text_trim.h"

#include <cstdint>

namespace kermela::core {
namespace {

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Decodes the character starting at `i`; `length` gets its byte count (1 for a stray byte).
char32_t decode_at(std::string_view s, std::size_t i, std::size_t& length) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = b(i);
    // The lead byte alone sets the length: 0xE3 gives 3 and 0xC2 gives 2, while a continuation
    // byte (0x80–0xBF) counts as 1 and is returned as its own value.
    length = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text becomes U+FFFD, which is not white space, so
    // trimming stops there.
    if (i + length > s.size()) { length = 1; return 0xFFFD; }
    switch (length) {
        case 1: return b0;
        // For U+00A0 (C2 A0): (0xC2 & 0x1F) << 6 is 0x80, and OR with 0xA0 & 0x3F (0x20) gives
        // 0xA0.
        case 2: return char32_t(b0 & 0x1F) << 6 | (b(i + 1) & 0x3F);
        case 3: return char32_t(b0 & 0x0F) << 12 | char32_t(b(i + 1) & 0x3F) << 6 | (b(i + 2) & 0x3F);
        default:
            return char32_t(b0 & 0x07) << 18 | char32_t(b(i + 1) & 0x3F) << 12 | char32_t(b(i + 2) & 0x3F) << 6 |
                   (b(i + 3) & 0x3F);
    }
}

}  // namespace

std::string_view trim_unicode_space(std::string_view s) {
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t len;
        if (!is_white_space(decode_at(s, start, len))) break;
        start += len;
    }
    std::size_t end = s.size();
    while (end > start) {
        // Find the start of the last character before `end`.
        std::size_t k = end - 1;
        while (k > start && (static_cast<std::uint8_t>(s[k]) & 0xC0) == 0x80) --k;
        std::size_t len;
        // The decoded character must end exactly at `end`. For U+3000 (E3 80 80), k lands on E3
        // and 3 bytes reach `end`, so it is trimmed; a mismatch means ill-formed bytes and stops
        // the trim.
        if (!is_white_space(decode_at(s, k, len)) || k + len != end) break;
        end = k;
    }
    // When the text is all white space, `start` reaches the size and the result is empty.
    return s.substr(start, end - start);
}

}  // namespace kermela::core

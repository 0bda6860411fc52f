// Parsing the integers 0–255 of a JSON byte array: the hot loop of every document upload
// (a 20 MB document is 70 MB of text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kermela::core {

enum class ByteListParser {
    fastest,   // uses the processor's byte-shuffle instructions when it has them
    portable,  // baseline instructions only (tests run both)
};

// The four characters JSON allows between tokens.
inline bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Room `parse_byte_list` may need for the text between `p` and `close`.
inline std::size_t byte_list_capacity(const char* p, const char* close) {
    // Each element takes at least two characters but the last.
    return static_cast<std::size_t>(close - p) / 2 + 1;
}

// Parses the text after an array's '[' up to `close`, its first ']': integers 0–255 written
// without sign, fraction, exponent or leading zero, separated by commas, with JSON spacing.
// Writes them to `out` and answers how many, or nullopt when the text is anything else.
std::optional<std::size_t> parse_byte_list(const char* p, const char* close, std::uint8_t* out,
                                           ByteListParser parser = ByteListParser::fastest);

}  // namespace kermela::core

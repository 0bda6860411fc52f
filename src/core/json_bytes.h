// The byte arrays that carry documents through JSON ("octets" in, document content out).
// They are the bulk of the traffic, so they get a dedicated parser and printer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kermela::core {

// Appends `bytes` as a JSON array of integers ("[1,2,3]").
void append_byte_array_json(std::string& out, std::span<const std::uint8_t> bytes);

// Arguments text split into the "octets" array and everything else.
struct SplitArguments {
    std::string others_json;          // the same object without its "octets" member
    std::vector<std::uint8_t> octets;
};

// Splits a JSON object whose "octets" member is a plain array of integers 0–255. Answers
// nullopt for anything it does not recognise as exactly that shape (escaped keys, an
// "octets" given twice or holding anything else, malformed text); the caller then uses the
// general parser, which gives the precise error.
std::optional<SplitArguments> split_octets_member(std::string_view json);

}  // namespace kermela::core

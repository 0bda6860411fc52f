// The byte arrays that carry documents through JSON ("octets" in, document content out).
// They are the bulk of the traffic, so they get a dedicated parser and printer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "byte_list_parse.h"

namespace kermela::core {

// Appends `bytes` as a JSON array of integers ("[1,2,3]").
void append_byte_array_json(std::string& out, std::span<const std::uint8_t> bytes);

// Room for document bytes that is not zero-filled first: for a 20 MB upload, clearing a
// buffer sized for the worst case costs as much as parsing into it.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::size_t capacity);
    std::uint8_t* data() { return data_.get(); }
    std::size_t capacity() const { return capacity_; }
    void set_size(std::size_t size) { size_ = size; }
    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// Arguments text split into the "octets" array and everything else.
struct SplitArguments {
    std::string others_json;  // the same object without its "octets" member
    ByteBuffer octets;
};

// Splits a JSON object whose "octets" member is a plain array of integers 0–255. Answers
// nullopt for anything it does not recognise as exactly that shape (escaped keys, an
// "octets" given twice or holding anything else, malformed text); the caller then uses the
// general parser, which gives the precise error.
std::optional<SplitArguments> split_octets_member(std::string_view json,
                                                 ByteListParser parser = ByteListParser::fastest);

}  // namespace kermela::core

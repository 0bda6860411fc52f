#include "json_bytes.h"

#include <array>
#include <cstring>

#include "byte_list_parse.h"
#include "large_buffer.h"

namespace kermela::core {
namespace {

struct DecimalTable {
    std::array<std::array<char, 4>, 256> text{};  // the digits, in a four-byte slot copied whole
    std::array<std::uint8_t, 256> length{};       // how many digits
    constexpr DecimalTable() {
        for (int v = 0; v < 256; ++v) {
            int n = 0;
            if (v >= 100) text[v][n++] = static_cast<char>('0' + v / 100);
            if (v >= 10) text[v][n++] = static_cast<char>('0' + v / 10 % 10);
            text[v][n++] = static_cast<char>('0' + v % 10);
            length[v] = static_cast<std::uint8_t>(n);
        }
    }
};
constexpr DecimalTable kDecimal;

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    std::size_t pos() const { return i_; }
    bool at_end() const { return i_ >= s_.size(); }
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    void skip_space() {
        while (i_ < s_.size() && is_json_space(s_[i_])) ++i_;
    }
    bool take(char c) {
        if (peek() != c || at_end()) return false;
        ++i_;
        return true;
    }

    // A string without escapes, as raw text (keys only).
    std::optional<std::string_view> plain_string() {
        if (!take('"')) return std::nullopt;
        const std::size_t start = i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] == '\\') return std::nullopt;
            ++i_;
        }
        if (at_end()) return std::nullopt;
        return s_.substr(start, i_++ - start);
    }

    // Steps over any value, checking only its outer structure; the general parser validates it.
    bool skip_value() {
        int depth = 0;
        do {
            skip_space();
            if (at_end()) return false;
            const char c = s_[i_];
            if (c == '"') {
                if (!skip_string()) return false;
            } else if (c == '[' || c == '{') {
                ++depth;
                ++i_;
            } else if (c == ']' || c == '}') {
                if (depth == 0) return false;
                --depth;
                ++i_;
            } else if (c == ',' || c == ':') {
                if (depth == 0) return false;
                ++i_;
            } else {
                while (i_ < s_.size() && !is_json_space(s_[i_]) && s_[i_] != ',' && s_[i_] != ']' && s_[i_] != '}' &&
                       s_[i_] != ':')
                    ++i_;
            }
        } while (depth > 0);
        return true;
    }

    // "[" integers 0–255 separated by commas "]".
    bool byte_array(ByteBuffer& out, ByteListParser parser) {
        if (!take('[')) return false;
        const char* p = s_.data() + i_;
        // Inside a plain byte array nothing but digits, commas and spaces can come before the
        // first ']'; knowing where it is lets the parser run without bounds checks.
        const auto* close = static_cast<const char*>(std::memchr(p, ']', s_.size() - i_));
        if (!close) return false;
        out = ByteBuffer(byte_list_capacity(p, close));
        const auto count = parse_byte_list(p, close, out.data(), parser);
        if (!count) return false;
        out.set_size(*count);
        i_ = static_cast<std::size_t>(close + 1 - s_.data());
        return true;
    }

private:
    bool skip_string() {
        ++i_;  // opening quote
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '\\') ++i_;
            else if (c == '"') return true;
        }
        return false;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

ByteBuffer::ByteBuffer(std::size_t capacity)
    : data_(new std::uint8_t[capacity]), capacity_(capacity) {  // not value-initialised: no clearing
    advise_large_buffer(data_.get(), capacity);
}

void append_byte_array_json(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t start = out.size();
    reserve_large(out, start + 2 + bytes.size() * 4);
    out.resize(start + 2 + bytes.size() * 4);
    char* p = out.data() + start;
    *p++ = '[';
    for (const std::uint8_t b : bytes) {
        // Copies four characters (digits and a comma, or more) and advances past the
        // digits and the comma only; the slack is overwritten by the next element.
        std::memcpy(p, kDecimal.text[b].data(), 4);
        p += kDecimal.length[b];
        *p++ = ',';
    }
    if (!bytes.empty()) --p;  // no comma after the last element
    *p++ = ']';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::optional<SplitArguments> split_octets_member(std::string_view json, ByteListParser parser) {
    SplitArguments result;
    bool found = false;
    Scanner in(json);
    in.skip_space();
    if (!in.take('{')) return std::nullopt;
    result.others_json = "{";
    bool first_member = true;
    in.skip_space();
    if (!in.take('}')) {
        for (;;) {
            in.skip_space();
            const std::size_t member_start = in.pos();
            const auto key = in.plain_string();
            if (!key) return std::nullopt;
            in.skip_space();
            if (!in.take(':')) return std::nullopt;
            in.skip_space();
            if (*key == "octets") {
                if (found || !in.byte_array(result.octets, parser)) return std::nullopt;
                found = true;
            } else {
                if (!in.skip_value()) return std::nullopt;
                if (!first_member) result.others_json += ',';
                result.others_json.append(json.substr(member_start, in.pos() - member_start));
                first_member = false;
            }
            in.skip_space();
            if (in.take(',')) continue;
            if (in.take('}')) break;
            return std::nullopt;
        }
    }
    in.skip_space();
    if (!in.at_end() || !found) return std::nullopt;
    result.others_json += '}';
    return result;
}

}  // namespace kermela::core

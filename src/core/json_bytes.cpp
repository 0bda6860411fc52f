#include "json_bytes.h"

#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "large_buffer.h"

namespace kermela::core {
namespace {

struct DecimalTable {
    std::array<std::array<char, 4>, 256> text{};  // "255," style, digits then a comma
    std::array<std::uint8_t, 256> length{};       // digits only
    constexpr DecimalTable() {
        for (int v = 0; v < 256; ++v) {
            int n = 0;
            if (v >= 100) text[v][n++] = static_cast<char>('0' + v / 100);
            if (v >= 10) text[v][n++] = static_cast<char>('0' + v / 10 % 10);
            text[v][n++] = static_cast<char>('0' + v % 10);
            if (n < 4) text[v][n] = ',';
            length[v] = static_cast<std::uint8_t>(n);
        }
    }
};
constexpr DecimalTable kDecimal;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One element of 1 to 3 digits followed by a comma, read from four bytes of text (little
// endian). Answers the characters consumed (digits and comma) and sets `value`, or 0 when
// the four bytes do not hold exactly that (the careful step then decides).
inline int compact_element(std::uint32_t word, std::uint8_t& value) {
    static_assert(std::endian::native == std::endian::little);
    const std::uint32_t commas = word ^ 0x2C2C2C2Cu;
    const std::uint32_t zero = (commas - 0x01010101u) & ~commas & 0x80808080u;
    if (zero == 0) return 0;
    const int digits = std::countr_zero(zero) >> 3;  // position of the first comma
    if (digits == 0) return 0;
    const std::uint32_t mask = (1u << (8 * digits)) - 1;
    const std::uint32_t text = word & mask;
    const bool high_ok = (text & 0xF0F0F0F0u) == (0x30303030u & mask);
    const bool low_ok = (((text & 0x0F0F0F0Fu) + 0x06060606u) & 0x10101010u & mask) == 0;
    const unsigned d0 = word & 0x0F, d1 = (word >> 8) & 0x0F, d2 = (word >> 16) & 0x0F;
    const unsigned number = digits == 1 ? d0 : digits == 2 ? d0 * 10 + d1 : d0 * 100 + d1 * 10 + d2;
    const bool leading_zero = digits > 1 && d0 == 0;
    if (!high_ok || !low_ok || leading_zero || number > 255) return 0;
    value = static_cast<std::uint8_t>(number);
    return digits + 1;
}

#if defined(__SSE2__)
struct BlockMasks {
    std::uint64_t digits = 0, commas = 0, zeros = 0;
};

// Where the digits, the commas and the zero digits are in 64 bytes of text, as bit masks.
inline BlockMasks classify64(const char* p) {
    BlockMasks m;
    const __m128i below_zero = _mm_set1_epi8('0' - 1), above_nine = _mm_set1_epi8('9' + 1),
                  comma = _mm_set1_epi8(','), zero = _mm_set1_epi8('0');
    for (int k = 0; k < 4; ++k) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i is_digit = _mm_and_si128(_mm_cmpgt_epi8(chunk, below_zero), _mm_cmplt_epi8(chunk, above_nine));
        const auto bits = [](__m128i v) { return std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(v))); };
        m.digits |= bits(is_digit) << (16 * k);
        m.commas |= bits(_mm_cmpeq_epi8(chunk, comma)) << (16 * k);
        m.zeros |= bits(_mm_cmpeq_epi8(chunk, zero)) << (16 * k);
    }
    return m;
}
#endif

// Runs of compact elements, 64 bytes of text at a time. The shape checks are done on the
// block's masks at once, and the comma positions come from one mask, so each element is
// decoded independently of the one before it (the byte-by-byte loop waits on every
// element's length). Stops, with `p` at an element's start, at the first block holding
// anything but digits and commas. Answers false when the text is certainly not an array of
// bytes (an element of no or four digits, a leading zero, a value above 255).
inline bool compact_block_elements(const char*& p, const char* close, std::uint8_t*& o) {
#if defined(__SSE2__)
    // 68: an element load may reach three bytes past the block, still before the end.
    while (close - p >= 68) {
        const BlockMasks m = classify64(p);
        if ((m.digits | m.commas) != ~std::uint64_t{0}) return true;
        if (m.commas == 0) return false;  // 64 digits in a row
        // `p` is at an element's start, and so is every byte after a comma. Digit runs cut
        // by the block's end lie after its last comma and are looked at again in the next.
        const std::uint64_t starts = (m.commas << 1) | 1;
        const std::uint64_t empty_element = starts & m.commas;
        const std::uint64_t four_digits = m.digits & (m.digits >> 1) & (m.digits >> 2) & (m.digits >> 3);
        const std::uint64_t leading_zero = starts & m.zeros & (m.digits >> 1);
        if (empty_element | four_digits | leading_zero) return false;

        std::uint64_t commas = m.commas;
        const char* start = p;
        unsigned above_255 = 0;
        while (commas) {
            const char* end = p + std::countr_zero(commas);
            commas &= commas - 1;
            const auto length = static_cast<std::size_t>(end - start);  // 1 to 3, checked above
            std::uint32_t word;
            std::memcpy(&word, start, 4);
            // Right-align the digits in three byte slots; empty slots read as 0.
            const std::uint32_t aligned = word << (8 * ((3 - length) & 3));
            const unsigned number = (aligned & 0x0F) * 100 + ((aligned >> 8) & 0x0F) * 10 + ((aligned >> 16) & 0x0F);
            above_255 |= number >> 8;
            *o++ = static_cast<std::uint8_t>(number);
            start = end + 1;
        }
        if (above_255) return false;
        p = start;
    }
#else
    (void)p;
    (void)close;
    (void)o;
#endif
    return true;
}

enum class Step { more, last, failed };

// One element with any spacing, and what follows it. `p` stops at the closing bracket at
// the latest, which the caller has located.
inline Step careful_element(const char*& p, const char* close, std::uint8_t*& o) {
    const auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; };
    unsigned value = digit(*p);
    if (value > 9) return Step::failed;
    ++p;
    if (const unsigned d1 = digit(*p); d1 <= 9) {
        if (value == 0) return Step::failed;  // leading zero
        value = value * 10 + d1;
        ++p;
        if (const unsigned d2 = digit(*p); d2 <= 9) {
            value = value * 10 + d2;
            ++p;
            if (digit(*p) <= 9 || value > 255) return Step::failed;
        }
    }
    *o++ = static_cast<std::uint8_t>(value);
    while (is_space(*p)) ++p;
    if (*p == ',') {
        ++p;
        while (is_space(*p)) ++p;
        return Step::more;
    }
    return p == close ? Step::last : Step::failed;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    std::size_t pos() const { return i_; }
    bool at_end() const { return i_ >= s_.size(); }
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    void skip_space() {
        while (i_ < s_.size() && is_space(s_[i_])) ++i_;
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
                while (i_ < s_.size() && !is_space(s_[i_]) && s_[i_] != ',' && s_[i_] != ']' && s_[i_] != '}' &&
                       s_[i_] != ':')
                    ++i_;
            }
        } while (depth > 0);
        return true;
    }

    // "[" integers 0–255 separated by commas "]", written without signs, fractions,
    // exponents or leading zeros. This is the hot loop of every document upload.
    bool byte_array(ByteBuffer& out) {
        if (!take('[')) return false;
        const char* p = s_.data() + i_;
        // Inside a plain byte array nothing but digits, commas and spaces can come before the
        // first ']'; knowing where it is lets the loops run without bounds checks, since every
        // scan below stops at it.
        const auto* found = static_cast<const char*>(std::memchr(p, ']', s_.size() - i_));
        if (!found) return false;
        const char* const close = found;
        // Each element takes at least two characters but the last, which bounds the count.
        out = ByteBuffer(static_cast<std::size_t>(close - p) / 2 + 1);
        std::uint8_t* o = out.data();
        while (is_space(*p)) ++p;
        if (p != close) {
            for (;;) {
                // Compact text ("12,255,7,"): sixty-four bytes at a time where possible, then
                // four; anything else (spaces, the last element) goes through the careful step.
                if (!compact_block_elements(p, close, o)) return false;
                while (close - p >= 4) {
                    std::uint32_t word;
                    std::memcpy(&word, p, 4);
                    const int width = compact_element(word, *o);
                    if (width == 0) break;
                    ++o;
                    p += width;
                }
                const Step step = careful_element(p, close, o);
                if (step == Step::failed) return false;
                if (step == Step::last) break;
            }
        }
        out.set_size(static_cast<std::size_t>(o - out.data()));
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

std::optional<SplitArguments> split_octets_member(std::string_view json) {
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
                if (found || !in.byte_array(result.octets)) return std::nullopt;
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

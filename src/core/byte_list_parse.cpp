#include "byte_list_parse.h"

#include <bit>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kermela::core {
namespace {

// A block is 64 bytes; an element's loads may reach 16 bytes past its start, so a block is
// only taken with this much text left before the closing bracket.
constexpr std::ptrdiff_t kBlockMargin = 64 + 16;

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

#if defined(__SSE2__)
// The block's shape, checked at once on its masks: answers false when the text is certainly
// not a byte list (an element of no or four digits, a leading zero). `p` is at an element's
// start, and so is every byte after a comma; digit runs cut by the block's end lie after its
// last comma and are looked at again with the next block.
inline bool block_shape_ok(const BlockMasks& m) {
    const std::uint64_t starts = (m.commas << 1) | 1;
    const std::uint64_t empty_element = starts & m.commas;
    const std::uint64_t four_digits = m.digits & (m.digits >> 1) & (m.digits >> 2) & (m.digits >> 3);
    const std::uint64_t leading_zero = starts & m.zeros & (m.digits >> 1);
    return (empty_element | four_digits | leading_zero) == 0;
}

// One element of 1 to 3 checked digits ending at `end`, without branching on its length.
inline unsigned decode_element(const char* start, const char* end) {
    const auto length = static_cast<std::size_t>(end - start);
    std::uint32_t word;
    std::memcpy(&word, start, 4);
    // Right-align the digits in three byte slots; empty slots read as 0.
    const std::uint32_t aligned = word << (8 * ((3 - length) & 3));
    return (aligned & 0x0F) * 100 + ((aligned >> 8) & 0x0F) * 10 + ((aligned >> 16) & 0x0F);
}

// Runs of compact elements ("12,255,7,"), 64 bytes of text at a time: the comma positions
// come from one mask, so each element is decoded independently of the one before it (the
// byte-by-byte loop waits on every element's length). Stops, with `p` at an element's
// start, at the first block holding anything but digits and commas. Answers false when the
// text is certainly not a byte list.
inline bool compact_blocks_portable(const char*& p, const char* close, std::uint8_t*& o) {
    while (close - p >= kBlockMargin) {
        const BlockMasks m = classify64(p);
        if ((m.digits | m.commas) != ~std::uint64_t{0}) return true;
        if (m.commas == 0 || !block_shape_ok(m)) return false;
        std::uint64_t commas = m.commas;
        const char* start = p;
        unsigned above_255 = 0;
        while (commas) {
            const char* end = p + std::countr_zero(commas);
            commas &= commas - 1;
            const unsigned number = decode_element(start, end);
            above_255 |= number >> 8;
            *o++ = static_cast<std::uint8_t>(number);
            start = end + 1;
        }
        if (above_255) return false;
        p = start;
    }
    return true;
}
#endif

#if defined(__x86_64__)
// For four elements of lengths 1 to 3 in a row (3^4 patterns), the byte shuffle that puts
// each element's digits right-aligned into its own four-byte lane: hundreds, tens, units,
// then an empty slot. 0x80 makes the shuffle write a zero.
struct ShuffleTable {
    alignas(16) std::uint8_t masks[81][16];
    constexpr ShuffleTable() : masks{} {
        for (int pattern = 0; pattern < 81; ++pattern) {
            int offset = 0;
            for (int lane = 0, rest = pattern; lane < 4; ++lane, rest /= 3) {
                const int length = rest % 3 + 1;
                for (int slot = 0; slot < 4; ++slot) {
                    const int digit = slot - (3 - length);  // which of the element's digits
                    masks[pattern][4 * lane + slot] =
                        slot < 3 && digit >= 0 ? static_cast<std::uint8_t>(offset + digit) : 0x80;
                }
                offset += length + 1;  // the digits and the comma
            }
        }
    }
};
constexpr ShuffleTable kShuffles;

// As compact_blocks_portable, four elements at a time: one shuffle gathers their digits,
// two multiply-adds turn them into numbers.
__attribute__((target("ssse3"))) bool compact_blocks_ssse3(const char*& p, const char* close, std::uint8_t*& o) {
    const __m128i low_nibble = _mm_set1_epi8(0x0F);
    const __m128i weights = _mm_setr_epi8(100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i limit = _mm_set1_epi32(255);
    while (close - p >= kBlockMargin) {
        const BlockMasks m = classify64(p);
        if ((m.digits | m.commas) != ~std::uint64_t{0}) return true;
        if (m.commas == 0 || !block_shape_ok(m)) return false;
        std::uint64_t commas = m.commas;
        const char* start = p;
        int above_255 = 0;
        while (std::popcount(commas) >= 4) {
            int end[4];
            for (int& e : end) {
                e = std::countr_zero(commas);
                commas &= commas - 1;
            }
            const int first = static_cast<int>(start - p);
            const int pattern = (end[0] - first - 1) + 3 * (end[1] - end[0] - 2) + 9 * (end[2] - end[1] - 2) +
                                27 * (end[3] - end[2] - 2);
            // The four elements take at most sixteen bytes from `start`.
            const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
            const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(kShuffles.masks[pattern]));
            const __m128i digits = _mm_and_si128(_mm_shuffle_epi8(text, shuffle), low_nibble);
            const __m128i numbers = _mm_madd_epi16(_mm_maddubs_epi16(digits, weights), ones);
            above_255 |= _mm_movemask_epi8(_mm_cmpgt_epi32(numbers, limit));
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(numbers, numbers), numbers);
            const std::uint32_t four = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
            std::memcpy(o, &four, 4);
            o += 4;
            start = p + end[3] + 1;
        }
        while (commas) {
            const char* end = p + std::countr_zero(commas);
            commas &= commas - 1;
            const unsigned number = decode_element(start, end);
            above_255 |= static_cast<int>(number >> 8);
            *o++ = static_cast<std::uint8_t>(number);
            start = end + 1;
        }
        if (above_255) return false;
        p = start;
    }
    return true;
}
#endif

inline bool compact_blocks(const char*& p, const char* close, std::uint8_t*& o, bool use_ssse3) {
#if defined(__x86_64__)
    if (use_ssse3) return compact_blocks_ssse3(p, close, o);
#endif
#if defined(__SSE2__)
    return compact_blocks_portable(p, close, o);
#else
    (void)p, (void)close, (void)o, (void)use_ssse3;
    return true;
#endif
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
    while (is_json_space(*p)) ++p;
    if (*p == ',') {
        ++p;
        while (is_json_space(*p)) ++p;
        return Step::more;
    }
    return p == close ? Step::last : Step::failed;
}


}  // namespace

std::optional<std::size_t> parse_byte_list(const char* p, const char* close, std::uint8_t* out,
                                           ByteListParser parser) {
#if defined(__x86_64__)
    static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
    const bool use_ssse3 = has_ssse3 && parser == ByteListParser::fastest;
#else
    const bool use_ssse3 = false;
    (void)parser;
#endif
    std::uint8_t* o = out;
    while (is_json_space(*p)) ++p;
    if (p == close) return 0;
    for (;;) {
        // Compact text by blocks where possible, then four bytes at a time; anything else
        // (spaces, the last element) goes through the careful step.
        if (!compact_blocks(p, close, o, use_ssse3)) return std::nullopt;
        while (close - p >= 4) {
            std::uint32_t word;
            std::memcpy(&word, p, 4);
            const int width = compact_element(word, *o);
            if (width == 0) break;
            ++o;
            p += width;
        }
        const Step step = careful_element(p, close, o);
        if (step == Step::failed) return std::nullopt;
        if (step == Step::last) break;
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace kermela::core

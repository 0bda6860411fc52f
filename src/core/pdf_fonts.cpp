/*
 * Shrinks the TrueType programs embedded for a PDF's two-byte fonts. subset_pdf_fonts finds every
 * object through the file's last classic cross-reference table, collects the four-hex-digit glyph
 * numbers of every content stream, cuts each Identity-mapped font program down to that set with
 * HarfBuzz, drops identical copies of a program, and writes the objects back in their order with a
 * new table. The zlib and HarfBuzz helpers serve only this path. Whenever the file has a shape the
 * code does not read, it returns a copy of the input bytes.
 */
#include "core/pdf_fonts.h"

#include <hb-subset.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kermela::core {

namespace {

using Bytes = std::vector<std::uint8_t>;

// No copy: the view is valid only while the bytes it looks at live.
std::string_view view(std::span<const std::uint8_t> b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The integer after `key` (a name such as "/Length") in `dict`, when it is a direct number.
std::optional<long> number_after(std::string_view dict, std::string_view key) {
    for (std::size_t at = dict.find(key); at != std::string_view::npos; at = dict.find(key, at + 1)) {
        // Example: in "/Length1 500 /Length 300" the first match is followed by '1' and skipped,
        // the second answers 300. A match followed by no digits ends the search with nothing.
        std::size_t i = at + key.size();
        // "/Length" must not match "/Length1"
        if (i < dict.size() && !is_space(dict[i])) continue;
        while (i < dict.size() && is_space(dict[i])) ++i;
        std::size_t j = i;
        while (j < dict.size() && dict[j] >= '0' && dict[j] <= '9') ++j;
        if (j == i) return std::nullopt;
        return std::stol(std::string(dict.substr(i, j - i)));
    }
    return std::nullopt;
}

// "N 0 R" after `key`.
std::optional<long> reference_after(std::string_view dict, std::string_view key) {
    auto n = number_after(dict, key);
    if (!n) return std::nullopt;
    std::size_t at = dict.find(key);
    // The number must be followed by an R with no '[' between the key and it, so an array after
    // the key is not taken for a reference.
    std::size_t r = dict.find('R', at);
    if (r == std::string_view::npos || dict.substr(at, r - at).find('[') != std::string_view::npos) return std::nullopt;
    return n;
}

std::optional<Bytes> inflate(std::span<const std::uint8_t> in, std::size_t size) {
    Bytes out(size);
    uLongf n = static_cast<uLongf>(size);
    // The decoded size is known in advance (a font stream's /Length1); output of any other size is
    // refused.
    if (uncompress(out.data(), &n, in.data(), static_cast<uLong>(in.size())) != Z_OK || n != size) return std::nullopt;
    return out;
}

// A Flate stream of unknown decoded size; nothing when it does not decode.
std::optional<Bytes> inflate_any(std::span<const std::uint8_t> in) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    Bytes out;
    int r = Z_OK;
    // Output grows 64 KB at a time while inflate returns Z_OK; a truncated or corrupt stream ends
    // in another code and gives nothing.
    while (r == Z_OK) {
        const std::size_t had = out.size();
        out.resize(had + 65536);
        z.next_out = out.data() + had;
        z.avail_out = 65536;
        r = inflate(&z, Z_NO_FLUSH);
        out.resize(had + 65536 - z.avail_out);
    }
    inflateEnd(&z);
    if (r != Z_STREAM_END) return std::nullopt;
    return out;
}

// Every glyph number a content stream shows through a two-byte font: the hexadecimal strings
// of its text operators, read two bytes at a time.
void glyphs_shown(std::string_view content, std::set<unsigned>& out) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '<') continue;
        // "<<" opens a dictionary: skipping one character here and one at the loop step passes
        // both.
        if (i + 1 < content.size() && content[i + 1] == '<') {
            ++i;  // a dictionary, not a string
            continue;
        }
        std::size_t end = content.find('>', i);
        if (end == std::string_view::npos) return;
        unsigned value = 0;
        int digits = 0;
        // Non-hex characters such as spaces are skipped; every four digits make one glyph, so
        // "<0041 0042>" adds 0x41 and 0x42, and a group left short is dropped.
        for (std::size_t k = i + 1; k < end; ++k) {
            int h = hex(content[k]);
            if (h < 0) continue;
            value = value * 16 + static_cast<unsigned>(h);
            if (++digits == 4) {
                out.insert(value);
                value = 0;
                digits = 0;
            }
        }
        i = end;
    }
}

Bytes deflate(std::span<const std::uint8_t> in) {
    // compressBound is the worst-case size; an empty result tells callers the compression failed.
    uLongf n = compressBound(static_cast<uLong>(in.size()));
    Bytes out(n);
    if (compress2(out.data(), &n, in.data(), static_cast<uLong>(in.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    out.resize(n);
    return out;
}

// The font program cut down to `glyphs` (numbers kept), or nothing when HarfBuzz cannot.
std::optional<Bytes> subset_font(const Bytes& font, const std::set<unsigned>& glyphs) {
    // The blob points at the caller's bytes without copying, so `font` must outlive the face; the
    // face keeps its own reference, which lets the blob be released at once.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(font.data()), static_cast<unsigned>(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    std::optional<Bytes> out;
    if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
        hb_set_t* set = hb_subset_input_glyph_set(input);
        // Glyph 0, the missing-glyph shape, is kept in every subset.
        hb_set_add(set, 0);
        for (unsigned g : glyphs) hb_set_add(set, g);
        // The PDF draws glyphs by number (Identity mapping): they must keep their numbers. Its
        // text is already shaped, so the layout tables (and the glyphs only they reach) go, as
        // do the hinting programs, which PDF viewers do not need to draw at any size.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "morx", "BASE", "JSTF", "MATH"})
            hb_set_add(dropped, hb_tag_from_string(tag, 4));
        // Each HarfBuzz object created here is destroyed on every path, a failed subset included.
        if (hb_face_t* cut = hb_subset_or_fail(face, input)) {
            hb_blob_t* b = hb_face_reference_blob(cut);
            unsigned n = 0;
            const char* data = hb_blob_get_data(b, &n);
            if (n > 0) out = Bytes(data, data + n);
            hb_blob_destroy(b);
            hb_face_destroy(cut);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    return out;
}

struct Object {
    long number;
    // begin comes from the table; end is set later to the next object's start, or the table's
    // start for the last one.
    std::size_t begin, end;  // in the original file
};

}  // namespace

std::vector<std::uint8_t> subset_pdf_fonts(std::span<const std::uint8_t> pdf) {
    // Every refusal below returns this copy of the input.
    const Bytes unchanged(pdf.begin(), pdf.end());
    const std::string_view text = view(pdf);

    // The classic cross-reference table gives every object's place.
    const std::size_t sx = text.rfind("startxref");
    if (sx == std::string_view::npos) return unchanged;
    auto xref_at = number_after(text.substr(sx), "startxref");
    if (!xref_at || *xref_at <= 0 || static_cast<std::size_t>(*xref_at) >= text.size()) return unchanged;
    const std::size_t xref = static_cast<std::size_t>(*xref_at);
    // The offset must land on the "xref" keyword: a file ending in a cross-reference stream is
    // returned as it is.
    if (text.substr(xref, 4) != "xref") return unchanged;
    const std::size_t trailer = text.find("trailer", xref);
    if (trailer == std::string_view::npos) return unchanged;

    std::vector<Object> objects;
    {
        std::size_t i = xref + 4;
        auto next_number = [&]() -> std::optional<long> {
            while (i < trailer && is_space(text[i])) ++i;
            std::size_t j = i;
            while (j < trailer && text[j] >= '0' && text[j] <= '9') ++j;
            if (j == i) return std::nullopt;
            long v = std::stol(std::string(text.substr(i, j - i)));
            i = j;
            return v;
        };
        // Each subsection is "first count" then count entries of offset, generation and kind; only
        // in-use ('n') entries become objects. "0 2 0000000000 65535 f 0000000015 00000 n" gives
        // object 1 at offset 15.
        while (true) {
            auto first = next_number();
            if (!first) break;
            auto count = next_number();
            if (!count) return unchanged;
            for (long k = 0; k < *count; ++k) {
                auto offset = next_number();
                auto generation = next_number();
                while (i < trailer && is_space(text[i])) ++i;
                if (!offset || !generation || i >= trailer) return unchanged;
                const char kind = text[i++];
                if (kind == 'n') objects.push_back({*first + k, static_cast<std::size_t>(*offset), 0});
            }
        }
    }
    if (objects.empty()) return unchanged;
    // Sorted by offset, each object runs up to the next one, so its slice includes any white space
    // or comment after endobj.
    std::sort(objects.begin(), objects.end(), [](auto& a, auto& b) { return a.begin < b.begin; });
    for (std::size_t k = 0; k < objects.size(); ++k)
        objects[k].end = k + 1 < objects.size() ? objects[k + 1].begin : xref;
    std::map<long, std::size_t> index;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // Two entries with one offset, or an offset at or past the table, leave an empty slice.
        if (objects[k].end <= objects[k].begin) return unchanged;
        index[objects[k].number] = k;
    }
    auto body = [&](long number) -> std::optional<std::string_view> {
        auto it = index.find(number);
        if (it == index.end()) return std::nullopt;
        const Object& o = objects[it->second];
        return text.substr(o.begin, o.end - o.begin);
    };

    // The glyphs the pages show: every two-byte string of every content stream (pages and
    // forms alike), whichever font draws it. Keeping the union in each font costs a few glyphs
    // and never loses one.
    std::set<unsigned> shown;
    for (const Object& o : objects) {
        std::string_view s = text.substr(o.begin, o.end - o.begin);
        const std::size_t dict_end = s.find("stream");
        if (dict_end == std::string_view::npos) continue;
        const std::string_view dict = s.substr(0, dict_end);
        // Font programs (which carry /Length1 or /FontFile) and images hold no text to read.
        if (dict.find("/Length1") != std::string_view::npos || dict.find("/Image") != std::string_view::npos ||
            dict.find("/FontFile") != std::string_view::npos)
            continue;
        auto length = number_after(dict, "/Length");
        std::size_t data = dict_end + 6;
        // Stream data starts after the keyword and one optional CR, LF or CRLF.
        if (data < s.size() && s[data] == '\r') ++data;
        if (data < s.size() && s[data] == '\n') ++data;
        // A missing length, or one running past the object, refuses the whole file, since its
        // glyphs could not all be known.
        if (!length || data + static_cast<std::size_t>(*length) > s.size()) return unchanged;
        const std::string_view raw = s.substr(data, static_cast<std::size_t>(*length));
        if (dict.find("/FlateDecode") != std::string_view::npos) {
            auto decoded = inflate_any(pdf.subspan(static_cast<std::size_t>(raw.data() - text.data()), raw.size()));
            if (!decoded) return unchanged;
            glyphs_shown(view(*decoded), shown);
        } else if (dict.find("/Filter") == std::string_view::npos) {
            glyphs_shown(raw, shown);
        } else {
            return unchanged;  // a content filter this does not read: its glyphs are unknown
        }
    }
    if (shown.empty()) return unchanged;

    // The programs of the two-byte fonts that draw glyphs by their numbers.
    std::map<long, std::set<unsigned>> keep;
    std::set<long> untouchable;
    for (const Object& o : objects) {
        std::string_view s = text.substr(o.begin, o.end - o.begin);
        // Only CID TrueType fonts are followed, through their descriptor to the /FontFile2
        // program.
        if (s.find("/CIDFontType2") == std::string_view::npos) continue;
        auto descriptor = reference_after(s, "/FontDescriptor");
        if (!descriptor) continue;
        auto d = body(*descriptor);
        if (!d) continue;
        auto program = reference_after(*d, "/FontFile2");
        if (!program) continue;
        // Without the Identity map the numbers in content streams are not the program's glyph
        // numbers, so such a program is never cut, even when an Identity font also uses it.
        if (s.find("/CIDToGIDMap /Identity") == std::string_view::npos) untouchable.insert(*program);
        else keep[*program] = shown;
    }
    for (long n : untouchable) keep.erase(n);
    if (keep.empty()) return unchanged;

    // The new bodies of the programs that could be cut. The writer embeds the same program once
    // per page: the copies after the first are dropped and their fonts point to the first.
    std::map<long, std::string> replaced;
    std::map<std::string_view, long> first_of;
    std::map<long, long> same_as;
    for (auto& [number, glyphs] : keep) {
        auto s = body(number);
        if (!s) continue;
        // Copies are matched on their text from the first ">>" onward, the stream included. keep
        // is ordered by number, so the lowest-numbered copy comes first; a later copy is dropped
        // only when that first copy was really replaced.
        if (auto [it, fresh] = first_of.emplace(s->substr(s->find(">>")), number); !fresh) {
            if (replaced.contains(it->second)) same_as[number] = it->second;
            continue;
        }
        const std::size_t dict_end = s->find("stream");
        if (dict_end == std::string_view::npos) continue;
        const std::string_view dict = s->substr(0, dict_end);
        auto length = number_after(dict, "/Length");
        auto length1 = number_after(dict, "/Length1");
        // Only a plain Flate stream is read: predictor parameters would change what inflate gives.
        if (!length || !length1 || dict.find("/FlateDecode") == std::string_view::npos ||
            dict.find("/DecodeParms") != std::string_view::npos)
            continue;
        std::size_t data = dict_end + 6;
        if (data < s->size() && s->at(data) == '\r') ++data;
        if (data < s->size() && s->at(data) == '\n') ++data;
        if (data + static_cast<std::size_t>(*length) > s->size()) continue;
        auto font = inflate(pdf.subspan(static_cast<std::size_t>(s->data() - text.data()) + data, *length), *length1);
        if (!font) continue;
        auto cut = subset_font(*font, glyphs);
        // A cut that does not shrink the program is not used.
        if (!cut || cut->size() >= font->size()) continue;
        Bytes packed = deflate(*cut);
        if (packed.empty()) continue;
        // The object keeps its number; its dictionary is rewritten with the three entries that
        // describe the new stream and nothing else.
        std::string out = std::to_string(number) + " 0 obj\n<</Length1 " + std::to_string(cut->size()) +
                          "\n/Filter /FlateDecode\n/Length " + std::to_string(packed.size()) + ">> stream\n";
        out.append(reinterpret_cast<const char*>(packed.data()), packed.size());
        out += "\nendstream\nendobj\n";
        replaced[number] = std::move(out);
    }
    if (replaced.empty()) return unchanged;

    // Font descriptors of dropped copies name the first copy instead.
    for (const Object& o : objects) {
        std::string_view s = text.substr(o.begin, o.end - o.begin);
        // Descriptors are recognised by their /Type entry.
        if (s.find("/FontDescriptor") != 0 && s.find("/Type /FontDescriptor") == std::string_view::npos) continue;
        auto program = reference_after(s, "/FontFile2");
        if (!program) continue;
        auto target = same_as.find(*program);
        if (target == same_as.end()) continue;
        const std::string from = "/FontFile2 " + std::to_string(*program) + " 0 R";
        const std::size_t at = s.find(from);
        // If the reference is spelled otherwise the descriptor would still name a dropped copy, so
        // the file is refused.
        if (at == std::string_view::npos) return unchanged;
        std::string b(s);
        b.replace(at, from.size(), "/FontFile2 " + std::to_string(target->second) + " 0 R");
        replaced[o.number] = std::move(b);
    }

    // The file again: same objects in the same order, a new cross-reference table.
    Bytes out(pdf.begin(), pdf.begin() + static_cast<std::ptrdiff_t>(objects.front().begin));
    // The header bytes before the first object are kept as they are; offsets records where each
    // written object now starts.
    std::map<long, std::size_t> offsets;
    for (const Object& o : objects) {
        // Dropped copies get no offset and so a free entry in the new table.
        if (same_as.contains(o.number)) continue;
        offsets[o.number] = out.size();
        if (auto r = replaced.find(o.number); r != replaced.end())
            out.insert(out.end(), r->second.begin(), r->second.end());
        else
            out.insert(out.end(), pdf.begin() + static_cast<std::ptrdiff_t>(o.begin),
                       pdf.begin() + static_cast<std::ptrdiff_t>(o.end));
    }
    const std::size_t new_xref = out.size();
    // The table covers numbers 0 to the highest in use: highest 41 gives size 42.
    const long size = objects.empty() ? 1 : std::max_element(objects.begin(), objects.end(), [](auto& a, auto& b) {
        return a.number < b.number;
    })->number + 1;
    std::string table = "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    for (long n = 1; n < size; ++n) {
        // Each entry is exactly 20 bytes: ten-digit offset, space, five-digit generation, space,
        // kind, space, newline.
        char line[24];
        auto it = offsets.find(n);
        if (it == offsets.end()) std::snprintf(line, sizeof line, "0000000000 65535 f \n");
        else std::snprintf(line, sizeof line, "%010zu 00000 n \n", it->second);
        table += line;
    }
    // The old trailer dictionary is copied unchanged, from its keyword up to the old startxref.
    const std::size_t trailer_end = text.find("startxref", trailer);
    table += std::string(text.substr(trailer, trailer_end - trailer));
    // startxref now names the new table's offset.
    table += "startxref\n" + std::to_string(new_xref) + "\n%%EOF\n";
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

}  // namespace kermela::core

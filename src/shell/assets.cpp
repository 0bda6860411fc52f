/*
 * Maps a requested path to an entry of the embedded table and turns that entry into bytes.
 * find_asset tries a fixed sequence of exact matches through exact, ending on the index page.
 * mime_type_for picks a type from the file extension, and decompress inflates the stored brotli
 * data in fixed-size chunks.
 */
#include "shell/assets.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace kermela::shell {

namespace {

const Asset* exact(std::span<const Asset> table, std::string_view path) {
    auto it = std::find_if(table.begin(), table.end(), [&](const Asset& a) { return a.path == path; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

const Asset* find_asset(std::span<const Asset> table, std::string_view path) {
    if (path.empty() || path == "/") path = "/index.html";
    if (auto* a = exact(table, path)) return a;
    const std::string p(path);
    if (auto* a = exact(table, p + ".html")) return a;
    std::string dir = p;
    // Drops one trailing slash so "/docs/" tries "/docs/index.html" rather than
    // "/docs//index.html"; the step above already tried "/docs/.html" for it.
    if (dir.ends_with('/')) dir.pop_back();
    if (auto* a = exact(table, dir + "/index.html")) return a;
    // Any path no rule matches gets the index page, so unknown routes are answered with the page
    // rather than a 404.
    return exact(table, "/index.html");
}

std::string_view mime_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> types{{
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},
        {"map", "application/json"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"ico", "image/x-icon"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
        {"mp4", "video/mp4"},
        {"webm", "video/webm"},
        {"txt", "text/plain; charset=utf-8"},
        {"wasm", "application/wasm"},
    }};
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name: "/v1.2/readme" has no extension and
    // gets the default type.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "application/octet-stream";
    std::string ext(path.substr(dot + 1));
    // Lower-cased so "LOGO.PNG" matches "png".
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [e, type] : types)
        if (e == ext) return type;
    return "application/octet-stream";
}

std::optional<std::vector<std::uint8_t>> decompress(const Asset& asset) {
    std::vector<std::uint8_t> out;
    BrotliDecoderState* s = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (!s) return std::nullopt;
    std::size_t avail_in = asset.size;
    const std::uint8_t* next_in = asset.brotli;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    BrotliDecoderResult r;
    do {
        std::size_t avail_out = chunk.size();
        std::uint8_t* next_out = chunk.data();
        r = BrotliDecoderDecompressStream(s, &avail_in, &next_in, &avail_out, &next_out, nullptr);
        // Appends only what this round wrote, from the chunk start up to next_out; the loop
        // repeats while the decoder reports that the 64 KiB chunk was too small.
        out.insert(out.end(), chunk.data(), next_out);
    } while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
    BrotliDecoderDestroyInstance(s);
    // Truncated input stops with NEEDS_MORE_INPUT rather than SUCCESS, so it is reported as
    // corrupt, like a decoding error.
    if (r != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
    return out;
}

}  // namespace kermela::shell

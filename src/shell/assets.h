// The page's files, compressed into the executable at build time, and the rules that map a
// requested path to one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kermela::shell {

struct Asset {
    std::string_view path;  // "/index.html", "/assets/index-1a2b.js", ...
    const std::uint8_t* brotli;
    std::size_t size;
};

// The table generated from the page build (assets.gen.cpp).
std::span<const Asset> embedded_assets();

// The path itself, then path + ".html", then path + "/index.html", then "/index.html".
// An empty path or "/" means "/index.html". Nothing only when the table has no "/index.html".
const Asset* find_asset(std::span<const Asset> table, std::string_view path);

// From the extension; "application/octet-stream" when unknown.
std::string_view mime_type_for(std::string_view path);

// The decompressed bytes, or nullopt when the stored data is not valid brotli.
std::optional<std::vector<std::uint8_t>> decompress(const Asset& asset);

}  // namespace kermela::shell

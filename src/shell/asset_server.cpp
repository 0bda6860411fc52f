/*
 * Builds the scheme response for one asset request: a plain-text 404 or 500 on failure, otherwise
 * the decompressed bytes with a type taken from the extension plus fixed security headers.
 */
#include "shell/asset_server.h"

#include "shell/identity.h"

namespace kermela::shell {

namespace {

platform::SchemeResponse text_response(int status, std::string_view text) {
    platform::SchemeResponse r;
    r.status = status;
    r.content_type = "text/plain; charset=utf-8";
    r.body.assign(text.begin(), text.end());
    return r;
}

}  // namespace

platform::SchemeResponse asset_response(std::span<const Asset> table, std::string_view path) {
    const Asset* asset = find_asset(table, path);
    if (!asset) return text_response(404, "Not found");
    auto bytes = decompress(*asset);
    // Decompression runs on every request; nothing here keeps the bytes between calls.
    if (!bytes) return text_response(500, "Corrupt asset");
    platform::SchemeResponse r;
    r.content_type = std::string(mime_type_for(asset->path));
    r.headers.emplace_back("Content-Security-Policy", std::string(content_security_policy));
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    r.body = std::move(*bytes);
    return r;
}

}  // namespace kermela::shell

/*
 * Encodes and decodes the bridge's wire form. parse_bridge_call reads the command name from a
 * percent-encoded header and splits the body into a JSON object of arguments and optional trailing
 * raw bytes. caller_allowed gates each request on method, origin and token, and encode_answer
 * turns a result into a content type and body. random_hex produces the tokens and tickets.
 */
#include "shell/bridge_protocol.h"

#include <boost/json.hpp>

#include <charconv>
#include <random>

#include "core/command_table.h"
#include "shell/identity.h"

namespace kermela::shell {

namespace json = boost::json;

namespace {

// Decodes %XX escapes; a "%" without two hex digits after it fails the whole name, so "a%2Fb"
// gives "a/b" but "a%2" or "a%zz" gives nothing.
std::optional<std::string> percent_decode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        unsigned v = 0;
        if (i + 2 >= s.size()) return std::nullopt;
        auto [p, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
        if (ec != std::errc() || p != s.data() + i + 3) return std::nullopt;
        out += static_cast<char>(v);
        i += 2;
    }
    return out;
}

const std::string* header(const Headers& h, std::string_view name) {
    auto it = h.find(std::string(name));
    return it == h.end() ? nullptr : &it->second;
}

}  // namespace

core::Result<BridgeCall> parse_bridge_call(const Headers& headers, std::span<const std::uint8_t> body) {
    BridgeCall call;
    auto* name = header(headers, command_header);
    auto decoded = name ? percent_decode(*name) : std::nullopt;
    if (!decoded || decoded->empty()) return core::fail("Appel du pont sans nom de commande.");
    call.command = std::move(*decoded);

    // With the length header, the first n bytes are the JSON and the rest are octets: a 10-byte
    // body with length 4 gives 4 bytes of JSON and 6 octets. Without the header the whole body is
    // JSON and octets stays absent.
    std::size_t json_size = body.size();
    if (auto* len = header(headers, json_length_header)) {
        std::size_t n = 0;
        auto [p, ec] = std::from_chars(len->data(), len->data() + len->size(), n);
        if (ec != std::errc() || p != len->data() + len->size() || n > body.size())
            return core::fail("Appel du pont mal formé : longueur des arguments invalide.");
        json_size = n;
        call.octets.emplace(body.begin() + static_cast<std::ptrdiff_t>(n), body.end());
    }
    std::string_view text(reinterpret_cast<const char*>(body.data()), json_size);
    // An empty JSON part, including a declared length of 0, means no arguments.
    if (text.empty()) text = "{}";
    json::error_code ec;
    json::value v = json::parse(text, ec);
    if (ec) return core::fail(core::invalid_arguments_text(call.command, "not valid JSON (" + ec.message() + ")"));
    if (!v.is_object())
        return core::fail(core::invalid_arguments_text(
            call.command, "expected a JSON object, got " + std::string(core::json_kind_name(&v))));
    // Whether `octets` may come as raw bytes (and not inline as well) is the command table's
    // check, the same for both families.
    call.args = std::move(v.get_object());
    return call;
}

std::string origin_of(std::string_view uri) {
    auto sep = uri.find("://");
    if (sep == std::string_view::npos || sep == 0) return "";
    auto end = uri.find_first_of("/?#", sep + 3);
    auto o = uri.substr(0, end);
    if (o.size() == sep + 3) return "";
    return std::string(o);
}

bool caller_allowed(const Headers& headers, std::string_view method, std::string_view view_uri,
                    std::string_view token) {
    // An empty expected token rejects every call, so an empty token header can never match.
    if (method != "POST" || token.empty()) return false;
    if (origin_of(view_uri) != origin) return false;
    if (auto* o = header(headers, "origin"); o && *o != origin) return false;
    auto* t = header(headers, token_header);
    // Lengths are compared first; then every byte difference is ORed into diff without stopping at
    // the first mismatch, so the loop's time doesn't depend on where the tokens differ.
    if (!t || t->size() != token.size()) return false;
    unsigned diff = 0;
    for (std::size_t i = 0; i < token.size(); ++i) diff |= static_cast<unsigned>((*t)[i] ^ token[i]);
    return diff == 0;
}

EncodedAnswer encode_answer(core::Result<core::Answer> answer) {
    if (!answer) {
        auto& e = answer.error();
        return {std::string(error_type), {e.begin(), e.end()}};
    }
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&answer.value()))
        return {std::string(bytes_type), std::move(*bytes)};
    std::string text = json::serialize(std::get<json::value>(answer.value()));
    return {std::string(json_type), {text.begin(), text.end()}};
}

}  // namespace kermela::shell

namespace kermela::shell {

std::string random_hex(std::size_t n) {
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device rd;
    std::string out;
    // Each digit takes the low four bits of a fresh random_device draw.
    for (std::size_t i = 0; i < n; ++i) out += hex[rd() & 15];
    return out;
}

}  // namespace kermela::shell

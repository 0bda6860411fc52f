// The wire form of a page call (see ui/bridge/transport.ts): one POST to the bridge endpoint,
// the command name in a header, the JSON object of arguments as the body, optionally followed
// by the raw bytes of `octets`. Kept free of the toolkit so it can be tested on its own.
#pragma once

#include <boost/json/object.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dispatch.h"

namespace kermela::shell {

inline constexpr std::string_view token_header = "x-kermela-jeton";
inline constexpr std::string_view command_header = "x-kermela-commande";
inline constexpr std::string_view json_length_header = "x-kermela-longueur-json";

using Headers = std::map<std::string, std::string>;  // names in lower case

struct BridgeCall {
    std::string command;
    boost::json::object args;
    std::optional<std::vector<std::uint8_t>> octets;
};

core::Result<BridgeCall> parse_bridge_call(const Headers& headers, std::span<const std::uint8_t> body);

// "scheme://host[:port]" of an address, or "" when it has none.
std::string origin_of(std::string_view uri);

// Only the main frame of our own page may call: a POST carrying this run's token, from a web
// view showing exactly our origin, with an Origin header (when sent) that is exactly ours.
bool caller_allowed(const Headers& headers, std::string_view method, std::string_view view_uri,
                    std::string_view token);

struct EncodedAnswer {
    std::string content_type;
    std::vector<std::uint8_t> body;
};

// Moves the answer's bytes out rather than copying a large document.
EncodedAnswer encode_answer(core::Result<core::Answer> answer);

inline constexpr std::string_view json_type = "application/json";
inline constexpr std::string_view bytes_type = "application/octet-stream";
inline constexpr std::string_view error_type = "text/plain; charset=utf-8";
// A byte answer of at least `ticket_threshold` bytes is not streamed back (the own scheme's
// stream is slow for documents): the answer is a one-time ticket the page redeems through the
// byte channel (platform/wkg.bytes.h) for one ArrayBuffer.
inline constexpr std::string_view ticket_type = "application/x-kermela-billet";
inline constexpr std::size_t ticket_threshold = 256 * 1024;
inline constexpr std::string_view byte_channel = "kermelaOctets";

// `n` random hexadecimal digits (tokens and tickets).
std::string random_hex(std::size_t n);

}  // namespace kermela::shell

// Large byte answers reach the page outside the own scheme, whose stream hands responses to the
// page in small chunks, far too slow for a 10 MB document:
//   - with the web-process extension (wkg.extension.cpp) loaded, as a sealed memory file the
//     extension maps into the page as one Uint8Array (one copy in all);
//   - without it, as one base64 string in a script-message reply.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kermela::platform {

// `take` hands over the bytes for a ticket, once (nothing for an unknown one). The page redeems
// a ticket either through the extension's function or by calling
// window.webkit.messageHandlers[name].postMessage(ticket) for a promise of the base64 text;
// both are rejected for an unknown ticket.
using TicketTaker = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& ticket)>;
void serve_byte_tickets(void* webkit_web_view, const std::string& name, TicketTaker take);

// Has the web processes of the default context load their extensions from `directory` (which
// must also hold the toolkit's own). Call before the first web view is created.
void load_web_extensions_from(const std::string& directory);

}  // namespace kermela::platform

// Large byte answers reach the page as one base64 string through a script-message reply: the own
// scheme streams its responses to the page in small chunks, far too slow for a 10 MB document.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kermela::platform {

// The page calls window.webkit.messageHandlers[name].postMessage(ticket) and gets a promise of
// the bytes (base64) that `take` hands over for that ticket (rejected when there is none).
using TicketTaker = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& ticket)>;
void serve_byte_tickets(void* webkit_web_view, const std::string& name, TicketTaker take);

}  // namespace kermela::platform

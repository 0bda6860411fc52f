// Names shared by the two ends of the memory-file byte channel: the shell (wkg.bytes.cpp) and
// the web-process extension (wkg.extension.cpp).
#pragma once

namespace kermela::platform {

// The user message the extension sends with a ticket (a string) and the shell answers, either
// with one sealed memory file holding the bytes or with an error text.
inline constexpr const char* byte_message_name = "kermela-octets";

// The function the extension gives the page's main frame: ticket → Promise<Uint8Array>.
inline constexpr const char* byte_function_name = "__kermelaOctetsFd";

}  // namespace kermela::platform

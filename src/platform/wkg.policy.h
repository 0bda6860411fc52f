// Where the web view may go: decided here rather than through wx, whose handling of
// new-window requests aborts the process on this WebKitGTK (window.open from the page).
#pragma once

#include <functional>
#include <string>

namespace kermela::platform {

// Every navigation (main frame and sub-frames) whose address `allowed` refuses is cancelled;
// requests for a new window are always refused.
void restrict_navigation(void* webkit_web_view, std::function<bool(const std::string& uri)> allowed);

}  // namespace kermela::platform

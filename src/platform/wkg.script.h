// Running the shell's own scripts in the page through WebKitGTK directly: wx wraps scripts in
// `eval`, which the page's content security policy refuses.
#pragma once

#include <functional>
#include <string>

namespace kermela::platform {

// Runs `js` in the page's main frame and forgets the outcome.
void run_script(void* webkit_web_view, const std::string& js);

// Runs `body` as the body of an async function in the page, awaits its promise, and calls
// `done` with the JSON text of the result ("null" for undefined) or the exception text.
void call_async_script(void* webkit_web_view, const std::string& body,
                       std::function<void(bool ok, std::string json_or_error)> done);

// Adds a script run at document start in the top frame only, for pages whose address
// matches `allowed_pattern` (such as "kermela://app/*").
void add_top_frame_script(void* webkit_web_view, const std::string& js, const std::string& allowed_pattern);

// Adds a script run at document start in every frame of every page.
void add_all_frames_script(void* webkit_web_view, const std::string& js);

// The page's alert and confirm, answered by the shell: `alert` gets (text) → ignored,
// `confirm` gets (text) → true when confirmed.
struct PageDialogHandlers {
    std::function<void(const std::string&)> alert;
    std::function<bool(const std::string&)> confirm;
};
void route_page_dialogs(void* webkit_web_view, PageDialogHandlers handlers);

}  // namespace kermela::platform

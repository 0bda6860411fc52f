/*
 * Runs script in a web view through WebKitGTK's own calls and routes the page's alert and confirm
 * to the shell: fire-and-forget evaluation, an awaited async function whose result comes back as
 * JSON, user scripts injected at document start, and a script-dialog handler. Callbacks and
 * handler objects are copied to the heap and freed by the closure's destroy notify or by the
 * completion callback.
 */
#include "platform/wkg.script.h"

#include <webkit2/webkit2.h>

#include <memory>

namespace kermela::platform {

void run_script(void* webkit_web_view, const std::string& js) {
    // The length is given so the text needs no terminator scan; world, source URI, cancellable and
    // callback are all null, so results and errors are discarded.
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(webkit_web_view), js.c_str(), static_cast<gssize>(js.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

void call_async_script(void* webkit_web_view, const std::string& body,
                       std::function<void(bool, std::string)> done) {
    auto* cb = new std::function<void(bool, std::string)>(std::move(done));
    webkit_web_view_call_async_javascript_function(
        WEBKIT_WEB_VIEW(webkit_web_view), body.c_str(), static_cast<gssize>(body.size()), nullptr, nullptr, nullptr,
        nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // Taking ownership first means the callback copy is deleted on both the failure and
            // the success path.
            std::unique_ptr<std::function<void(bool, std::string)>> cb(
                static_cast<std::function<void(bool, std::string)>*>(data));
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (!value) {
                std::string text = error ? error->message : "script failed";
                if (error) g_error_free(error);
                (*cb)(false, text);
                return;
            }
            std::string json = "null";
            if (!jsc_value_is_undefined(value)) {
                // jsc_value_to_json with indent 0 gives compact text; when it returns null the
                // result stays "null".
                if (char* j = jsc_value_to_json(value, 0)) {
                    json = j;
                    g_free(j);
                }
            }
            g_object_unref(value);
            (*cb)(true, json);
        },
        cb);
}

void add_top_frame_script(void* webkit_web_view, const std::string& js, const std::string& allowed_pattern) {
    WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(webkit_web_view));
    // One allowed pattern as a null-terminated list; the block list is null.
    const char* allow[] = {allowed_pattern.c_str(), nullptr};
    WebKitUserScript* s = webkit_user_script_new(js.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(m, s);
    webkit_user_script_unref(s);
}

void add_all_frames_script(void* webkit_web_view, const std::string& js) {
    WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(webkit_web_view));
    // Unlike add_top_frame_script, no pattern limits it: null allow and block lists match every
    // page.
    WebKitUserScript* s = webkit_user_script_new(js.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(m, s);
    webkit_user_script_unref(s);
}

void route_page_dialogs(void* webkit_web_view, PageDialogHandlers handlers) {
    g_signal_connect_data(
        WEBKIT_WEB_VIEW(webkit_web_view), "script-dialog",
        G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) -> gboolean {
            auto* h = static_cast<PageDialogHandlers*>(data);
            const char* m = webkit_script_dialog_get_message(dialog);
            // A null message becomes an empty string.
            const std::string text = m ? m : "";
            switch (webkit_script_dialog_get_dialog_type(dialog)) {
                case WEBKIT_SCRIPT_DIALOG_ALERT:
                    h->alert(text);
                    // TRUE tells WebKit the dialog was handled, so it shows none of its own.
                    return TRUE;
                case WEBKIT_SCRIPT_DIALOG_CONFIRM:
                    // The shell's answer is set on the dialog before returning, and that is what
                    // the page's confirm() returns.
                    webkit_script_dialog_confirm_set_confirmed(dialog, h->confirm(text));
                    return TRUE;
                default:
                    return FALSE;  // prompt and before-unload keep the web view's own handling
            }
        }),
        new PageDialogHandlers(std::move(handlers)),
        [](gpointer p, GClosure*) { delete static_cast<PageDialogHandlers*>(p); }, GConnectFlags(0));
}

}  // namespace kermela::platform

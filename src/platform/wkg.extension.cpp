// The web-process side of the byte channel: a WebKitGTK web extension (built as its own shared
// module and loaded by the web process) that gives the page's main frame one function,
//   __kermelaOctetsFd(ticket) → Promise<Uint8Array>,
// which redeems a large answer's ticket with the shell in a user message and receives the bytes
// as a sealed memory file, read once straight into the page's Uint8Array: no text encoding, no
// JSON, no stream of small chunks. Without this module the page falls back to the base64 reply
// of the script-message channel (see wkg.bytes.h).
#include <webkit2/webkit-web-extension.h>

#include <gio/gunixfdlist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/wkg.byte_message.h"

namespace {

using kermela::platform::byte_function_name;
using kermela::platform::byte_message_name;

WebKitWebExtension* the_extension = nullptr;

// What the page is waiting for: the promise's two functions.
struct Waiting {
    JSCValue* resolve;
    JSCValue* reject;
};

void fail(Waiting& w, const char* text) {
    JSCValue* e = jsc_value_new_string(jsc_value_get_context(w.reject), text);
    JSCValue* r = jsc_value_function_call(w.reject, JSC_TYPE_VALUE, e, G_TYPE_NONE);
    if (r) g_object_unref(r);
    g_object_unref(e);
}

void finish(Waiting* w) {
    g_object_unref(w->resolve);
    g_object_unref(w->reject);
    delete w;
}

// The reply carries either one memory file (the bytes) or an error text.
void on_reply(GObject* source, GAsyncResult* result, gpointer data) {
    auto* w = static_cast<Waiting*>(data);
    GError* error = nullptr;
    WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
    if (!reply) {
        fail(*w, error ? error->message : "no answer from the shell");
        if (error) g_error_free(error);
        finish(w);
        return;
    }
    GUnixFDList* fds = webkit_user_message_get_fd_list(reply);
    if (!fds || g_unix_fd_list_get_length(fds) != 1) {
        GVariant* p = webkit_user_message_get_parameters(reply);
        fail(*w, p && g_variant_is_of_type(p, G_VARIANT_TYPE_STRING) ? g_variant_get_string(p, nullptr)
                                                                      : "unreadable answer from the shell");
        g_object_unref(reply);
        finish(w);
        return;
    }
    const int fd = g_unix_fd_list_get(fds, 0, nullptr);
    g_object_unref(reply);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0) close(fd);
        fail(*w, "unreadable memory file");
        finish(w);
        return;
    }
    // The page's memory must come from the engine's own allocator (it refuses to wrap foreign
    // memory in a web process), so the bytes are read once from the file into a fresh array.
    JSCValue* bytes = jsc_value_new_typed_array(jsc_value_get_context(w->resolve), JSC_TYPED_ARRAY_UINT8,
                                                static_cast<gsize>(st.st_size));
    gsize length = 0;
    auto* out = static_cast<std::uint8_t*>(jsc_value_typed_array_get_data(bytes, &length));
    gsize done = 0;
    while (done < length) {
        const ssize_t n = pread(fd, out + done, length - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<gsize>(n);
    }
    close(fd);
    if (done != length) {
        g_object_unref(bytes);
        fail(*w, "short memory file");
        finish(w);
        return;
    }
    JSCValue* r = jsc_value_function_call(w->resolve, JSC_TYPE_VALUE, bytes, G_TYPE_NONE);
    if (r) g_object_unref(r);
    g_object_unref(bytes);
    finish(w);
}

struct Call {
    char* ticket;
    guint64 page_id;
};

void start(JSCValue* resolve, JSCValue* reject, gpointer data) {
    auto* call = static_cast<Call*>(data);
    auto* w = new Waiting{JSC_VALUE(g_object_ref(resolve)), JSC_VALUE(g_object_ref(reject))};
    WebKitWebPage* page = webkit_web_extension_get_page(the_extension, call->page_id);
    if (!page) {
        fail(*w, "the page is gone");
        finish(w);
        return;
    }
    WebKitUserMessage* m = webkit_user_message_new(byte_message_name, g_variant_new_string(call->ticket));
    webkit_web_page_send_message_to_view(page, m, nullptr, on_reply, w);  // takes the floating message
}

// The page's function: a promise of the bytes for one ticket.
JSCValue* redeem(GPtrArray* args, gpointer data) {
    const guint64 page_id = GPOINTER_TO_SIZE(data);
    JSCContext* context = jsc_context_get_current();
    if (args->len != 1 || !jsc_value_is_string(static_cast<JSCValue*>(g_ptr_array_index(args, 0)))) {
        jsc_context_throw(context, "expected one ticket");
        return jsc_value_new_undefined(context);
    }
    Call call{jsc_value_to_string(static_cast<JSCValue*>(g_ptr_array_index(args, 0))), page_id};
    JSCValue* promise = jsc_value_new_promise(context, start, &call);  // runs `start` at once
    g_free(call.ticket);
    return promise;
}

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
    // Only the top document: frames inside it have no business with the shell's documents.
    if (!webkit_frame_is_main_frame(frame)) return;
    JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
    JSCValue* f = jsc_value_new_function_variadic(context, byte_function_name, G_CALLBACK(redeem),
                                                  GSIZE_TO_POINTER(webkit_web_page_get_id(page)), nullptr,
                                                  JSC_TYPE_VALUE);
    JSCValue* global = jsc_context_get_global_object(context);
    // Neither writable nor configurable: a script cannot swap it for one that keeps the bytes.
    jsc_value_object_define_property_data(global, byte_function_name, JSCValuePropertyFlags(0), f);
    g_object_unref(global);
    g_object_unref(f);
    g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    the_extension = extension;
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(on_window_object_cleared), nullptr);
}

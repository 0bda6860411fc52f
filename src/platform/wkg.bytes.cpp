#include "platform/wkg.bytes.h"

#include <webkit2/webkit2.h>

namespace kermela::platform {

namespace {

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    auto* take = static_cast<TicketTaker*>(data);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (jsc_value_is_string(message)) {
        char* ticket = jsc_value_to_string(message);
        bytes = (*take)(ticket ? ticket : "");
        g_free(ticket);
    }
    if (!bytes) {
        webkit_script_message_reply_return_error_message(reply, "Billet d'octets inconnu.");
        return TRUE;
    }
    // The reply cannot carry an ArrayBuffer (it arrives as an empty object): base64 text
    // crosses as one compact string, which the page decodes natively.
    gchar* text = g_base64_encode(bytes->data(), bytes->size());
    JSCValue* buffer = jsc_value_new_string(jsc_value_get_context(message), text);
    g_free(text);
    webkit_script_message_reply_return_value(reply, buffer);
    g_object_unref(buffer);
    return TRUE;
}

}  // namespace

void serve_byte_tickets(void* webkit_web_view, const std::string& name, TicketTaker take) {
    WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(webkit_web_view));
    webkit_user_content_manager_register_script_message_handler_with_reply(m, name.c_str(), nullptr);
    const std::string signal = "script-message-with-reply-received::" + name;
    g_signal_connect_data(m, signal.c_str(), G_CALLBACK(on_message), new TicketTaker(std::move(take)),
                          [](gpointer p, GClosure*) { delete static_cast<TicketTaker*>(p); }, GConnectFlags(0));
}

}  // namespace kermela::platform

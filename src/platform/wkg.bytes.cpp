#include "platform/wkg.bytes.h"

#include <webkit2/webkit2.h>

#include <gio/gunixfdlist.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/wkg.byte_message.h"

namespace kermela::platform {

namespace {

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    auto& take = *static_cast<std::shared_ptr<TicketTaker>*>(data);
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

// The bytes in a memory file sealed against any change, ready to be mapped by the web process;
// -1 with `error` set when the system refuses.
int sealed_memory_file(const std::vector<std::uint8_t>& bytes, std::string& error) {
    const int fd = memfd_create("kermela-octets", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "short write";
            close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        error = std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

void reply_error(WebKitUserMessage* message, const std::string& text) {
    webkit_user_message_send_reply(message, webkit_user_message_new(byte_message_name, g_variant_new_string(text.c_str())));
}

gboolean on_user_message(WebKitWebView*, WebKitUserMessage* message, gpointer data) {
    if (std::strcmp(webkit_user_message_get_name(message), byte_message_name) != 0) return FALSE;
    auto& take = *static_cast<std::shared_ptr<TicketTaker>*>(data);
    GVariant* p = webkit_user_message_get_parameters(message);
    if (!p || !g_variant_is_of_type(p, G_VARIANT_TYPE_STRING)) {
        reply_error(message, "Billet d'octets inconnu.");
        return TRUE;
    }
    auto bytes = (*take)(g_variant_get_string(p, nullptr));
    if (!bytes) {
        reply_error(message, "Billet d'octets inconnu.");
        return TRUE;
    }
    std::string error;
    const int fd = sealed_memory_file(*bytes, error);
    if (fd < 0) {
        reply_error(message, "Fichier mémoire impossible : " + error);
        return TRUE;
    }
    GUnixFDList* fds = g_unix_fd_list_new_from_array(&fd, 1);  // takes the descriptor
    webkit_user_message_send_reply(
        message, webkit_user_message_new_with_fd_list(byte_message_name, g_variant_new_uint64(bytes->size()), fds));
    g_object_unref(fds);
    return TRUE;
}

void delete_taker(gpointer p, GClosure*) { delete static_cast<std::shared_ptr<TicketTaker>*>(p); }

}  // namespace

void serve_byte_tickets(void* webkit_web_view, const std::string& name, TicketTaker take) {
    auto shared = std::make_shared<TicketTaker>(std::move(take));
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view);
    WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(view);
    webkit_user_content_manager_register_script_message_handler_with_reply(m, name.c_str(), nullptr);
    const std::string signal = "script-message-with-reply-received::" + name;
    g_signal_connect_data(m, signal.c_str(), G_CALLBACK(on_message), new std::shared_ptr<TicketTaker>(shared),
                          delete_taker, GConnectFlags(0));
    g_signal_connect_data(view, "user-message-received", G_CALLBACK(on_user_message),
                          new std::shared_ptr<TicketTaker>(shared), delete_taker, GConnectFlags(0));
}

void load_web_extensions_from(const std::string& directory) {
    // The toolkit sets its own folder (and its extension's start-up data) in its handler of this
    // signal; ours runs after it and points at our folder, which holds the toolkit's extension
    // too, so both load and the toolkit's data still reaches its own.
    auto* dir = new std::string(directory);
    g_signal_connect_data(
        webkit_web_context_get_default(), "initialize-web-extensions",
        G_CALLBACK(+[](WebKitWebContext* context, gpointer d) {
            webkit_web_context_set_web_extensions_directory(context, static_cast<std::string*>(d)->c_str());
        }),
        dir, [](gpointer d, GClosure*) { delete static_cast<std::string*>(d); }, G_CONNECT_AFTER);
}

}  // namespace kermela::platform

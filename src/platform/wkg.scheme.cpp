/*
 * Answers requests on a custom scheme by turning each WebKit request into a SchemeRequest and
 * handing it, with a shared PendingSchemeRequest, to the caller's handler. The pending object
 * holds a reference to the WebKit request; finish sends one response, and when the last shared
 * copy is released unanswered the request ends with a cancellation error.
 */
#include "platform/wkg.scheme.h"

#include <webkit2/webkit2.h>

namespace kermela::platform {

namespace {

class GtkPending final : public PendingSchemeRequest {
public:
    // Its own reference lets the request outlive on_request while the handler keeps the answer
    // pending.
    explicit GtkPending(WebKitURISchemeRequest* r) : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(r))) {}
    ~GtkPending() override {
        if (!done_) {
            GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "request dropped");
            webkit_uri_scheme_request_finish_error(request_, e);
            g_error_free(e);
        }
        g_object_unref(request_);
    }

    void finish(SchemeResponse r) override {
        // Only the first finish answers; later calls are ignored, and done_ also stops the
        // destructor's error.
        if (done_) return;
        done_ = true;
        const auto size = static_cast<gint64>(r.body.size());
        // The body moves to the heap and GBytes wraps it without copying; the free function
        // deletes the vector once the stream and bytes are released.
        auto* owned = new std::vector<std::uint8_t>(std::move(r.body));
        GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                                   [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, owned);
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        g_bytes_unref(bytes);
        WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
        g_object_unref(stream);
        webkit_uri_scheme_response_set_status(response, static_cast<guint>(r.status), nullptr);
        webkit_uri_scheme_response_set_content_type(response, r.content_type.c_str());
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        // Setting the headers replaces the ones WebKit derives, so the type is given here too.
        soup_message_headers_append(headers, "Content-Type", r.content_type.c_str());
        // Caller headers are appended, not set, so a repeated name yields several lines, and a
        // caller Content-Type adds a second one.
        for (auto& [name, value] : r.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
        webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
        webkit_uri_scheme_request_finish_with_response(request_, response);
        g_object_unref(response);
    }

private:
    WebKitURISchemeRequest* request_;
    bool done_ = false;
};

std::vector<std::uint8_t> read_body(WebKitURISchemeRequest* r) {
    std::vector<std::uint8_t> body;
    GInputStream* in = webkit_uri_scheme_request_get_http_body(r);
    if (!in) return body;
    // The stream is read in 64 KiB chunks until it ends (0) or fails (negative); on failure the
    // bytes read so far are kept.
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        gssize n = g_input_stream_read(in, chunk, sizeof chunk, nullptr, nullptr);
        if (n <= 0) break;
        body.insert(body.end(), chunk, chunk + n);
    }
    g_object_unref(in);
    return body;
}

void on_request(WebKitURISchemeRequest* r, gpointer data) {
    auto* handler = static_cast<SchemeHandler*>(data);
    SchemeRequest req;
    req.uri = webkit_uri_scheme_request_get_uri(r);
    const char* method = webkit_uri_scheme_request_get_http_method(r);
    req.method = method ? method : "GET";
    if (const char* p = webkit_uri_scheme_request_get_path(r)) {
        // g_uri_unescape_string returns null on an invalid escape, and then the raw path is kept.
        char* decoded = g_uri_unescape_string(p, nullptr);
        req.path = decoded ? decoded : p;
        g_free(decoded);
    }
    if (SoupMessageHeaders* h = webkit_uri_scheme_request_get_http_headers(r)) {
        SoupMessageHeadersIter it;
        soup_message_headers_iter_init(&it, h);
        const char *name, *value;
        while (soup_message_headers_iter_next(&it, &name, &value)) {
            std::string n(name);
            for (auto& c : n) c = static_cast<char>(g_ascii_tolower(c));
            // Names are lower-cased; when a name repeats, the last value wins.
            req.headers[n] = value;
        }
    }
    req.body = read_body(r);
    // view_uri stays empty when the request has no view or the view has no address yet.
    if (WebKitWebView* view = webkit_uri_scheme_request_get_web_view(r))
        if (const char* u = webkit_web_view_get_uri(view)) req.view_uri = u;
    (*handler)(std::make_shared<GtkPending>(r), std::move(req));
}

}  // namespace

void register_scheme(void* webkit_web_view, const std::string& scheme, SchemeHandler handler) {
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view);
    WebKitWebContext* context = webkit_web_view_get_context(view);
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                          scheme.c_str());
    // The handler is moved to the heap and deleted by the destroy notify when the context drops
    // it; the secure marking above applies to every view on this context.
    webkit_web_context_register_uri_scheme(
        context, scheme.c_str(), on_request, new SchemeHandler(std::move(handler)),
        [](gpointer p) { delete static_cast<SchemeHandler*>(p); });
}

}  // namespace kermela::platform

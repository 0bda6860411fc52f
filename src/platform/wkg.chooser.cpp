#include "platform/wkg.chooser.h"

#include <webkit2/webkit2.h>

#include <boost/json.hpp>

#include <algorithm>
#include <memory>

namespace kermela::platform {

namespace {

using Choose = std::function<std::optional<std::vector<std::string>>(const FileChooserRequest&)>;

void add_unique(std::vector<std::string>& v, std::string e) {
    if (!e.empty() && std::find(v.begin(), v.end(), e) == v.end()) v.push_back(std::move(e));
}

// WebKitGTK hands over only the MIME types of the accept attribute (not its ".ext" entries),
// so a page input names both, such as ".json,application/json".
std::vector<std::string> accepted_extensions(WebKitFileChooserRequest* request) {
    std::vector<std::string> out;
    const gchar* const* types = webkit_file_chooser_request_get_mime_types(request);
    for (auto* t = types; t && *t; ++t) {
        const std::string s = *t;
        if (s == "application/json") add_unique(out, "json");
        else if (s == "application/zip" || s == "application/x-zip-compressed") add_unique(out, "zip");
        else if (s.rfind("image/", 0) == 0) add_unique(out, s.substr(6) == "jpeg" ? "jpg" : s.substr(6));
    }
    return out;
}

// A file input carries no title: the page names what it asks on its root element just before
// opening the input, and the shell reads it back here.
constexpr char kPageNames[] =
    "JSON.stringify([document.documentElement.dataset.titreChoixFichier || '', "
    "document.documentElement.dataset.filtreChoixFichier || ''])";

struct Pending {
    WebKitFileChooserRequest* request;
    FileChooserRequest r;
    Choose* choose;
};

// The two names from the script's JSON text; anything but an array of two strings leaves them empty.
void read_names(const std::string& text, FileChooserRequest& r) {
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(text, ec);
    const auto* a = ec ? nullptr : v.if_array();
    if (!a || a->size() != 2 || !(*a)[0].is_string() || !(*a)[1].is_string()) return;
    r.title = (*a)[0].get_string().c_str();
    r.filter_name = (*a)[1].get_string().c_str();
}

void answer(WebKitFileChooserRequest* request, const FileChooserRequest& r, Choose& choose) {
    auto chosen = choose(r);
    if (chosen && !chosen->empty()) {
        std::vector<const gchar*> paths;
        for (auto& p : *chosen) paths.push_back(p.c_str());
        if (!r.multiple) paths.resize(1);
        paths.push_back(nullptr);
        webkit_file_chooser_request_select_files(request, paths.data());
    } else {
        webkit_file_chooser_request_cancel(request);
    }
}

void on_page_names(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(data));
    GError* error = nullptr;
    if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error)) {
        if (jsc_value_is_string(value)) {
            char* text = jsc_value_to_string(value);
            read_names(text, p->r);
            g_free(text);
        }
        g_object_unref(value);
    } else if (error) {
        g_error_free(error);
    }
    answer(p->request, p->r, *p->choose);
    g_object_unref(p->request);
}

gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer data) {
    auto* p = new Pending{request, {}, static_cast<Choose*>(data)};
    p->r.multiple = webkit_file_chooser_request_get_select_multiple(request);
    p->r.extensions = accepted_extensions(request);
    // The request is answered once the page's names are read: keep it alive until then.
    g_object_ref(request);
    webkit_web_view_evaluate_javascript(view, kPageNames, -1, nullptr, nullptr, nullptr, on_page_names, p);
    return TRUE;
}

}  // namespace

void route_file_chooser(void* webkit_web_view, Choose choose) {
    g_signal_connect_data(WEBKIT_WEB_VIEW(webkit_web_view), "run-file-chooser", G_CALLBACK(on_run_file_chooser),
                          new Choose(std::move(choose)),
                          [](gpointer p, GClosure*) { delete static_cast<Choose*>(p); }, GConnectFlags(0));
}

}  // namespace kermela::platform

#include "platform/wkg.chooser.h"

#include <webkit2/webkit2.h>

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

gboolean on_run_file_chooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
    auto& choose = *static_cast<Choose*>(data);
    FileChooserRequest r;
    r.multiple = webkit_file_chooser_request_get_select_multiple(request);
    r.extensions = accepted_extensions(request);
    // The request outlives this handler only if we keep a reference; the answer is given
    // before returning, since the shell's dialogs are modal.
    g_object_ref(request);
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
    g_object_unref(request);
    return TRUE;
}

}  // namespace

void route_file_chooser(void* webkit_web_view, Choose choose) {
    g_signal_connect_data(WEBKIT_WEB_VIEW(webkit_web_view), "run-file-chooser", G_CALLBACK(on_run_file_chooser),
                          new Choose(std::move(choose)),
                          [](gpointer p, GClosure*) { delete static_cast<Choose*>(p); }, GConnectFlags(0));
}

}  // namespace kermela::platform

/*
 * Opens a target with GIO's default handler, turning an absolute path into a file URI first.
 */
#include "linux.opener.h"

#include <gio/gio.h>

namespace kermela::platform {

core::Result<void> linux_open_with_default(const std::string& target) {
    std::string uri = target;
    // Anything not starting with '/' is handed to GIO unchanged as a URI.
    if (!target.empty() && target.front() == '/') {
        GFile* file = g_file_new_for_path(target.c_str());
        char* file_uri = g_file_get_uri(file);
        uri = file_uri;
        g_free(file_uri);
        g_object_unref(file);
    }
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return {};
    // GIO's own message when it set one, otherwise a stock text.
    std::string text = error ? error->message : "the default application could not be started";
    g_clear_error(&error);
    return core::fail(std::move(text));
}

}  // namespace kermela::platform

/*
 * Passes the language tags to the web view's context as a null-terminated array, so every view
 * sharing that context gets them.
 */
#include "platform/wkg.language.h"

#include <webkit2/webkit2.h>

namespace kermela::platform {

void set_preferred_languages(void* webkit_web_view, const std::vector<std::string>& codes) {
    std::vector<const gchar*> list;
    for (auto& c : codes) list.push_back(c.c_str());
    list.push_back(nullptr);
    webkit_web_context_set_preferred_languages(webkit_web_view_get_context(WEBKIT_WEB_VIEW(webkit_web_view)), list.data());
}

}  // namespace kermela::platform

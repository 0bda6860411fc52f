// The languages the web engine prefers. WebKitGTK draws date fields in the first of them (the
// page's lang attribute plays no part), and takes navigator.language and Accept-Language from
// them; left alone they follow the process locale, which is not the interface language.
#pragma once

#include <string>
#include <vector>

namespace kermela::platform {

// `codes` are language tags such as "fr" or "pt-BR", most preferred first.
void set_preferred_languages(void* webkit_web_view, const std::vector<std::string>& codes);

}  // namespace kermela::platform

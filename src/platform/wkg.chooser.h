// The page's file inputs (<input type="file">) answered by the shell's own open dialog rather
// than WebKitGTK's built-in one, so they share its look and the test build can script them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kermela::platform {

struct FileChooserRequest {
    bool multiple = false;
    // What the input accepts, as file extensions without the dot ("json", "zip"); empty for anything.
    std::vector<std::string> extensions;
    // What is asked and what the accepted files are, as the page named them just before opening
    // the input (attributes data-titre-choix-fichier and data-filtre-choix-fichier of its root
    // element); empty when it named nothing.
    std::string title;
    std::string filter_name;
};

// `choose` returns the chosen paths, or nullopt when the user cancelled.
void route_file_chooser(void* webkit_web_view,
                        std::function<std::optional<std::vector<std::string>>(const FileChooserRequest&)> choose);

}  // namespace kermela::platform

// Window operations wx does not offer on GTK.
#pragma once

#include <string>

namespace kermela::platform {

// Writes the window's current content (menu bar and page) as a PNG file; false on failure.
bool save_window_png(void* gtk_widget, const std::string& path);

}  // namespace kermela::platform

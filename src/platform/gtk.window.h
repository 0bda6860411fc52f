// Window operations wx does not offer on GTK.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kermela::platform {

// Names the program before the toolkit starts. The web view keeps the page's local store under
// a folder named after `program_name`: naming it after the bundle identifier keeps the store
// whatever the executable is called. `display_name` is what the desktop shows for it.
void set_program_names(std::string_view program_name, std::string_view display_name);

// Opens the toolkit's display connection; false when there is none (wx would go on and abort
// deep inside GTK instead of reporting it).
bool init_toolkit(int& argc, char**& argv);

// Writes a PNG of the window: its native parts (menu bar) as on screen, with the page as the
// web view renders it laid over the web view's place (read from the screen, the web view's
// surface may not be there yet). `done` gets false on failure.
void save_window_png(void* window_widget, void* webkit_web_view, const std::string& path,
                     std::function<void(bool)> done);

}  // namespace kermela::platform

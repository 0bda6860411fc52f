// The services the shell grants the page beyond the backend commands: dialogs, message boxes,
// writing a text file inside the home folder, the window's close request and read-only
// queries. Their names start with "shell:" so they can never collide with a command.
#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <filesystem>
#include <string_view>

#include "core/result.h"
#include "core/services.h"
#include "shell/dialogs.h"

namespace kermela::shell {

struct WindowState {
    int width = 0, height = 0, x = 0, y = 0;  // inner size and position
    bool maximized = false, minimized = false, visible = false, focused = false;
};

// What the services need from the main window.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual WindowState state() const = 0;
    // While set, a close request only notifies the page.
    virtual void set_close_intercepted(bool on) = 0;
    // Destroys the window once the current call has been answered.
    virtual void destroy_soon() = 0;
};

bool is_shell_service(std::string_view name);

core::Result<boost::json::value> call_shell_service(std::string_view name, const boost::json::object& args,
                                                    Dialogs& dialogs, WindowControl& window,
                                                    const core::Services& services);

// True when `target` (absolute) lies inside `home` at any depth once both are resolved
// (symbolic links and ".." included), so a path cannot escape through either.
bool is_inside_home(const std::filesystem::path& target, const std::filesystem::path& home);

}  // namespace kermela::shell

// The services the shell grants the page beyond the backend commands: dialogs, message boxes,
// writing a text file inside the home folder, PDF printouts, the window's close request and read-only
// queries. They are declared in a command table of the same kind as the backend commands, so
// their arguments are checked, worded and guarded alike. Their names start with "shell:" so
// they can never collide with a command (checked when the table is built).
#pragma once

#include <boost/json/object.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <span>
#include <string_view>

#include "core/command_table.h"
#include "core/result.h"
#include "core/services.h"
#include "shell/dialogs.h"

namespace kermela::shell {

inline constexpr std::string_view service_prefix = "shell:";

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
    // A4 PDF of the page as it prints (its print rules), or, given `markup`, of that complete
    // HTML document laid out off screen. Returns once the PDF is made.
    virtual core::Result<std::vector<std::uint8_t>> print_pdf(const std::optional<std::string>& markup) = 0;
    // The interface language the page shows (a language tag), which the web engine follows
    // where the page cannot set it (the format of date fields).
    virtual void set_interface_language(const std::string& code) = 0;
};

// What a service handler works with.
struct ShellContext {
    Dialogs& dialogs;
    WindowControl& window;
    const core::Services& services;
};

using ShellService = core::Declared<ShellContext>;

// The nine services. The table needs no display: its handlers reach the toolkit only
// through the context, so the contract can be read (kermela-invoke --contract) anywhere.
const core::CommandTable<ShellContext>& shell_service_table();

// Refuses service names without the "shell:" prefix and any backend command that has it, so
// the bridge's routing by prefix can never send a call to the wrong family.
core::Result<void> validate_service_names(std::span<const ShellService> services,
                                          std::span<const core::Command> commands);

bool is_shell_service(std::string_view name);

// Where a file dialog opens: an absolute path as given; otherwise the user's documents folder
// (the home folder when the platform names none), joined with the given name when there is one,
// never the process's working folder.
std::string dialog_start_path(const std::string& default_path, const core::Services& services);

// True when `target` (absolute) lies inside `home` at any depth once both are resolved
// (symbolic links and ".." included), so a path cannot escape through either.
bool is_inside_home(const std::filesystem::path& target, const std::filesystem::path& home);

}  // namespace kermela::shell

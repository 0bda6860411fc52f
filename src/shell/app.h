// Start-up of the desktop application: single instance, shell services, main window, menu,
// event loop. The test build passes its own setup to script dialogs and add its control seam.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/services.h"
#include "core/store_commands.h"
#include "shell/dialogs.h"

namespace kermela::shell {

class MainFrame;

struct ShellSetup {
    std::function<std::unique_ptr<Dialogs>()> make_dialogs;
    std::function<std::unique_ptr<core::Services>()> make_services;
    // Where the local store's database is; unset: the user's data folder.
    std::function<std::unique_ptr<core::StoreAccess>(const core::Services&)> make_store;
    // Runs once the window exists; a false answer (with `error` set) stops the start-up.
    std::function<bool(MainFrame&, std::string& error)> on_window_ready;
};

ShellSetup product_setup();

// The whole life of the process; the exit status.
int run_application(int argc, char** argv, ShellSetup setup);

}  // namespace kermela::shell

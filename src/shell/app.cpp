#include "shell/app.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "platform/gtk.window.h"
#include "platform/linux.gpu.h"
#include "platform/linux.services.h"
#include "platform/wkg.compositing.h"
#include "shell/bridge_protocol.h"
#include "shell/identity.h"
#include "shell/main_frame.h"
#include "shell/menu.h"
#include "shell/single_instance.h"

namespace kermela::shell {

namespace {

class KermelaApp final : public wxApp {
public:
    KermelaApp(ShellSetup setup, InstanceGuard& guard) : setup_(std::move(setup)), guard_(guard) {}

    bool OnInit() override {
        try {
            return start();
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }

private:
    bool fail(const std::string& why) {
        std::cerr << "kermela: start-up failed: " << why << std::endl;
        if (auto* f = MainFrame::find()) f->Destroy();
        return false;
    }

    bool start() {
        dialogs_ = setup_.make_dialogs();
        services_ = setup_.make_services();
        if (!dialogs_ || !services_) return fail("shell services unavailable");
        // Opened at the page's first store call; a refusal (another process holds it) is
        // that call's answer, not a start-up failure.
        store_ = setup_.make_store ? setup_.make_store(*services_)
                                   : std::make_unique<core::StoreAccess>(core::store_in_data_folder(*services_));

        auto* frame = new MainFrame(*dialogs_, *services_, *store_, random_hex(32));
        wxMenuBar* bar = build_menu_bar();
        if (!bar) return fail("cannot build the menu bar");
        frame->SetMenuBar(bar);
        // The menu bar takes room from the window: keep the page's inner size.
        frame->SetClientSize(frame->FromDIP(wxSize(1280, 860)));
        frame->SetMinClientSize(frame->FromDIP(wxSize(1024, 640)));
        frame->Centre();

        std::string error;
        if (setup_.on_window_ready && !setup_.on_window_ready(*frame, error)) return fail(error);
        frame->Show();
        frame->load_start_page();

        // A later launch only brings the window back; its arguments are ignored.
        guard_.listen([](std::string) {
            wxTheApp->CallAfter([] {
                if (auto* f = MainFrame::find()) f->bring_to_front();
            });
        });
        return true;
    }

    ShellSetup setup_;
    InstanceGuard& guard_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<core::Services> services_;
    // Closed with the application, which checkpoints its log into the database.
    std::unique_ptr<core::StoreAccess> store_;
};

}  // namespace

ShellSetup product_setup() {
    return {make_native_dialogs, [] { return platform::make_linux_services(); }, nullptr, nullptr};
}

int run_application(int argc, char** argv, ShellSetup setup) {
    platform::set_program_names(bundle_id, product_name);

    auto guard = InstanceGuard::acquire(bundle_id, launch_notice(argc, argv));
    if (!guard) {
        std::cerr << "kermela: start-up failed: " << guard.error() << std::endl;
        return 1;
    }
    if (!guard.value()) return 0;  // the running copy has been told and shows its window

    // Before the toolkit and the web engine start: composing with OpenGL on the processor only
    // costs memory and start-up time.
    if (!platform::has_gpu_render_node()) platform::disable_gl_compositing();
    if (!platform::init_toolkit(argc, argv)) {
        std::cerr << "kermela: start-up failed: cannot open the display" << std::endl;
        return 1;
    }
    auto* app = new KermelaApp(std::move(setup), *guard.value());
    wxApp::SetInstance(app);
    const int status = wxEntry(argc, argv);
    return status == 0 ? 0 : 1;
}

}  // namespace kermela::shell

// The single main window (label `main`): the web view showing the page from the own scheme,
// the menu's actions, the close request the page can hold, and the page's drag-and-drop and
// dialog routing.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services.h"
#include "platform/wkg.scheme.h"
#include "shell/bridge.h"
#include "shell/dialogs.h"
#include "shell/shell_services.h"

class wxWebView;
class wxWebViewEvent;

namespace kermela::shell {

inline constexpr std::string_view main_window_label = "main";

class MainFrame final : public wxFrame, public WindowControl {
public:
    // Throws std::runtime_error when the web view cannot be created.
    MainFrame(Dialogs& dialogs, core::Services& services, core::StoreAccess& store, std::string bridge_token);

    // Looks up the window by its label; nullptr once it is gone.
    static MainFrame* find();

    // Called once the window is shown at its final size (menu bar in), so the page is laid out
    // once, at that size, rather than first in a window still being resized.
    void load_start_page();
    void run_page_script(const std::string& js);
    void send_page_event(std::string_view name);
    void choose_menu_item(int command);
    void bring_to_front();
    void* native_web_view() const;
    wxWebView* web_view() const { return web_view_; }

    // Serves `html` at `path` of the own origin (the test build's neutral page).
    void add_extra_page(std::string path, std::string html) { extra_pages_.emplace_back(std::move(path), std::move(html)); }

    WindowState state() const override;
    void set_close_intercepted(bool on) override { close_intercepted_ = on; }
    void set_interface_language(const std::string& code) override;
    void destroy_soon() override;
    core::Result<std::vector<std::uint8_t>> print_pdf(const std::optional<std::string>& markup) override;

private:
    void on_menu(wxCommandEvent& e);
    void on_close(wxCloseEvent& e);
    void install_page_hooks(const std::string& token);
    std::optional<platform::SchemeResponse> extra_page(const std::string& path) const;

    Dialogs& dialogs_;
    core::Services& services_;
    core::StoreAccess& store_;
    wxWebView* web_view_ = nullptr;
    std::unique_ptr<Bridge> bridge_;
    bool close_intercepted_ = false;
    std::vector<std::pair<std::string, std::string>> extra_pages_;
};

}  // namespace kermela::shell

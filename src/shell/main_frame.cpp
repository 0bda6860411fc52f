/*
 * Builds the main window around a WebKitGTK web view and wires the page to the shell. The own
 * scheme serves bridge calls, extra pages and embedded assets; navigation is held to the own
 * origin; and page dialogs, file inputs and file drops are routed to native code. Menu commands
 * become page events, reloads or browser launches. The constructor loads web extensions, creates
 * the view, then creates the Bridge before installing hooks on the native view, and
 * load_start_page is called separately afterwards. close_intercepted_ is set by the page through
 * WindowControl, is reset on each navigation, and decides whether closing destroys the window or
 * only tells the page.
 */
#include "shell/main_frame.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/webview.h>

#include <boost/json.hpp>

#include <stdexcept>

#include "core/pdf_fonts.h"
#include "platform/gtk.dnd.h"
#include "platform/wkg.bytes.h"
#include "platform/wkg.chooser.h"
#include "platform/wkg.compositing.h"
#include "platform/wkg.language.h"
#include "platform/wkg.policy.h"
#include "platform/wkg.print.h"
#include "platform/wkg.scheme.h"
#include "platform/wkg.script.h"
#include "shell/asset_server.h"
#include "shell/bridge_protocol.h"
#include "shell/identity.h"
#include "shell/menu.h"
#include "shell/window_icon.h"

namespace kermela::shell {

namespace json = boost::json;

namespace {

wxString wx(std::string_view s) { return wxString::FromUTF8(s.data(), s.size()); }

// The descriptor the page's bridge looks for; only the top frame of our own origin gets it.
std::string descriptor_script(const std::string& token) {
    // The descriptor carries the bridge token, the bridge endpoint URL (origin plus bridge_path),
    // the byte channel name, the product name and version, and "flou", which is true unless GL
    // compositing is disabled.
    json::object d{{"jeton", token},
                   {"pont", std::string(origin) + std::string(bridge_path)},
                   {"octets", std::string(byte_channel)},
                   {"nom", std::string(product_name)},
                   {"version", std::string(version)},
                   {"flou", !platform::gl_compositing_disabled()}};
    // Defined non-writable, non-configurable and frozen, so page scripts cannot replace or alter
    // the descriptor once it is injected.
    return "Object.defineProperty(window, '__kermelaShell', {value: Object.freeze(" + json::serialize(d) +
           "), writable: false, configurable: false, enumerable: false});";
}

// The folder of the web-process extensions: beside the executable in the build tree, under the
// library folder once installed. None when absent (the page then gets large answers as base64).
std::optional<std::string> web_extensions_directory() {
    // Candidates are tried in order: "web-extensions" beside the executable, then the configured
    // relative folder. The first one holding the extension file wins, returned as an absolute path
    // without dot parts.
    const wxString exe_dir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    for (const char* relative : {"web-extensions", KERMELA_WEB_EXTENSIONS_RELATIVE}) {
        wxFileName dir = wxFileName::DirName(exe_dir + "/" + wxString::FromUTF8(relative));
        dir.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (wxFileName(dir.GetPath(), wxString::FromUTF8(KERMELA_WEB_EXTENSION_FILE)).FileExists())
            return std::string(dir.GetPath().utf8_str());
    }
    return std::nullopt;
}

// The event name goes through the JSON serializer, so it lands as a quoted, escaped JS string
// literal. With a detail the event is a CustomEvent carrying it, e.g. kermela:depot with {type:
// "drop", chemins: [...]}.
std::string event_script(std::string_view name, const json::value* detail = nullptr) {
    std::string n = json::serialize(json::value(std::string(name)));
    if (!detail) return "window.dispatchEvent(new Event(" + n + "));";
    return "window.dispatchEvent(new CustomEvent(" + n + ", {detail: " + json::serialize(*detail) + "}));";
}

}  // namespace

MainFrame::MainFrame(Dialogs& dialogs, core::Services& services, core::StoreAccess& store,
                     std::string bridge_token)
    : wxFrame(nullptr, wxID_ANY, wx(word_mark), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              wx(main_window_label)),
      dialogs_(dialogs),
      services_(services),
      store_(store) {
    // Checked before any view exists, so a missing backend ends in a clear error instead of a null
    // view.
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        throw std::runtime_error("the web view (WebKitGTK) is not available");
    // Extensions are loaded before wxWebView::New creates the view; when no folder is found this
    // step is skipped.
    if (auto dir = web_extensions_directory()) platform::load_web_extensions_from(*dir);
    // Starts on about:blank, one of the two kinds of URL restrict_navigation allows. The real page
    // is loaded later by load_start_page.
    web_view_ = wxWebView::New(this, wxID_ANY, "about:blank");
    if (!web_view_ || !web_view_->GetNativeBackend()) throw std::runtime_error("cannot create the web view");

    // The Bridge is created before install_page_hooks because the scheme handler and the
    // byte-ticket server both call into bridge_.
    bridge_ = std::make_unique<Bridge>(dialogs_, *this, services_, store_, bridge_token);
    install_page_hooks(bridge_token);

    SetIcons(window_icons());
    // Sizes are given in DIP, so 1280×860 scales with the screen density.
    SetClientSize(FromDIP(wxSize(1280, 860)));
    SetMinClientSize(FromDIP(wxSize(1024, 640)));
    Centre();

    Bind(wxEVT_MENU, &MainFrame::on_menu, this);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::on_close, this);
    // A new document has its own (not yet registered) close handlers.
    web_view_->Bind(wxEVT_WEBVIEW_NAVIGATED, [this](wxWebViewEvent& e) {
        // Each newly loaded page starts unintercepted and has to call shell:intercepter_fermeture
        // again. Skip lets other handlers still see the event.
        close_intercepted_ = false;
        e.Skip();
    });
}

void MainFrame::load_start_page() { web_view_->LoadURL(wx(start_url)); }

void MainFrame::install_page_hooks(const std::string& token) {
    void* view = native_web_view();
    platform::register_scheme(view, std::string(scheme),
                              [this](std::shared_ptr<platform::PendingSchemeRequest> p, platform::SchemeRequest r) {
                                  // Scheme requests from any other origin get a 404. Within the
                                  // origin, the bridge path goes to the bridge, then registered
                                  // extra pages are tried, then the embedded assets.
                                  if (origin_of(r.uri) != origin) {
                                      platform::SchemeResponse nf;
                                      nf.status = 404;
                                      nf.content_type = "text/plain";
                                      p->finish(std::move(nf));
                                  } else if (r.path == bridge_path) {
                                      bridge_->serve(std::move(p), std::move(r));
                                  } else if (auto page = extra_page(r.path)) {
                                      p->finish(std::move(*page));
                                  } else {
                                      p->finish(asset_response(embedded_assets(), r.path));
                                  }
                              });
    // The web view never leaves the own origin and opens no other window; links go out
    // through `ouvrir_lien`.
    platform::restrict_navigation(view, [](const std::string& uri) {
        // about:blank stays allowed because the view is created on it.
        return uri == "about:blank" || origin_of(uri) == origin;
    });
    platform::serve_byte_tickets(view, std::string(byte_channel),
                                 [this](const std::string& ticket) { return bridge_->take_ticket(ticket); });
    // window.open aborts the whole process on this WebKitGTK (before any policy check can
    // refuse it), and the page opens no window anyway: it answers null, like a blocked pop-up.
    platform::add_all_frames_script(
        view, "Object.defineProperty(window, 'open', {value: function open() { return null; }, writable: false, configurable: false});");
    platform::add_top_frame_script(view, descriptor_script(token), std::string(origin) + "/*");
    platform::route_page_dialogs(
        view, {// alert returns at once; the box shows just after.
               [this](const std::string& text) {
                   CallAfter([this, text] { dialogs_.message({text, std::string(product_name), MessageKind::info, {}}); });
               },
               [this](const std::string& text) {
                   // confirm blocks until the box closes. Index 0 ("OK") means true, while
                   // "Annuler" or closing the box (index 1) means false.
                   return dialogs_.message({text, std::string(product_name), MessageKind::info, {"OK", "Annuler"}}) == 0;
               }});
    // French until the page says which interface language it shows (shell:langue_interface).
    platform::set_preferred_languages(view, {"fr"});
    // File inputs open the shell's own dialog, limited to what the input accepts.
    // The title and the filter's name are the page's, when it gave them; the dialog opens in the
    // user's documents folder.
    platform::route_file_chooser(view, [this](const platform::FileChooserRequest& r) {
        OpenDialogRequest o;
        o.multiple = r.multiple;
        o.title = r.title;
        o.default_path = dialog_start_path("", services_);
        // Without accepted extensions no filter is set. When extensions are given but no name, the
        // name is built from them, e.g. {"png", "jpg"} becomes "*.png, *.jpg".
        if (!r.extensions.empty()) {
            std::string name = r.filter_name;
            if (name.empty())
                for (auto& e : r.extensions) name += (name.empty() ? "*." : ", *.") + e;
            o.filters.push_back({name, r.extensions});
        }
        return dialogs_.choose_files(o);
    });
    platform::watch_file_drops(view, [this](platform::DragPhase phase,
                                                              const std::vector<std::string>& paths) {
        // Indexed by the DragPhase value, so this array's order has to follow that enum's order.
        static constexpr std::string_view names[] = {"enter", "over", "leave", "drop"};
        json::object detail{{"type", std::string(names[static_cast<int>(phase)])}};
        // Only a drop carries paths, under "chemins"; the other phases send just the type.
        if (phase == platform::DragPhase::drop) {
            json::array a;
            for (auto& p : paths) a.emplace_back(p);
            detail["chemins"] = std::move(a);
        }
        json::value v(std::move(detail));
        run_page_script(event_script("kermela:depot", &v));
    });
}

std::optional<platform::SchemeResponse> MainFrame::extra_page(const std::string& path) const {
    // Searched in insertion order, so with duplicate paths the first page added wins. Each
    // response carries the content security policy header.
    for (auto& [p, html] : extra_pages_) {
        if (p != path) continue;
        platform::SchemeResponse r;
        r.content_type = "text/html; charset=utf-8";
        r.headers.emplace_back("Content-Security-Policy", std::string(content_security_policy));
        r.body.assign(html.begin(), html.end());
        return r;
    }
    return std::nullopt;
}

MainFrame* MainFrame::find() {
    // The window is found by its label, so no global pointer is kept. The cast yields nullptr when
    // no window has that name or it is not a MainFrame.
    return dynamic_cast<MainFrame*>(wxWindow::FindWindowByName(wx(main_window_label)));
}

void* MainFrame::native_web_view() const { return web_view_->GetNativeBackend(); }

void MainFrame::run_page_script(const std::string& js) { platform::run_script(native_web_view(), js); }

void MainFrame::send_page_event(std::string_view name) { run_page_script(event_script(name)); }

void MainFrame::choose_menu_item(int command) {
    // Sends the command down the same path as a real menu click, so on_menu handles it.
    wxCommandEvent e(wxEVT_MENU, command);
    e.SetEventObject(this);
    ProcessWindowEvent(e);
}

void MainFrame::on_menu(wxCommandEvent& e) {
    switch (e.GetId()) {
        // Quit and the clipboard items use stock ids and act on the frame or the web view
        // directly, without going through the own-item table.
        case wxID_EXIT: Close(); return;
        case wxID_CUT: web_view_->Cut(); return;
        case wxID_COPY: web_view_->Copy(); return;
        case wxID_PASTE: web_view_->Paste(); return;
        case wxID_SELECTALL: web_view_->SelectAll(); return;
        default: break;
    }
    // Menu actions never report errors: a failed script or browser launch is ignored.
    auto action = menu_action(menu_item_id(e.GetId()));
    // Stock or unknown ids give an empty item id and so MenuEffect::none, which skips the event so
    // other handlers can take it.
    switch (action.effect) {
        case MenuEffect::page_event: send_page_event(action.page_event); break;
        case MenuEffect::reload: run_page_script("location.reload();"); break;
        case MenuEffect::open_site: (void)services_.open_with_default(std::string(site_url)); break;
        case MenuEffect::none: e.Skip(); break;
    }
}

void MainFrame::on_close(wxCloseEvent& e) {
    // A close that cannot be vetoed destroys the window even while the page intercepts closing.
    if (close_intercepted_ && e.CanVeto()) {
        e.Veto();
        // Told after this handler returns, so a page that destroys the window at once
        // never does it from inside the close event.
        CallAfter([this] { send_page_event("kermela:fermeture"); });
        return;
    }
    Destroy();
}

void MainFrame::bring_to_front() {
    // Un-iconizes, shows and raises the frame, then gives keyboard focus to the web view.
    if (IsIconized()) Iconize(false);
    Show();
    Raise();
    web_view_->SetFocus();
}

void MainFrame::set_interface_language(const std::string& code) {
    platform::set_preferred_languages(native_web_view(), {code});
}

WindowState MainFrame::state() const {
    WindowState s;
    // The size is reported in DIP, while the position is the raw value from GetPosition.
    const wxSize size = ToDIP(GetClientSize());
    const wxPoint pos = GetPosition();
    s.width = size.x;
    s.height = size.y;
    s.x = pos.x;
    s.y = pos.y;
    s.maximized = IsMaximized();
    s.minimized = IsIconized();
    s.visible = IsShown();
    s.focused = const_cast<MainFrame*>(this)->IsActive();  // wx declares it non-const
    return s;
}

core::Result<std::vector<std::uint8_t>> MainFrame::print_pdf(const std::optional<std::string>& markup) {
    // Markup is printed with origin + "/" as its base, so its relative URLs point into the own
    // scheme. Without markup the current page is printed.
    auto printed = markup ? platform::print_markup_to_pdf(native_web_view(), *markup, std::string(origin) + "/")
                          : platform::print_view_to_pdf(native_web_view());
    // A non-empty error string signals failure. On success the fonts in the PDF are subset before
    // it is returned.
    if (!printed.error.empty()) return core::fail(std::move(printed.error));
    return core::subset_pdf_fonts(printed.pdf);
}

void MainFrame::destroy_soon() {
    // Deferred with CallAfter, so the bridge call asking for it returns before the frame is
    // destroyed.
    CallAfter([this] { Destroy(); });
}

}  // namespace kermela::shell

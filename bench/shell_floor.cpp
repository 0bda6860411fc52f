// The floor the shell's start-up is compared with: a bare wxWebView window that loads an empty
// page from the same kind of own scheme, prints the page's first contentful paint on standard output
// ([wall-clock ms since the epoch, ms since the page's navigation start]) and ends; with
// `--rester` it stays open afterwards (the floor of the figures taken at rest).
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <iostream>
#include <string>

#include "platform/wkg.scheme.h"
#include "platform/wkg.script.h"

namespace {

class FloorApp final : public wxApp {
public:
    bool OnInit() override {
        bool stay = false;
        for (int i = 1; i < argc; ++i) stay = stay || argv[i] == wxString("--rester");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "plancher");
        auto* view = wxWebView::New(frame, wxID_ANY, "about:blank");
        void* native = view->GetNativeBackend();
        kermela::platform::register_scheme(native, "kermela", [](auto pending, kermela::platform::SchemeRequest) {
            kermela::platform::SchemeResponse r;
            r.content_type = "text/html; charset=utf-8";
            std::string html = "<!doctype html><html><head><meta charset=\"utf-8\"><title>vide</title></head><body><p>.</p></body></html>";
            r.body.assign(html.begin(), html.end());
            pending->finish(std::move(r));
        });
        view->Bind(wxEVT_WEBVIEW_LOADED, [native, stay](wxWebViewEvent&) {
            kermela::platform::call_async_script(native, std::string(first_paint_script), [stay](bool ok, std::string json) {
                std::cout << (ok ? json : "null") << std::endl;
                if (!stay) wxTheApp->ExitMainLoop();
            });
        });
        frame->SetClientSize(wxSize(1280, 860));
        frame->Show();
        view->LoadURL("kermela://app/index.html");
        return true;
    }

    // Shared with the benchmark driver (bench/shell.mesures.ts), which runs the same measure in
    // the application's page.
    static constexpr const char* first_paint_script = R"(
        const fcp = () => performance.getEntriesByName('first-contentful-paint')[0];
        for (let i = 0; i < 600 && !fcp(); i++) await new Promise((r) => setTimeout(r, 10));
        return fcp() ? [performance.timeOrigin + fcp().startTime, fcp().startTime] : null;)";
};

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new FloorApp);
    return wxEntry(argc, argv);
}

/*
 * Replaces the shell's dialogs and opener with test doubles and exposes the running window through
 * a Unix socket. The factories in control_seam_setup create the doubles and record raw pointers to
 * them in the process-wide Seam, which perform reads, so those factories must have run before any
 * request that touches dialogs or links. A detached accept thread starts one thread per
 * connection; each reads newline-separated JSON requests, posts each to the main thread with
 * CallAfter, waits on a promise for perform's reply and writes it back as one line, so requests on
 * one connection are answered strictly in order.
 */
#include "shell/control_seam.h"

#include <wx/app.h>
#include <wx/menu.h>

#include <boost/json.hpp>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/gtk.window.h"
#include "platform/wkg.script.h"
#include "platform/linux.services.h"
#include "shell/main_frame.h"
#include "shell/menu.h"

namespace kermela::shell {

namespace json = boost::json;

namespace {

// Open and save dialogs use the same shape, so tests read both kinds of recorded filter alike.
json::array filters_json(const std::vector<FileFilter>& filters) {
    json::array a;
    for (auto& f : filters) {
        json::array ext;
        for (auto& e : f.extensions) ext.emplace_back(e);
        a.emplace_back(json::object{{"nom", f.name}, {"extensions", std::move(ext)}});
    }
    return a;
}

// Dialogs answered from the queue the tests fill; every request is recorded.
// Without a queued answer a dialog counts as cancelled (a message box as its last button).
class ScriptedDialogs final : public Dialogs {
public:
    std::deque<json::value> answers;
    json::array shown;

    // A missing queued answer (null) or any non-array counts as cancelled; non-string entries are
    // dropped, so ["a", 1] yields one path.
    std::optional<std::vector<std::string>> choose_files(const OpenDialogRequest& r) override {
        shown.emplace_back(json::object{{"genre", "fichiers"}, {"titre", r.title}, {"dossier", r.folder},
                                        {"multiple", r.multiple}, {"filtres", filters_json(r.filters)},
                                        {"cheminParDefaut", r.default_path}});
        auto a = next();
        if (!a.is_array()) return std::nullopt;
        std::vector<std::string> out;
        for (auto& p : a.get_array())
            if (p.is_string()) out.emplace_back(p.get_string());
        return out;
    }
    std::optional<std::string> choose_save_path(const SaveDialogRequest& r) override {
        shown.emplace_back(json::object{{"genre", "enregistrement"}, {"titre", r.title},
                                        {"filtres", filters_json(r.filters)}, {"cheminParDefaut", r.default_path}});
        auto a = next();
        if (!a.is_string()) return std::nullopt;
        return std::string(a.get_string());
    }
    int message(const MessageRequest& r) override {
        // Indexed by the numeric value of r.kind, so the kinds must be 0, 1 and 2 in this order.
        static constexpr const char* kinds[] = {"info", "warning", "error"};
        json::array buttons;
        for (auto& b : r.buttons) buttons.emplace_back(b);
        shown.emplace_back(json::object{{"genre", "message"}, {"type", kinds[static_cast<int>(r.kind)]},
                                        {"titre", r.title}, {"texte", r.text}, {"boutons", std::move(buttons)}});
        auto a = next();
        const int last = r.buttons.empty() ? 0 : static_cast<int>(r.buttons.size()) - 1;
        // Any answer outside 0..last falls back to the last button: with three buttons, 5, -1, "x"
        // or no answer all give 2; with no buttons the result is 0.
        if (!a.is_int64() || a.get_int64() < 0 || a.get_int64() > last) return last;
        return static_cast<int>(a.get_int64());
    }

private:
    // Returns JSON null when nothing is queued, which each dialog treats as cancelled.
    json::value next() {
        if (answers.empty()) return nullptr;
        auto a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
};

// The real platform services, except that nothing is launched: what would be opened is
// recorded, so the tests never start a browser or a file manager.
class RecordingServices final : public core::Services {
public:
    explicit RecordingServices(std::unique_ptr<core::Services> real) : real_(std::move(real)) {}
    json::array opened;

    std::optional<std::filesystem::path> user_folder(core::UserFolder which) const override {
        return real_->user_folder(which);
    }
    core::Result<void> open_with_default(const std::string& target) override {
        opened.emplace_back(target);
        return {};
    }
    core::Result<void> move_to_trash(const std::filesystem::path& path) override { return real_->move_to_trash(path); }

private:
    std::unique_ptr<core::Services> real_;
};

struct Seam {
    // Non-owning; the unique_ptrs returned by the factories own these objects, and the pointers
    // stay null until the factories run.
    ScriptedDialogs* dialogs = nullptr;
    RecordingServices* services = nullptr;
    int listen_fd = -1;
};

Seam& seam() {
    // One instance for the process, constructed on first use.
    static Seam s;
    return s;
}

// Every answer on the socket is one of these two envelopes.
json::value ok(json::value v) { return json::object{{"ok", true}, {"valeur", std::move(v)}}; }
json::value err(std::string e) { return json::object{{"ok", false}, {"erreur", std::move(e)}}; }

json::array menus_json(wxMenuBar* bar) {
    json::array menus;
    if (!bar) return menus;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        json::array items;
        for (auto* item : bar->GetMenu(m)->GetMenuItems()) {
            if (item->IsSeparator()) {
                items.emplace_back(json::object{{"separateur", true}});
                continue;
            }
            json::object o{{"libelle", std::string(item->GetItemLabelText().utf8_str())},
                           {"raccourci", item->GetAccel() ? std::string(item->GetAccel()->ToString().utf8_str()) : ""}};
            // The id key is present only for items menu_item_id knows.
            if (auto id = menu_item_id(item->GetId()); !id.empty()) o["id"] = std::string(id);
            items.emplace_back(std::move(o));
        }
        menus.emplace_back(json::object{{"titre", std::string(bar->GetMenuLabelText(m).utf8_str())},
                                        {"items", std::move(items)}});
    }
    return menus;
}

// Runs one request on the main thread; `reply` is called exactly once, perhaps later.
void perform(const json::object& req, std::function<void(json::value)> reply) {
    // A missing or non-string op becomes "", which ends in the unknown-op error, or in "no window"
    // first.
    auto* op = req.if_contains("op");
    const std::string name = op && op->is_string() ? std::string(op->get_string()) : "";
    auto& s = seam();
    // The dialog and link ops come before the window lookup, so they work even when no main frame
    // exists.
    if (name == "dialogue") {
        // Without "reponse", null is queued, so the next dialog is cancelled or a message box gets
        // its last button.
        s.dialogs->answers.push_back(req.contains("reponse") ? req.at("reponse") : json::value(nullptr));
        return reply(ok(nullptr));
    }
    // Nothing here clears shown, so each call returns every dialog recorded so far.
    if (name == "dialogues") return reply(ok(s.dialogs->shown));
    if (name == "liens") return reply(ok(s.services->opened));

    MainFrame* f = MainFrame::find();
    if (!f) return reply(err("no window"));
    if (name == "script") {
        auto* code = req.if_contains("code");
        if (!code || !code->is_string()) return reply(err("script: missing code"));
        // Asynchronous: perform returns without replying, and the callback, holding its own copy
        // of reply, answers once the page's function settles.
        platform::call_async_script(f->native_web_view(), std::string(code->get_string()),
                                    [reply](bool success, std::string text) {
                                        if (!success) return reply(err(text));
                                        json::error_code ec;
                                        auto v = json::parse(text, ec);
                                        // The result text must be JSON; otherwise the error
                                        // carries the raw text.
                                        reply(ec ? err("unreadable result: " + text) : ok(std::move(v)));
                                    });
        return;
    }
    if (name == "menu") {
        auto* id = req.if_contains("id");
        // Unknown or missing ids fail before any menu command runs.
        auto command = id && id->is_string() ? menu_command_for(std::string(id->get_string())) : std::nullopt;
        if (!command) return reply(err("unknown menu item"));
        f->choose_menu_item(*command);
        return reply(ok(nullptr));
    }
    if (name == "menus") return reply(ok(menus_json(f->GetMenuBar())));
    if (name == "fermer") {
        f->Close();
        return reply(ok(nullptr));
    }
    if (name == "etat") {
        auto st = f->state();
        // Converted to device-independent pixels, the unit that redimensionner takes.
        wxSize min = f->ToDIP(f->GetMinClientSize());
        return reply(ok(json::object{{"titre", std::string(f->GetTitle().utf8_str())},
                                     {"label", std::string(f->GetName().utf8_str())},
                                     {"largeur", st.width}, {"hauteur", st.height},
                                     {"minLargeur", min.x}, {"minHauteur", min.y},
                                     {"x", st.x}, {"y", st.y},
                                     {"visible", st.visible}, {"focus", st.focused},
                                     {"minimisee", st.minimized}, {"maximisee", st.maximized},
                                     {"pid", static_cast<std::int64_t>(getpid())}}));
    }
    if (name == "redimensionner") {
        auto w = req.if_contains("largeur"), h = req.if_contains("hauteur");
        if (!w || !h || !w->is_int64() || !h->is_int64()) return reply(err("redimensionner: largeur, hauteur"));
        // Sizes are taken as DIP and converted with FromDIP; the int64 values are narrowed to int.
        f->SetClientSize(f->FromDIP(wxSize(static_cast<int>(w->get_int64()), static_cast<int>(h->get_int64()))));
        return reply(ok(nullptr));
    }
    if (name == "cacher") {
        f->Hide();
        return reply(ok(nullptr));
    }
    if (name == "minimiser") {
        f->Iconize(true);
        return reply(ok(nullptr));
    }
    if (name == "capture") {
        auto* p = req.if_contains("chemin");
        if (!p || !p->is_string()) return reply(err("capture: missing chemin"));
        // Like script, this replies from the callback once the PNG is written or has failed.
        platform::save_window_png(f->GetHandle(), f->native_web_view(), std::string(p->get_string()),
                                  [reply](bool saved) { reply(saved ? ok(nullptr) : err("capture failed")); });
        return;
    }
    reply(err("unknown op: " + name));
}

// Serves one connection until the peer closes or a read or write fails. Complete lines already in
// buffer are handled before reading again, so one read carrying two requests yields two answers; a
// trailing partial line is dropped when the connection ends.
void serve_connection(int c) {
    std::string buffer;
    char chunk[65536];
    for (;;) {
        auto nl = buffer.find('\n');
        if (nl == std::string::npos) {
            ssize_t n = read(c, chunk, sizeof chunk);
            if (n <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        std::string line = buffer.substr(0, nl);
        buffer.erase(0, nl + 1);
        json::error_code ec;
        json::value req = json::parse(line, ec);
        json::value answer;
        // A malformed line gets an error answer and the connection stays open.
        if (ec || !req.is_object()) {
            answer = err("request must be a JSON object");
        } else {
            // The promise carries perform's reply from the main thread back to this socket thread,
            // which blocks in fut.get() meanwhile.
            auto done = std::make_shared<std::promise<json::value>>();
            auto fut = done->get_future();
            wxTheApp->CallAfter([req = std::move(req), done] {
                // Only the first reply is kept: calling set_value on a promise a second time
                // throws, so later calls are ignored.
                auto once = std::make_shared<bool>(false);
                perform(req.get_object(), [done, once](json::value v) {
                    if (*once) return;
                    *once = true;
                    done->set_value(std::move(v));
                });
            });
            answer = fut.get();
        }
        std::string out = json::serialize(answer) + "\n";
        // write may send fewer bytes than asked, so this loops until the whole line is out, ending
        // the connection on an error or a zero.
        for (std::size_t sent = 0; sent < out.size();) {
            ssize_t n = write(c, out.data() + sent, out.size() - sent);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }
}

bool start_listening(std::string& error) {
    const char* path = std::getenv("KERMELA_CONTROLE");
    if (!path || !*path) {
        error = "KERMELA_CONTROLE must name the control socket of the test shell";
        return false;
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path needs room for the terminating NUL, so a path exactly its size is refused.
    if (std::strlen(path) >= sizeof addr.sun_path) {
        error = "control socket path too long";
        return false;
    }
    std::strcpy(addr.sun_path, path);
    // Removes any file already at the path, such as a socket left by an earlier run, so bind can
    // create the socket there.
    unlink(path);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Backlog of 4 pending connections; the message reports errno from whichever of socket, bind
    // or listen failed first.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) {
        error = std::string("cannot open the control socket: ") + std::strerror(errno);
        return false;
    }
    seam().listen_fd = fd;
    // The accept loop runs detached; EINTR is retried, and any other accept error ends the loop,
    // after which no new connection is accepted.
    std::thread([fd] {
        for (;;) {
            int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) {
                if (errno == EINTR) continue;
                return;
            }
            // Each connection gets its own detached thread, which closes the descriptor once
            // serve_connection returns.
            std::thread([c] {
                serve_connection(c);
                close(c);
            }).detach();
        }
    }).detach();
    return true;
}

}  // namespace

ShellSetup control_seam_setup() {
    ShellSetup s;
    s.make_dialogs = [] {
        // The pointer goes into the seam before ownership passes to the shell, so perform reaches
        // the same object.
        auto d = std::make_unique<ScriptedDialogs>();
        seam().dialogs = d.get();
        return std::unique_ptr<Dialogs>(std::move(d));
    };
    s.make_services = [] {
        auto r = std::make_unique<RecordingServices>(platform::make_linux_services());
        seam().services = r.get();
        return std::unique_ptr<core::Services>(std::move(r));
    };
    // KERMELA_TEST_SANS_MAGASIN set: the database cannot be opened, as when another process
    // holds it, so tests and benchmarks can run the page on the web view's own store.
    s.make_store = [](const core::Services& services) {
        if (!std::getenv("KERMELA_TEST_SANS_MAGASIN"))
            return std::make_unique<core::StoreAccess>(core::store_in_data_folder(services));
        // The path provider fails every time with this text.
        return std::make_unique<core::StoreAccess>(
            []() -> core::Result<std::filesystem::path> { return core::fail("magasin local désactivé pour ce test"); });
    };
    s.on_window_ready = [](MainFrame& frame, std::string& error) {
        // A neutral page of the own origin, so tests of the shell can run without the
        // application's screens reacting to what they do.
        frame.add_extra_page("/.kermela/vide",
                             "<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>vide</title></head>"
                             "<body><p>Page vide du shell de test</p></body></html>");
        // Listening starts only after the extra page exists; if it fails, this returns false with
        // error set.
        return start_listening(error);
    };
    return s;
}

}  // namespace kermela::shell

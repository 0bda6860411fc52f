#include "shell/shell_services.h"

#include <boost/json.hpp>

#include <string>

#include "core/atomic_write.h"
#include "shell/identity.h"

namespace kermela::shell {

namespace json = boost::json;
using core::Result;

namespace {

// Reading the arguments of one call: the first wrong one stops the call with a text naming
// the service and the argument.
class Args {
public:
    Args(std::string_view service, const json::object& args) : service_(service), args_(args) {}

    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    std::string text(std::string_view key) {
        auto* v = args_.if_contains(key);
        if (!v || !v->is_string()) return fail(key, "expected a string"), "";
        return std::string(v->get_string());
    }
    std::string optional_text(std::string_view key) {
        auto* v = args_.if_contains(key);
        if (!v || v->is_null()) return "";
        if (!v->is_string()) return fail(key, "expected a string or null"), "";
        return std::string(v->get_string());
    }
    bool flag(std::string_view key, bool fallback) {
        auto* v = args_.if_contains(key);
        if (!v || v->is_null()) return fallback;
        if (!v->is_bool()) return fail(key, "expected a boolean"), fallback;
        return v->get_bool();
    }
    std::vector<std::string> texts(std::string_view key, std::size_t max) {
        std::vector<std::string> out;
        auto* v = args_.if_contains(key);
        if (!v || v->is_null()) return out;
        if (!v->is_array() || v->get_array().size() > max) return fail(key, "expected a list of at most " + std::to_string(max) + " strings"), out;
        for (auto& e : v->get_array()) {
            if (!e.is_string()) return fail(key, "expected a list of strings"), out;
            out.emplace_back(e.get_string());
        }
        return out;
    }
    std::vector<FileFilter> filters(std::string_view key) {
        std::vector<FileFilter> out;
        auto* v = args_.if_contains(key);
        if (!v || v->is_null()) return out;
        if (!v->is_array()) return fail(key, "expected a list of { nom, extensions }"), out;
        for (auto& e : v->get_array()) {
            auto* o = e.if_object();
            auto* nom = o ? o->if_contains("nom") : nullptr;
            auto* ext = o ? o->if_contains("extensions") : nullptr;
            if (!nom || !nom->is_string() || !ext || !ext->is_array())
                return fail(key, "expected a list of { nom, extensions }"), out;
            FileFilter f{std::string(nom->get_string()), {}};
            for (auto& x : ext->get_array()) {
                if (!x.is_string()) return fail(key, "extensions must be strings"), out;
                f.extensions.emplace_back(x.get_string());
            }
            out.push_back(std::move(f));
        }
        return out;
    }

private:
    void fail(std::string_view key, const std::string& why) {
        if (error_.empty())
            error_ = "invalid args `" + std::string(key) + "` for command `" + std::string(service_) + "`: " + why;
    }
    std::string_view service_;
    const json::object& args_;
    std::string error_;
};

json::value path_list(const std::optional<std::vector<std::string>>& paths) {
    if (!paths) return nullptr;
    json::array a;
    for (auto& p : *paths) a.emplace_back(p);
    return a;
}

Result<json::value> write_text_file(Args& a, const core::Services& services) {
    std::string path = a.text("chemin");
    std::string text = a.text("texte");
    if (a.failed()) return core::fail(a.error());
    auto home = services.user_folder(core::UserFolder::home);
    if (!home) return core::fail("unknown path");
    std::filesystem::path target(path);
    if (!target.is_absolute() || !is_inside_home(target, *home))
        return core::fail("Écriture refusée : le chemin doit se trouver dans le dossier personnel.");
    auto written = core::ecrire_atomique(
        target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written) return std::move(written).take_error();
    return json::value(nullptr);
}

}  // namespace

bool is_shell_service(std::string_view name) { return name.starts_with("shell:"); }

bool is_inside_home(const std::filesystem::path& target, const std::filesystem::path& home) {
    std::error_code ec;
    auto t = std::filesystem::weakly_canonical(target, ec);
    if (ec) return false;
    auto h = std::filesystem::weakly_canonical(home, ec);
    if (ec || h.empty()) return false;
    auto ti = t.begin();
    for (auto hi = h.begin(); hi != h.end(); ++hi, ++ti) {
        if (hi->empty()) continue;  // trailing separator of the home folder
        if (ti == t.end() || *ti != *hi) return false;
    }
    // The home folder itself is not a file that can be written.
    return ti != t.end() && !ti->empty();
}

Result<json::value> call_shell_service(std::string_view name, const json::object& args, Dialogs& dialogs,
                                       WindowControl& window, const core::Services& services) {
    Args a(name, args);
    if (name == "shell:choisir_fichiers") {
        OpenDialogRequest r{a.flag("dossier", false), a.flag("multiple", false), a.optional_text("titre"),
                            a.filters("filtres"), a.optional_text("cheminParDefaut")};
        if (a.failed()) return core::fail(a.error());
        return path_list(dialogs.choose_files(r));
    }
    if (name == "shell:choisir_enregistrement") {
        SaveDialogRequest r{a.optional_text("titre"), a.filters("filtres"), a.optional_text("cheminParDefaut")};
        if (a.failed()) return core::fail(a.error());
        auto p = dialogs.choose_save_path(r);
        return p ? json::value(*p) : json::value(nullptr);
    }
    if (name == "shell:boite_message") {
        MessageRequest r;
        r.text = a.text("texte");
        r.title = a.optional_text("titre");
        if (r.title.empty()) r.title = std::string(product_name);
        std::string kind = a.optional_text("genre");
        r.buttons = a.texts("boutons", 3);
        if (a.failed()) return core::fail(a.error());
        if (kind == "warning") r.kind = MessageKind::warning;
        else if (kind == "error") r.kind = MessageKind::error;
        else if (kind.empty() || kind == "info") r.kind = MessageKind::info;
        else return core::fail("invalid args `genre` for command `shell:boite_message`: expected info, warning or error");
        return json::value(dialogs.message(r));
    }
    if (name == "shell:ecrire_fichier_texte") return write_text_file(a, services);
    if (name == "shell:intercepter_fermeture") {
        bool on = a.flag("actif", true);
        if (a.failed()) return core::fail(a.error());
        window.set_close_intercepted(on);
        return json::value(nullptr);
    }
    if (name == "shell:detruire_fenetre") {
        window.destroy_soon();
        return json::value(nullptr);
    }
    if (name == "shell:infos_application")
        return json::value{{"nom", std::string(product_name)}, {"version", std::string(version)}};
    if (name == "shell:etat_fenetre") {
        auto s = window.state();
        return json::value{{"largeur", s.width},       {"hauteur", s.height},     {"x", s.x},
                           {"y", s.y},                 {"maximisee", s.maximized}, {"minimisee", s.minimized},
                           {"visible", s.visible},     {"focus", s.focused}};
    }
    return core::fail("Service du shell inconnu : " + std::string(name));
}

}  // namespace kermela::shell

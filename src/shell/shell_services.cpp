/*
 * Defines the shell services the page can call through the bridge: open and save dialogs, message
 * boxes, a text-file writer limited to the home folder, window control, PDF printing, application
 * info, the interface language and window state. Each row pairs a service name with its argument
 * types and a handler. The handler receives the parsed Arguments and a ShellContext holding the
 * dialogs, services and window. The rows are built into one static CommandTable that is checked at
 * start-up: each service name must carry the service prefix, and no core command may use it.
 */
#include "shell/shell_services.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/atomic_write.h"
#include "shell/identity.h"

namespace kermela::shell {

namespace json = boost::json;
using core::Answer;
using core::ArgType;
using core::Arguments;
using core::Result;

namespace {

Result<Answer> done(json::value v) { return Answer{std::move(v)}; }

// A cancelled dialog becomes JSON null, and a selection becomes an array of path strings.
json::value path_list(const std::optional<std::vector<std::string>>& paths) {
    if (!paths) return nullptr;
    json::array a;
    for (auto& p : *paths) a.emplace_back(p);
    return a;
}

// Only absolute paths that resolve inside the home folder are written, through an atomic write,
// and success answers null. With no known home folder the call fails.
Result<Answer> write_text_file(const Arguments& a, ShellContext& c) {
    const std::string& path = a.text("chemin");
    const std::string& text = a.text("texte");
    auto home = c.services.user_folder(core::UserFolder::home);
    if (!home) return core::fail("unknown path");
    std::filesystem::path target(path);
    if (!target.is_absolute() || !is_inside_home(target, *home))
        return core::fail("Écriture refusée : le chemin doit se trouver dans le dossier personnel.");
    auto written = core::ecrire_atomique(
        target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written) return std::move(written).take_error();
    return done(nullptr);
}

// Two or three letters, then parts of two to eight letters or digits joined by hyphens ("fr", "pt-BR").
bool is_language_tag(const std::string& s) {
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        // Each part ends at the next hyphen or at the end of the string. Example: "pt-BR" checks
        // "pt" (2 letters, first part) then "BR". "fr-" fails because its last part is empty, and
        // "f" fails on length.
        const std::size_t end = std::min(s.find('-', start), s.size());
        const std::size_t n = end - start;
        if (first ? (n < 2 || n > 3) : (n < 2 || n > 8)) return false;
        for (std::size_t i = start; i < end; ++i) {
            const unsigned char ch = static_cast<unsigned char>(s[i]);
            // Digits are allowed only after the first part, so "1a" fails while "es-419" passes.
            if (!(std::isalpha(ch) || (!first && std::isdigit(ch)))) return false;
        }
        if (end == s.size()) return true;
        start = end + 1;
    }
}

Result<Answer> message_box(const Arguments& a, ShellContext& c) {
    MessageRequest r;
    r.text = a.text("texte");
    r.title = a.optional_text("titre").value_or("");
    // An absent or empty title falls back to the product name.
    if (r.title.empty()) r.title = std::string(product_name);
    const std::string kind = a.optional_text("genre").value_or("");
    r.buttons = a.texts("boutons");
    // genre accepts info (also when absent), warning or error. Anything else fails before any box
    // is shown.
    if (kind == "warning") r.kind = MessageKind::warning;
    else if (kind == "error") r.kind = MessageKind::error;
    else if (kind.empty() || kind == "info") r.kind = MessageKind::info;
    else
        return core::fail(core::invalid_argument_text("shell:boite_message", "genre",
                                                      "expected info, warning or error, got \"" + kind + "\""));
    return done(c.dialogs.message(r));
}

constexpr ArgType kText = ArgType::text;
constexpr ArgType kOptional = ArgType::optional_text;
constexpr ArgType kFlag = ArgType::optional_flag;
constexpr ArgType kTexts = ArgType::optional_texts;
constexpr ArgType kFilters = ArgType::optional_filters;

std::vector<ShellService> rows() {
    return {
        {"shell:choisir_fichiers",
         {{"dossier", kFlag}, {"multiple", kFlag}, {"titre", kOptional}, {"filtres", kFilters},
          {"cheminParDefaut", kOptional}},
         [](const Arguments& a, ShellContext& c) {
             // The default path goes through dialog_start_path, so an empty or relative one starts
             // under the documents folder.
             OpenDialogRequest r{a.optional_flag("dossier").value_or(false), a.optional_flag("multiple").value_or(false),
                                 a.optional_text("titre").value_or(""), a.filters("filtres"),
                                 dialog_start_path(a.optional_text("cheminParDefaut").value_or(""), c.services)};
             return done(path_list(c.dialogs.choose_files(r)));
         }},
        {"shell:choisir_enregistrement", {{"titre", kOptional}, {"filtres", kFilters}, {"cheminParDefaut", kOptional}},
         [](const Arguments& a, ShellContext& c) {
             SaveDialogRequest r{a.optional_text("titre").value_or(""), a.filters("filtres"),
                                 dialog_start_path(a.optional_text("cheminParDefaut").value_or(""), c.services)};
             auto p = c.dialogs.choose_save_path(r);
             // A cancelled save answers null, otherwise the chosen path as a string.
             return done(p ? json::value(*p) : json::value(nullptr));
         }},
        {"shell:boite_message",
         {{"texte", kText}, {"titre", kOptional}, {"genre", kOptional}, {"boutons", kTexts, 3}}, message_box},
        {"shell:ecrire_fichier_texte", {{"chemin", kText}, {"texte", kText}}, write_text_file},
        {"shell:intercepter_fermeture", {{"actif", kFlag}},
         [](const Arguments& a, ShellContext& c) {
             // A missing actif counts as on, so a bare call intercepts closing.
             c.window.set_close_intercepted(a.optional_flag("actif").value_or(true));
             return done(nullptr);
         }},
        {"shell:detruire_fenetre", {},
         [](const Arguments&, ShellContext& c) {
             // Answers before the window goes, because destroy_soon only schedules the
             // destruction.
             c.window.destroy_soon();
             return done(nullptr);
         }},
        // The PDF travels back as bytes; the page then asks where to save it and writes it
        // with the file writer, so a cancelled save writes nothing.
        {"shell:imprimer_pdf", {{"balisage", kOptional}},
         [](const Arguments& a, ShellContext& c) -> Result<Answer> {
             auto pdf = c.window.print_pdf(a.optional_text("balisage"));
             if (!pdf) return std::move(pdf).take_error();
             // The PDF bytes are the answer itself rather than a JSON value.
             return Answer{std::move(pdf).value()};
         }},
        {"shell:infos_application", {},
         [](const Arguments&, ShellContext&) {
             return done(json::value{{"nom", std::string(product_name)}, {"version", std::string(version)}});
         }},
        {"shell:langue_interface", {{"code", kText}},
         [](const Arguments& a, ShellContext& c) -> Result<Answer> {
             const std::string& code = a.text("code");
             // The code must have the language-tag shape before it reaches the web view's language
             // setting.
             if (!is_language_tag(code))
                 return core::fail(core::invalid_argument_text("shell:langue_interface", "code",
                                                               "expected a language tag such as fr or pt-BR, got \"" + code + "\""));
             c.window.set_interface_language(code);
             return done(nullptr);
         }},
        {"shell:etat_fenetre", {},
         [](const Arguments&, ShellContext& c) {
             auto s = c.window.state();
             return done(json::value{{"largeur", s.width},   {"hauteur", s.height},     {"x", s.x},
                          {"y", s.y},             {"maximisee", s.maximized}, {"minimisee", s.minimized},
                          {"visible", s.visible}, {"focus", s.focused}});
         }},
    };
}

const core::CommandTable<ShellContext>& table() {
    // Built once, on first use. A naming clash is passed to core::refuse_table before the table is
    // constructed.
    static const core::CommandTable<ShellContext> services = [] {
        auto declared = rows();
        if (auto named = validate_service_names(declared, core::command_table()); !named)
            core::refuse_table(named.error());
        return core::CommandTable<ShellContext>(std::move(declared));
    }();
    return services;
}

// Checked as the program starts, not at the first call.
[[maybe_unused]] const bool kTableChecked = (table(), true);

}  // namespace

const core::CommandTable<ShellContext>& shell_service_table() { return table(); }

core::Result<void> validate_service_names(std::span<const ShellService> services,
                                          std::span<const core::Command> commands) {
    // Runs two checks and reports the first offender: each shell service must start with
    // service_prefix, and no core command may.
    for (const ShellService& s : services)
        if (!is_shell_service(s.name))
            return core::fail("service '" + std::string(s.name) + "' does not start with '" +
                              std::string(service_prefix) + "'");
    for (const core::Command& c : commands)
        if (is_shell_service(c.name))
            return core::fail("command '" + std::string(c.name) + "' takes the services' prefix '" +
                              std::string(service_prefix) + "'");
    return {};
}

bool is_shell_service(std::string_view name) { return name.starts_with(service_prefix); }

// An absolute path is kept as given. Otherwise the base is the documents folder when it is an
// existing directory, else home, and a relative path is appended to it. Example: "rapport.pdf"
// with documents at /home/u/Documents gives /home/u/Documents/rapport.pdf. With neither folder
// known the input comes back unchanged.
std::string dialog_start_path(const std::string& default_path, const core::Services& services) {
    const std::filesystem::path given(default_path);
    if (given.is_absolute()) return default_path;
    std::error_code ignored;
    auto folder = services.user_folder(core::UserFolder::documents);
    if (!folder || !std::filesystem::is_directory(*folder, ignored)) folder = services.user_folder(core::UserFolder::home);
    if (!folder) return default_path;
    return (default_path.empty() ? *folder : *folder / given).string();
}

bool is_inside_home(const std::filesystem::path& target, const std::filesystem::path& home) {
    // Both paths go through weakly_canonical, which resolves the existing leading part and folds
    // ".." lexically, so /home/u/../v/x is judged as /home/v/x.
    std::error_code ec;
    auto t = std::filesystem::weakly_canonical(target, ec);
    if (ec) return false;
    auto h = std::filesystem::weakly_canonical(home, ec);
    if (ec || h.empty()) return false;
    auto ti = t.begin();
    // Compares component by component, and each home component must equal the target's. Example:
    // home /home/u accepts /home/u/a.txt but not /home/uv/a.txt or /home/u itself.
    for (auto hi = h.begin(); hi != h.end(); ++hi, ++ti) {
        if (hi->empty()) continue;  // trailing separator of the home folder
        if (ti == t.end() || *ti != *hi) return false;
    }
    // The home folder itself is not a file that can be written.
    return ti != t.end() && !ti->empty();
}

}  // namespace kermela::shell

// The command table: one row per command, each handler a thin adapter from checked
// arguments to the module that does the work.
#include <boost/json/array.hpp>
#include <boost/json/string.hpp>

#include "atomic_write.h"
#include "command_table.h"
#include "durable_space.h"
#include "fs_error.h"
#include "generations.h"
#include "opener_policy.h"
#include "vault_discovery.h"
#include "vault_documents.h"
#include "vault_move.h"

namespace kermela::core {
namespace json = boost::json;

namespace {

// Conversions of the modules' results into answers.
Result<Answer> answer(Result<void> r) {
    // A failure passes through unchanged; a command with nothing to return answers JSON null.
    if (!r) return std::move(r).take_error();
    return Answer{json::value(nullptr)};
}
Result<Answer> answer(Result<std::string> r) {
    if (!r) return std::move(r).take_error();
    return Answer{json::value(json::string(r.value()))};
}
// Each string becomes a JSON string, in the module's order; reserving first keeps the array from
// growing step by step. An empty list gives [].
Result<Answer> answer(Result<std::vector<std::string>> r) {
    if (!r) return std::move(r).take_error();
    json::array list;
    list.reserve(r.value().size());
    for (const std::string& s : r.value()) list.emplace_back(json::string(s));
    return Answer{json::value(std::move(list))};
}
// The count stays an unsigned JSON integer, so the number of deletions from elaguer_generations
// reaches the caller as is.
Result<Answer> answer(Result<std::uint64_t> r) {
    if (!r) return std::move(r).take_error();
    return Answer{json::value(r.value())};
}
Result<Answer> answer(Result<std::optional<std::string>> r) {
    if (!r) return std::move(r).take_error();
    // An absent value becomes JSON null, which keeps it apart from an empty text:
    // lire_espace_durable answers nullopt when nothing has been saved yet.
    if (!r.value()) return Answer{json::value(nullptr)};
    return Answer{json::value(json::string(*r.value()))};
}
// Bytes stay a raw vector inside the Answer; each dispatch entry point then either turns them into
// JSON integers or hands them over untouched.
Result<Answer> answer(Result<std::vector<std::uint8_t>> r) {
    if (!r) return std::move(r).take_error();
    return Answer{std::move(r).value()};
}

// Most vault commands name their folder by the required sousDossier and the optional racine; this
// pairs the two in that order.
VaultFolderRef folder_of(const Arguments& a) { return {a.text("sousDossier"), a.optional_text("racine")}; }

// Absolute paths from the page are used as given, but a NUL would silently cut them short
// at the system call and name another file, and a relative one would depend on the
// program's working folder.
Result<std::filesystem::path> path_argument(const std::string& text) {
    if (has_nul(text)) return fail(kInvalidPath);
    std::filesystem::path path(text);
    if (!path.is_absolute()) return fail(kRelativePath);
    return path;
}

// Short names keep each row's argument list on one line; a handler reads each argument with the
// accessor matching its declared kind, as a.count for kCount.
constexpr ArgType kText = ArgType::text;
constexpr ArgType kOptional = ArgType::optional_text;
constexpr ArgType kBytes = ArgType::bytes;
constexpr ArgType kCount = ArgType::count;

const CommandTable<Services>& table() {
    // A function-local static is built once, on the first call, and C++ runs that initialisation
    // only once even with concurrent callers. Each row is a command name, its named arguments with
    // their kinds, and a handler adapting them to one module call.
    static const CommandTable<Services> commands({
        {"chemin_coffre", {{"sousDossier", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) { return answer(chemin_coffre(folder_of(a), s)); }},
        {"ouvrir_coffre", {{"sousDossier", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) { return answer(ouvrir_coffre(folder_of(a), s)); }},
        {"lister_documents_coffre", {{"sousDossier", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) { return answer(lister_documents_coffre(folder_of(a), s)); }},
        {"lire_document_coffre", {{"sousDossier", kText}, {"nom", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) { return answer(lire_document_coffre(folder_of(a), a.text("nom"), s)); }},
        {"ecrire_document_coffre", {{"sousDossier", kText}, {"nom", kText}, {"octets", kBytes}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) {
             return answer(ecrire_document_coffre(folder_of(a), a.text("nom"), a.bytes("octets"), s));
         }},
        {"importer_document",
         {{"source", kText}, {"sousDossier", kText}, {"nomCible", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) {
             // The source path is only vetted here, so a NUL or relative path stops the import
             // before importer_document runs. The error is wrapped in a Result<std::string> only
             // to reach an answer overload, and it comes out unchanged.
             auto source = path_argument(a.text("source"));
             if (!source) return answer(Result<std::string>(std::move(source).take_error()));
             return answer(importer_document(a.text("source"), folder_of(a), a.text("nomCible"), s));
         }},
        {"ouvrir_document", {{"sousDossier", kText}, {"nom", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) { return answer(ouvrir_document(folder_of(a), a.text("nom"), s)); }},
        {"corbeille_document", {{"sousDossier", kText}, {"nom", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) { return answer(corbeille_document(folder_of(a), a.text("nom"), s)); }},
        {"renommer_coffre", {{"ancien", kText}, {"nouveau", kText}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) {
             // Renaming names two vault folders, so racine is read on its own rather than through
             // folder_of.
             return answer(renommer_coffre(a.text("ancien"), a.text("nouveau"), a.optional_text("racine"), s));
         }},
        {"migrer_coffre_par_id",
         {{"id", kText}, {"cleCible", kText}, {"ancienLibelle", kOptional}, {"racine", kOptional}},
         [](const Arguments& a, Services& s) {
             return answer(migrer_coffre_par_id(a.text("id"), a.text("cleCible"), a.optional_text("ancienLibelle"),
                                                a.optional_text("racine"), s));
         }},
        {"retrouver_coffres", {},
         [](const Arguments&, Services& s) {
             // The explicit wrap selects the list overload of answer.
             return answer(Result<std::vector<std::string>>(retrouver_coffres(s)));
         }},
        {"elaguer_generations",
         {{"dossier", kText}, {"prefixe", kText}, {"garderRecentes", kCount}, {"garderJours", kCount}},
         [](const Arguments& a, Services&) {
             // Without a prefix every .zip of the folder, other case files' included, would be a
             // generation of this one.
             if (a.text("prefixe").empty())
                 return answer(Result<std::uint64_t>(
                     fail(invalid_argument_text("elaguer_generations", "prefixe", "expected a non-empty text"))));
             // The folder is checked only after the prefix, so a call with both wrong reports the
             // empty prefix. With garderRecentes 3 and garderJours 7, the policy passed on is {3,
             // 7}.
             auto folder = path_argument(a.text("dossier"));
             if (!folder) return answer(Result<std::uint64_t>(std::move(folder).take_error()));
             return answer(elaguer_generations(folder.value(), a.text("prefixe"),
                                               {a.count("garderRecentes"), a.count("garderJours")}));
         }},
        {"ecrire_fichier", {{"chemin", kText}, {"octets", kBytes}},
         [](const Arguments& a, Services&) {
             // The target is vetted as an absolute path before ecrire_atomique gets it, with the
             // bytes as given.
             auto target = path_argument(a.text("chemin"));
             if (!target) return answer(Result<void>(std::move(target).take_error()));
             return answer(ecrire_atomique(target.value(), a.bytes("octets")));
         }},
        {"ouvrir_lien", {{"url", kText}},
         [](const Arguments& a, Services& s) {
             // The link is vetted before the opener sees it; a refusal is answered as is, and
             // nothing is opened.
             if (auto allowed = check_link_target(a.text("url")); !allowed) return answer(std::move(allowed));
             return answer(s.open_with_default(a.text("url")));
         }},
        {"lire_espace_durable", {},
         [](const Arguments&, Services& s) { return answer(lire_espace_durable(s)); }},
        {"ecrire_espace_durable", {{"contenu", kText}},
         [](const Arguments& a, Services& s) { return answer(ecrire_espace_durable(s, a.text("contenu"))); }},
    });
    // Callers get a reference to the one static table, never a copy.
    return commands;
}

// Checked as the program starts, not at the first call.
[[maybe_unused]] const bool kTableChecked = (table(), true);

}  // namespace

// Every accessor returns the same static table, which was already built when kTableChecked was
// initialised.
const CommandTable<Services>& backend_commands() { return table(); }

std::span<const Command> command_table() { return table().rows(); }

// Answers null for an unknown name; the dispatch functions check for that before anything else.
const Command* find_command(std::string_view name) { return table().find(name); }

}  // namespace kermela::core

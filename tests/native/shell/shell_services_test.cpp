/*
 * Calls the shell services through shell_service_table().call with fake dialogs, window and user
 * folders, then checks what reaches the fakes, the values answered and the exact error texts. Each
 * fixture test gets a temporary root, named by process id and test name, holding home/docs and an
 * outside folder dehors, and TearDown removes it. The call helper builds a fresh ShellContext and
 * unwraps a JSON answer, so it suits only services that answer JSON. The print service answers
 * bytes, so it is called through the table directly.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>

#include "shell/shell_services.h"
#include "shell_fakes.h"

using namespace kermela::shell;
namespace json = boost::json;
namespace fs = std::filesystem;
using kermela::core::Result;
using kermela::core::UserFolder;

namespace {

// Only home and documents are known, every other folder is absent, and opening or trashing
// succeeds without doing anything.
struct FakeServices final : kermela::core::Services {
    fs::path home;
    std::optional<fs::path> documents;
    // Returns documents as set by a test, which may be nullopt or a folder that does not exist.
    std::optional<fs::path> user_folder(UserFolder w) const override {
        if (w == UserFolder::home) return home;
        if (w == UserFolder::documents) return documents;
        return std::nullopt;
    }
    Result<void> open_with_default(const std::string&) override { return {}; }
    Result<void> move_to_trash(const fs::path&) override { return {}; }
};

class ShellServices : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and test name keep concurrent runs and separate tests apart; remove_all first
        // clears anything an interrupted earlier run left behind.
        root = fs::temp_directory_path() / ("kermela-shell-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "home" / "docs");
        fs::create_directories(root / "dehors");
        services.home = root / "home";
    }
    void TearDown() override { fs::remove_all(root); }

    Result<json::value> call(std::string_view name, json::value args) {
        ShellContext context{dialogs, window, services};
        // nullptr means no raw bytes came with the call.
        auto r = shell_service_table().call(name, args.as_object(), nullptr, context);
        if (!r) return std::move(r).take_error();
        // std::get throws bad_variant_access if a service answers bytes instead of JSON.
        return std::get<json::value>(std::move(r).value());
    }

    fs::path root;
    FakeDialogs dialogs;
    FakeWindow window;
    FakeServices services;
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file as bytes, so the UTF-8 text is compared without any decoding.
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(ShellServices, WritesUtf8TextInsideTheHomeFolderAtAnyDepth) {
    auto target = root / "home" / "docs" / "lettre.txt";
    auto r = call("shell:ecrire_fichier_texte", {{"chemin", target.string()}, {"texte", "Madame, l’été…"}});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(read(target), "Madame, l’été…");
}

TEST_F(ShellServices, RefusesTextWritesOutsideTheHomeFolderAndWritesNothing) {
    // lien lies inside home by name but leads to dehors; the test expects it refused, so the path
    // is judged by where it resolves, not by how it is spelled.
    fs::create_directory_symlink(root / "dehors", root / "home" / "lien");
    const fs::path refused[] = {
        root / "dehors" / "x.txt",
        root / "home" / ".." / "dehors" / "x.txt",
        root / "home" / "lien" / "x.txt",  // a link inside home pointing out of it
        root / "home2.txt",                // a sibling whose name starts like home
        root / "home",                     // the folder itself
        "relatif.txt",
    };
    for (auto& p : refused) {
        auto r = call("shell:ecrire_fichier_texte", {{"chemin", p.string()}, {"texte", "x"}});
        ASSERT_FALSE(r) << p;
        EXPECT_EQ(r.error(), "Écriture refusée : le chemin doit se trouver dans le dossier personnel.") << p;
    }
    // Refusal comes before any write: dehors stays empty and no home2.txt appears.
    EXPECT_TRUE(fs::is_empty(root / "dehors"));
    EXPECT_FALSE(fs::exists(root / "home2.txt"));
}

TEST_F(ShellServices, ArgumentErrorsNameTheServiceAndTheArgument) {
    struct Case {
        const char* service;
        json::value args;
        const char* expected;
    } cases[] = {
        {"shell:ecrire_fichier_texte", {{"chemin", 3}, {"texte", "x"}},
         "invalid argument 'chemin' for command 'shell:ecrire_fichier_texte': expected a text, got a number"},
        {"shell:ecrire_fichier_texte", {{"chemin", "/x"}},
         "invalid argument 'texte' for command 'shell:ecrire_fichier_texte': expected a text, got nothing"},
        {"shell:boite_message", {{"texte", "t"}, {"boutons", {"a", "b", "c", "d"}}},
         "invalid argument 'boutons' for command 'shell:boite_message': expected a list of at most 3 texts or null, got an array"},
        {"shell:boite_message", {{"texte", "t"}, {"boutons", {"a", 2}}},
         "invalid argument 'boutons' for command 'shell:boite_message': expected a list of at most 3 texts or null, got an array"},
        {"shell:boite_message", {{"texte", "t"}, {"genre", "question"}},
         "invalid argument 'genre' for command 'shell:boite_message': expected info, warning or error, got \"question\""},
        {"shell:choisir_fichiers", {{"filtres", {{{"nom", "JSON"}}}}},
         "invalid argument 'filtres' for command 'shell:choisir_fichiers': expected a list of { nom: text, extensions: list of texts } or null, got an array"},
        {"shell:choisir_fichiers", {{"filtres", {{{"nom", "JSON"}, {"extensions", {"json", 1}}}}}},
         "invalid argument 'filtres' for command 'shell:choisir_fichiers': expected a list of { nom: text, extensions: list of texts } or null, got an array"},
        {"shell:choisir_enregistrement", {{"filtres", "json"}},
         "invalid argument 'filtres' for command 'shell:choisir_enregistrement': expected a list of { nom: text, extensions: list of texts } or null, got a text"},
        {"shell:choisir_fichiers", {{"multiple", "oui"}},
         "invalid argument 'multiple' for command 'shell:choisir_fichiers': expected a boolean or null, got a text"},
        {"shell:intercepter_fermeture", {{"actif", 1}},
         "invalid argument 'actif' for command 'shell:intercepter_fermeture': expected a boolean or null, got a number"},
        {"shell:inconnu", json::object{}, "unknown command 'shell:inconnu'"},
    };
    // For boutons and filtres the text says "got an array" whether the list is too long or holds a
    // wrong element, so it names the expected shape, not the bad item.
    for (auto& c : cases) {
        auto r = call(c.service, c.args);
        ASSERT_FALSE(r) << c.service;
        EXPECT_EQ(r.error(), c.expected);
    }
    // Arguments are checked before the handler runs: no failed case opened a dialog.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(ShellServices, MessageBoxGetsKindTitleAndButtonsAndAnswersTheIndex) {
    dialogs.message_answer = 2;
    auto r = call("shell:boite_message",
                  {{"texte", "Enregistrer ?"}, {"genre", "warning"}, {"boutons", {"Oui", "Non", "Annuler"}}});
    ASSERT_TRUE(r) << r.error();
    // The answer is the dialog's button index as given, here 2 for Annuler.
    EXPECT_EQ(r.value(), 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Kermela");  // the brand word unless a title is given
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::warning);
    EXPECT_EQ(dialogs.messages[0].buttons, (std::vector<std::string>{"Oui", "Non", "Annuler"}));
}

TEST_F(ShellServices, FileDialogPassesItsOptionsAndAnswersPathsOrNull) {
    auto r = call("shell:choisir_fichiers", {{"dossier", false}, {"multiple", true}, {"titre", "Importer"},
                                             {"filtres", {{{"nom", "Sauvegardes"}, {"extensions", {"zip", "json"}}}}},
                                             {"cheminParDefaut", "/h"}});
    ASSERT_TRUE(r);
    // files_answer is unset, so the dialog gives no files and the service answers JSON null.
    EXPECT_TRUE(r.value().is_null());
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_TRUE(dialogs.opened[0].multiple);
    EXPECT_EQ(dialogs.opened[0].filters[0].extensions, (std::vector<std::string>{"zip", "json"}));
    dialogs.files_answer = std::vector<std::string>{"/h/a.zip", "/h/b.json"};
    r = call("shell:choisir_fichiers", json::object{});
    // Once set, the chosen paths come back as a JSON array in the dialog's order.
    EXPECT_EQ(r.value(), (json::array{"/h/a.zip", "/h/b.json"}));
}

TEST_F(ShellServices, FileDialogsOpenInTheDocumentsFolderNeverTheWorkingFolder) {
    const auto docs = root / "home" / "docs";
    services.documents = docs;
    ASSERT_TRUE(call("shell:choisir_enregistrement",
                     {{"titre", "Exporter les dossiers"}, {"cheminParDefaut", "kermela-2-dossiers.json"},
                      {"filtres", {{{"nom", "Portefeuille"}, {"extensions", {"json"}}}}}}));
    ASSERT_TRUE(call("shell:choisir_enregistrement", {{"cheminParDefaut", (root / "dehors" / "x.json").string()}}));
    ASSERT_TRUE(call("shell:choisir_fichiers", json::object{}));
    ASSERT_EQ(dialogs.saved.size(), 2u);
    EXPECT_EQ(dialogs.saved[0].title, "Exporter les dossiers");
    // A bare file name is placed inside the documents folder.
    EXPECT_EQ(dialogs.saved[0].default_path, (docs / "kermela-2-dossiers.json").string());
    EXPECT_EQ(dialogs.saved[0].filters[0].extensions, (std::vector<std::string>{"json"}));
    EXPECT_EQ(dialogs.saved[1].default_path, (root / "dehors" / "x.json").string());  // a full path is kept
    ASSERT_EQ(dialogs.opened.size(), 1u);
    // With no default path, the open dialog starts in documents itself.
    EXPECT_EQ(dialogs.opened[0].default_path, docs.string());
}

TEST_F(ShellServices, FileDialogsFallBackToHomeWhenThereIsNoDocumentsFolder) {
    struct Case {
        std::optional<fs::path> documents;
        std::string given;
        fs::path expected;
    };
    const Case cases[] = {
        {std::nullopt, "a.json", root / "home" / "a.json"},
        {root / "home" / "Documents-absent", "a.json", root / "home" / "a.json"},
        {std::nullopt, "", root / "home"},
        {root / "home" / "docs", "sous/a.json", root / "home" / "docs" / "sous" / "a.json"},
    };
    // A documents folder that is set but missing on disk falls back to home like an unset one. An
    // empty name gives the start folder itself, and a relative path with folders is joined under
    // documents.
    for (const Case& c : cases) {
        services.documents = c.documents;
        EXPECT_EQ(dialog_start_path(c.given, services), c.expected.string()) << c.given;
    }
}

TEST_F(ShellServices, InterfaceLanguageTakesALanguageTagAndRefusesAnythingElse) {
    // Accepted: a two-letter language with an optional region of two letters, four letters or
    // three digits.
    for (const char* code : {"fr", "de", "pt-BR", "zh-Hant", "es-419"}) {
        auto r = call("shell:langue_interface", {{"code", code}});
        EXPECT_TRUE(r) << code;
    }
    EXPECT_EQ(window.languages, (std::vector<std::string>{"fr", "de", "pt-BR", "zh-Hant", "es-419"}));
    // Refused: empty, one letter, non-ASCII, an underscore, stray or doubled hyphens, a one-letter
    // subtag, a leading digit, and quality or list syntax.
    for (const char* code : {"", "f", "français", "fr_FR", "fr-", "-fr", "fr--BR", "fr-B", "1a", "fr;q=1", "fr,en"}) {
        auto r = call("shell:langue_interface", {{"code", code}});
        ASSERT_FALSE(r) << code;
        // Only the service and argument names are checked, not the whole text.
        EXPECT_NE(r.error().find("shell:langue_interface"), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("code"), std::string::npos) << r.error();
    }
    // Still 5: no refused code reached the window.
    EXPECT_EQ(window.languages.size(), 5u);
}

TEST_F(ShellServices, CloseInterceptionDestroyAndQueries) {
    ASSERT_TRUE(call("shell:intercepter_fermeture", {{"actif", true}}));
    EXPECT_TRUE(window.intercepted);
    ASSERT_TRUE(call("shell:intercepter_fermeture", {{"actif", false}}));
    EXPECT_FALSE(window.intercepted);
    ASSERT_TRUE(call("shell:detruire_fenetre", json::object{}));
    EXPECT_EQ(window.destroyed, 1);
    // Name and version are fixed values from the service, not from the fakes.
    EXPECT_EQ(call("shell:infos_application", json::object{}).value(),
              (json::value{{"nom", "Kermela"}, {"version", "0.11.0"}}));
    // The state is FakeWindow's fixed one, turned into JSON with the service's own key names.
    auto s = call("shell:etat_fenetre", json::object{}).value();
    EXPECT_EQ(s.at("largeur"), 1280);
    EXPECT_EQ(s.at("focus"), true);
}

TEST_F(ShellServices, AbsentAndNullOptionalArgumentsTakeTheServicesDefaults) {
    // Closing is intercepted unless the page says otherwise.
    ASSERT_TRUE(call("shell:intercepter_fermeture", json::object{}));
    EXPECT_TRUE(window.intercepted);
    ASSERT_TRUE(call("shell:intercepter_fermeture", {{"actif", false}}));
    // null counts as absent: after actif false, actif null turns interception back on, which is
    // the default.
    ASSERT_TRUE(call("shell:intercepter_fermeture", {{"actif", nullptr}}));
    EXPECT_TRUE(window.intercepted);

    ASSERT_TRUE(call("shell:choisir_fichiers", {{"dossier", nullptr}, {"multiple", nullptr}, {"titre", nullptr},
                                                {"filtres", nullptr}, {"cheminParDefaut", nullptr}}));
    ASSERT_EQ(dialogs.opened.size(), 1u);
    // Every null option takes its default: no folder choice, single selection, empty title, no
    // filters.
    EXPECT_FALSE(dialogs.opened[0].folder);
    EXPECT_FALSE(dialogs.opened[0].multiple);
    EXPECT_EQ(dialogs.opened[0].title, "");
    EXPECT_TRUE(dialogs.opened[0].filters.empty());

    ASSERT_TRUE(call("shell:boite_message", {{"texte", "t"}, {"titre", nullptr}, {"genre", nullptr}, {"boutons", nullptr}}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // With genre null the box is info and has no buttons.
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::info);
    EXPECT_TRUE(dialogs.messages[0].buttons.empty());
}

TEST_F(ShellServices, AnExceptionInsideAServiceComesBackAsAnError) {
    dialogs.message_throws = true;
    auto r = call("shell:boite_message", {{"texte", "t"}});
    ASSERT_FALSE(r);
    // A thrown exception's message comes back as an error prefixed with the service name.
    EXPECT_EQ(r.error(), "shell:boite_message: no display");
}

TEST_F(ShellServices, RawBytesAreRefusedLikeAnyCommandThatTakesNone) {
    const std::vector<std::uint8_t> bytes = {1, 2};
    const std::span<const std::uint8_t> raw(bytes);
    ShellContext context{dialogs, window, services};
    // Raw bytes are refused before the handler runs, so no file is created.
    auto r = shell_service_table().call("shell:ecrire_fichier_texte",
                                        json::object{{"chemin", (root / "home" / "a.txt").string()}, {"texte", "x"}},
                                        &raw, context);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "invalid argument 'octets' for command 'shell:ecrire_fichier_texte': this command takes no bytes");
    EXPECT_FALSE(fs::exists(root / "home" / "a.txt"));
}

TEST(ShellServiceTable, NamesAreKeptApartFromTheBackendCommands) {
    // Handlers that only answer null; the name checks below never call them.
    const ShellService::Handler handler = [](const kermela::core::Arguments&, ShellContext&) -> Result<kermela::core::Answer> {
        return kermela::core::Answer{json::value(nullptr)};
    };
    const kermela::core::Handler command = [](const kermela::core::Arguments&, kermela::core::Services&)
        -> Result<kermela::core::Answer> { return kermela::core::Answer{json::value(nullptr)}; };
    // Both directions are checked: every service must start with shell:, and no backend command
    // may take that prefix.
    EXPECT_TRUE(validate_service_names(shell_service_table().rows(), kermela::core::command_table()));

    // 'boite' lacks the prefix even though the first service has it.
    const std::vector<ShellService> unprefixed = {{"shell:a", {}, handler}, {"boite", {}, handler}};
    auto r = validate_service_names(unprefixed, kermela::core::command_table());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "service 'boite' does not start with 'shell:'");

    // A backend command named with the services' prefix is refused, even though the service table
    // itself is valid.
    const std::vector<kermela::core::Command> prefixed = {{"ouvrir_lien", {}, command}, {"shell:lien", {}, command}};
    r = validate_service_names(shell_service_table().rows(), prefixed);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "command 'shell:lien' takes the services' prefix 'shell:'");
}

// The printout service answers the window's PDF as raw bytes (never as JSON), hands the window
// the document only when one is given, and passes a failed print on as its error text.
TEST(ShellPrintService, AnswersThePdfBytesOfThePageOrOfTheGivenDocument) {
    FakeDialogs dialogs;
    FakeWindow window;
    FakeServices services;
    ShellContext context{dialogs, window, services};
    auto call = [&](json::value args) {
        return shell_service_table().call("shell:imprimer_pdf", args.as_object(), nullptr, context);
    };

    auto page = call(json::object{});
    ASSERT_TRUE(page) << page.error();
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(page.value()));
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(page.value()), (std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '-'}));
    ASSERT_TRUE(call({{"balisage", "<!doctype html><p>Carte</p>"}}));
    ASSERT_EQ(window.printed.size(), 2u);
    // With no balisage the window gets nullopt, meaning the page itself is printed.
    EXPECT_FALSE(window.printed[0].has_value());
    EXPECT_EQ(window.printed[1], std::optional<std::string>("<!doctype html><p>Carte</p>"));

    window.print_error = "the printer wrote no PDF";
    auto failed = call(json::object{});
    ASSERT_FALSE(failed);
    // The window's failure text comes back as it is, with no service-name prefix, unlike a thrown
    // exception.
    EXPECT_EQ(failed.error(), "the printer wrote no PDF");
    // A balisage of the wrong type is refused with the usual argument-error text.
    EXPECT_EQ(call({{"balisage", 3}}).error(),
              "invalid argument 'balisage' for command 'shell:imprimer_pdf': expected a text or null, got a number");
}

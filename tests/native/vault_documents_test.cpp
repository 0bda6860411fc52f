// Listing, reading, writing, importing, opening and trashing documents of a case-file folder.
#include <sys/stat.h>

#include "core/vault_naming.h"
#include "test_support.h"

namespace kermela::test {
namespace {

namespace json = boost::json;

class Documents : public CommandTest {
protected:
    const std::string key = "Dupont Jean__d_1";
    fs::path folder() const { return home.default_vault() / key; }
    std::string with(std::string_view more = "") const {
        return R"({"sousDossier":)" + json_quote(key) + std::string(more) + "}";
    }
    std::string named(std::string_view nom) const { return with(R"(,"nom":)" + json_quote(nom)); }
    json::value import(const fs::path& source, std::string_view target_name) {
        return ok("importer_document", with(R"(,"source":)" + json_quote(source.string()) + R"(,"nomCible":)" +
                                            json_quote(target_name)));
    }
};

TEST_F(Documents, WriteThenReadAndList) {
    ok("ecrire_document_coffre", with(R"(,"nom":"releve.pdf","octets":[37,80,68,70,0,255])"));
    EXPECT_EQ(ok("lire_document_coffre", named("releve.pdf")), json::parse("[37,80,68,70,0,255]"));
    EXPECT_EQ(ok("lister_documents_coffre", with()), json::parse(R"(["releve.pdf"])"));
    // The folder got its marker, the root its read-me.
    EXPECT_TRUE(fs::is_regular_file(folder() / ".coffre-dossier.json"));
    EXPECT_EQ(read_file(home.default_vault() / core::kReadMeName), core::read_me_text());
}

TEST_F(Documents, WritingOverADocumentReplacesIt) {
    ok("ecrire_document_coffre", with(R"(,"nom":"a.txt","octets":[49,50,51,52])"));
    ok("ecrire_document_coffre", with(R"(,"nom":"a.txt","octets":[57])"));
    EXPECT_EQ(read_file(folder() / "a.txt"), "9");
    EXPECT_EQ(ok("lister_documents_coffre", with()), json::parse(R"(["a.txt"])"));
}

TEST_F(Documents, ListingShowsOnlyVisibleRegularFiles) {
    write_file(folder() / "b.pdf", "");
    write_file(folder() / ".coffre-dossier.json", "{}");
    write_file(folder() / ".DS_Store", "");
    write_file(folder() / "sous-dossier" / "c.pdf", "");
    write_file(folder() / "caf\xE9.txt", "");   // not valid UTF-8: cannot be named to the page
    fs::create_symlink(folder() / "b.pdf", folder() / "lien.pdf");
    const auto listed = ok("lister_documents_coffre", with()).as_array();
    std::set<std::string> names;
    for (const auto& n : listed) names.insert(std::string(n.as_string()));
    EXPECT_EQ(names, (std::set<std::string>{"b.pdf", "lien.pdf"}));
}

TEST_F(Documents, ListingANeverUsedFolderIsEmptyAndCreatesNothing) {
    EXPECT_EQ(ok("lister_documents_coffre", with()), json::array());
    EXPECT_FALSE(fs::exists(home.documents()));
}

TEST_F(Documents, ReadingAMissingDocumentFails) {
    EXPECT_EQ(error("lire_document_coffre", named("absent.pdf")), "No such file or directory");
}

TEST_F(Documents, OnlyOrdinaryFilesAreRead) {
    fs::create_directories(folder() / "sous-dossier");
    EXPECT_EQ(error("lire_document_coffre", named("sous-dossier")), "Is a directory");
    // A named pipe would block a plain read until some writer came.
    ASSERT_EQ(::mkfifo((folder() / "tube").c_str(), 0600), 0);
    EXPECT_EQ(error("lire_document_coffre", named("tube")), "Invalid argument");
}

TEST_F(Documents, NamesNeverLeaveTheFolder) {
    write_file(home.default_vault() / "secret.txt", "outside");
    write_file(home.root() / "etc" / "passwd", "outside");
    const std::string traversal[] = {"../secret.txt", "../../../../etc/passwd", "/etc/passwd",
                                     std::string("a\0/../../x", 10), "..", ".", ". ..", " . . ../x"};
    for (const std::string& nom : traversal) {
        ok("ecrire_document_coffre", with(R"(,"nom":)" + json_quote(nom) + R"(,"octets":[120])"));
        EXPECT_EQ(ok("lire_document_coffre", named(nom)), json::parse("[120]")) << nom;
        ok("corbeille_document", named(nom));
    }
    EXPECT_EQ(read_file(home.default_vault() / "secret.txt"), "outside");
    EXPECT_EQ(read_file(home.root() / "etc" / "passwd"), "outside");
    for (const fs::path& p : services.trashed) EXPECT_EQ(p.parent_path(), folder()) << p;
    // A key cannot climb out of the root either.
    ok("ecrire_document_coffre", R"({"sousDossier":"../..","nom":"x","octets":[1]})");
    EXPECT_TRUE(fs::exists(home.default_vault() / "_.." / "x"));
    ok("ecrire_document_coffre", R"({"sousDossier":". ..","nom":"y","octets":[1]})");
    EXPECT_TRUE(fs::exists(home.default_vault() / "document" / "y"));
    EXPECT_FALSE(fs::exists(home.documents() / "orvane" / "y"));
}

TEST_F(Documents, ImportChoosesAFreeName) {
    const fs::path source = home.root() / "picked" / "releve.pdf";
    write_file(source, "PDF");
    EXPECT_EQ(import(source, "releve.pdf"), json::value("releve.pdf"));
    EXPECT_EQ(import(source, "releve.pdf"), json::value("releve_1.pdf"));
    EXPECT_EQ(import(source, "releve.pdf"), json::value("releve_2.pdf"));
    EXPECT_EQ(import(source, "a/b.pdf"), json::value("a_b.pdf"));
    EXPECT_EQ(import(source, "  "), json::value("document"));
    EXPECT_EQ(import(source, ""), json::value("document_1"));
    EXPECT_EQ(import(source, "notes"), json::value("notes"));
    EXPECT_EQ(import(source, "notes"), json::value("notes_1"));
    EXPECT_EQ(read_file(folder() / "releve_2.pdf"), "PDF");
    EXPECT_EQ(read_file(source), "PDF") << "the source is left as it was";
}

TEST_F(Documents, AFailedImportKeepsTheFolderAndMarker) {
    EXPECT_EQ(error("importer_document", with(R"(,"source":"/nonexistent/x.pdf","nomCible":"x.pdf")")),
              "No such file or directory");
    EXPECT_TRUE(fs::is_regular_file(folder() / ".coffre-dossier.json"));
    EXPECT_FALSE(fs::exists(folder() / "x.pdf"));
}

TEST_F(Documents, OpeningHandsTheAbsolutePathToTheOpener) {
    write_file(folder() / "a.pdf", "A");
    ok("ouvrir_document", named("a.pdf"));
    ok("ouvrir_coffre", with());
    ASSERT_EQ(services.opened.size(), 2u);
    EXPECT_EQ(services.opened[0], (folder() / "a.pdf").string());
    EXPECT_EQ(services.opened[1], folder().string());

    services.open_failure = "No application is registered as handling this file";
    EXPECT_EQ(error("ouvrir_document", named("a.pdf")), "No application is registered as handling this file");
}

TEST_F(Documents, OpeningAFolderCreatesItWithMarkerAndReadMe) {
    const fs::path root = home.root() / "Mon coffre";
    ok("ouvrir_coffre", with(R"(,"racine":)" + json_quote(root.string())));
    EXPECT_TRUE(fs::is_regular_file(root / key / ".coffre-dossier.json"));
    EXPECT_TRUE(fs::is_regular_file(root / core::kReadMeName));
    // The root itself opens without a marker in it.
    ok("ouvrir_coffre", R"({"sousDossier":"","racine":)" + json_quote(root.string()) + "}");
    EXPECT_FALSE(fs::exists(root / ".coffre-dossier.json"));
    EXPECT_EQ(services.opened.back(), root.string());
}

TEST_F(Documents, OpeningAPathThatIsNotUtf8IsRefused) {
    ::setenv("XDG_DOCUMENTS_DIR", (home.home().string() + "/caf\xE9").c_str(), 1);
    EXPECT_EQ(error("ouvrir_document", named("a.pdf")), "chemin invalide");
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(Documents, TrashingTwiceSucceedsAndTheSecondDoesNothing) {
    write_file(folder() / "a.pdf", "A");
    ok("corbeille_document", named("a.pdf"));
    ok("corbeille_document", named("a.pdf"));
    EXPECT_EQ(services.trashed, std::vector<fs::path>{folder() / "a.pdf"});
    EXPECT_FALSE(fs::exists(folder() / "a.pdf"));
}

TEST_F(Documents, AFolderThatCannotBeCreatedStopsBeforeAnyDocument) {
    write_file(home.default_vault() / key, "a file where the folder should be");
    EXPECT_EQ(error("ecrire_document_coffre", with(R"(,"nom":"a","octets":[1])")), "Not a directory");
    EXPECT_EQ(read_file(home.default_vault() / key), "a file where the folder should be");
}

}  // namespace
}  // namespace kermela::test

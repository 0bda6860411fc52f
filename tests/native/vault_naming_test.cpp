// Vault root resolution, safe segments, stem and extension, and the root's read-me file.
#include "core/vault_naming.h"
#include "test_support.h"

namespace kermela::test {
namespace {

// One input segment and the exact name assainir_segment must return for it.
struct SegmentCase {
    std::string in;
    std::string out;
};

TEST(AssainirSegment, KeepsNamesInsideTheirFolder) {
    // The cases show the rules. "/", ":", "\" and NUL each become "_". A leading run mixing dots
    // and white space (Unicode spaces included) is removed, as is trailing white space. An empty
    // result becomes "document". For example, "../../etc" gives "_.._etc", which can no longer
    // leave the folder.
    const SegmentCase cases[] = {
        {"Dupont Jean__d_lx3k9", "Dupont Jean__d_lx3k9"},
        {"A/B:C\\D", "A_B_C_D"},
        {" ..Notes ", "Notes"},
        {"...", "document"},
        {"", "document"},
        {"   ", "document"},
        {"../../etc", "_.._etc"},
        {"/etc/passwd", "_etc_passwd"},
        {"..", "document"},
        {".cache", "cache"},
        {". \u00a0.x", "x"},                          // a no-break space is white space too
        {". ..", "document"},                         // dots behind a space never make ".."
        {". . .. x", "x"},
        {std::string("a\0b", 3), "a_b"},
        {"Zo\u00e9 \U0001F600.pdf", "Zo\u00e9 \U0001F600.pdf"},
        {"\u2003r\u00e9sum\u00e9\u3000", "r\u00e9sum\u00e9"},  // em space, ideographic space
    };
    for (const auto& c : cases) EXPECT_EQ(core::assainir_segment(c.in), c.out) << c.in;
}

// A dot at position 0 or at the very end yields no extension, and the whole name becomes the stem,
// e.g. ".profil" and "facture.".
TEST(SeparerExtension, SplitsAtTheLastDotOnly) {
    struct Case { const char* name; const char* stem; const char* extension; };
    const Case cases[] = {
        {"releve.pdf", "releve", "pdf"},   {"scan.2024.01.jpg", "scan.2024.01", "jpg"},
        {".profil", ".profil", ""},        {"facture.", "facture.", ""},
        {"document", "document", ""},      {"a.b", "a", "b"},
    };
    for (const auto& c : cases) {
        const auto parts = core::separer_extension(c.name);
        EXPECT_EQ(parts.stem, c.stem) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

class VaultLocation : public CommandTest {};

TEST_F(VaultLocation, ChoosesTheRootAndTheCaseFileFolder) {
    const std::string dv = home.default_vault().string();
    struct Case { std::string args; std::string path; };
    // A blank sousDossier yields the root itself. A blank racine falls back to the default vault.
    // A racine is trimmed. The segment is always sanitized under whichever root was chosen.
    const Case cases[] = {
        {R"({"sousDossier":"Dupont Jean__d_lx3k9"})", dv + "/Dupont Jean__d_lx3k9"},
        {R"({"sousDossier":" "})", dv},
        {R"({"sousDossier":"","racine":"   "})", dv},
        {R"({"sousDossier":"x","racine":"  /srv/coffre  "})", "/srv/coffre/x"},
        {R"({"sousDossier":"../../etc","racine":"/srv/coffre"})", "/srv/coffre/_.._etc"},
    };
    for (const auto& c : cases) EXPECT_EQ(ok("chemin_coffre", c.args), boost::json::value(c.path)) << c.args;
    // chemin_coffre only computes the path, so the documents folder must still be absent.
    EXPECT_FALSE(fs::exists(home.documents())) << "chemin_coffre creates nothing";
}

TEST_F(VaultLocation, DocumentsFolderComesFromUserDirsThenTheFallback) {
    // XDG_DOCUMENTS_DIR from user-dirs.dirs is read with $HOME expanded, and the default vault is
    // that folder plus "orvane/documents".
    write_file(home.config() / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
    EXPECT_EQ(ok("chemin_coffre", R"({"sousDossier":""})"),
              boost::json::value((home.home() / "Mes documents/orvane/documents").string()));
}

TEST_F(VaultLocation, WithoutADocumentsFolderTheDefaultRootIsUnknownPath) {
    // With the documents folder unknown, only the default root fails; an explicit racine still
    // works.
    services.unknown[core::UserFolder::documents] = true;
    EXPECT_EQ(error("chemin_coffre", R"({"sousDossier":"a"})"), "unknown path");
    // A chosen root does not need the documents folder.
    EXPECT_EQ(ok("chemin_coffre", R"({"sousDossier":"a","racine":"/v"})"), boost::json::value("/v/a"));
}

TEST_F(VaultLocation, InvalidBytesInThePathAreReplaced) {
    EXPECT_EQ(ok("chemin_coffre", R"({"sousDossier":"","racine":"/v"})"), boost::json::value("/v"));
    // A racine can only arrive as JSON text (valid UTF-8); the documents folder can hold any byte.
    ::setenv("XDG_DOCUMENTS_DIR", (home.home().string() + "/caf\xE9").c_str(), 1);
    EXPECT_EQ(ok("chemin_coffre", R"({"sousDossier":""})"),
              boost::json::value(home.home().string() + "/caf\uFFFD/orvane/documents"));
}

TEST(ReadMe, IsExactlyTheFourHundredTwentyFiveBytesWithCrLf) {
    const std::string_view text = core::read_me_text();
    EXPECT_EQ(text.size(), 425u);
    EXPECT_EQ(text.substr(0, 25), "Ce dossier contient les D");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t lines = 0;
    // Each search restarts two bytes past the previous "\r\n", counting the line ends without
    // overlap.
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 7u);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "no bare line feed";
    EXPECT_NE(text.find("utilisez \u00ab Retrouver mes dossiers \u00bb dans l'application.\r\n"), std::string_view::npos);
}

TEST_F(VaultLocation, ReadMeIsPlacedOnceAndNeverRewritten) {
    const fs::path root = home.root() / "vault";
    const fs::path readme = root / "\u26A0 IMPORTANT - ne pas supprimer.txt";
    const std::string racine = json_quote(root.string());
    // The first write into a chosen racine places the read-me there. The second write must find it
    // and leave the user's edit alone.
    ok("ecrire_document_coffre", R"({"sousDossier":"A__d_1","nom":"a.txt","octets":[65],"racine":)" + racine + "}");
    EXPECT_EQ(read_file(readme), core::read_me_text());
    write_file(readme, "changed by the user");
    ok("ecrire_document_coffre", R"({"sousDossier":"A__d_1","nom":"b.txt","octets":[66],"racine":)" + racine + "}");
    EXPECT_EQ(read_file(readme), "changed by the user");
}

}  // namespace
}  // namespace kermela::test

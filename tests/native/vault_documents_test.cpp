// Listing, reading, writing, importing, opening and trashing documents of a case-file folder.
#include <sys/stat.h>

#include <fstream>

#include "core/atomic_write.h"
#include "core/vault_naming.h"
#include "scoped_mount.h"
#include "test_support.h"

namespace kermela::test {
namespace {

namespace json = boost::json;

// Fixture for commands on one case-file folder under the default vault. Its helpers build the
// argument object around that folder's key, so each test adds only its own fields.
class Documents : public CommandTest {
protected:
    // The key names the folder under the vault root, and every request sends it as sousDossier.
    const std::string key = "Dupont Jean__d_1";
    fs::path folder() const { return home.default_vault() / key; }
    std::string with(std::string_view more = "") const {
        // more must start with a comma. For example, with(R"(,"nom":"a")") yields
        // {"sousDossier":"Dupont Jean__d_1","nom":"a"}.
        return R"({"sousDossier":)" + json_quote(key) + std::string(more) + "}";
    }
    std::string named(std::string_view nom) const { return with(R"(,"nom":)" + json_quote(nom)); }
    // Returns the name the command reports. It can differ from target_name when that name is taken
    // or cannot be used.
    json::value import(const fs::path& source, std::string_view target_name) {
        return ok("importer_document", with(R"(,"source":)" + json_quote(source.string()) + R"(,"nomCible":)" +
                                            json_quote(target_name)));
    }
};

TEST_F(Documents, WriteThenReadAndList) {
    // Bytes travel as a JSON array of numbers. The list includes 0 and 255, so values at both ends
    // of the range must survive the round trip.
    ok("ecrire_document_coffre", with(R"(,"nom":"releve.pdf","octets":[37,80,68,70,0,255])"));
    EXPECT_EQ(ok("lire_document_coffre", named("releve.pdf")), json::parse("[37,80,68,70,0,255]"));
    EXPECT_EQ(ok("lister_documents_coffre", with()), json::parse(R"(["releve.pdf"])"));
    // The folder got its marker, the root its read-me.
    EXPECT_TRUE(fs::is_regular_file(folder() / ".coffre-dossier.json"));
    // The read-me is placed at the vault root, one level above the folder that was written.
    EXPECT_EQ(read_file(home.default_vault() / core::kReadMeName), core::read_me_text());
}

TEST_F(Documents, WritingOverADocumentReplacesIt) {
    ok("ecrire_document_coffre", with(R"(,"nom":"a.txt","octets":[49,50,51,52])"));
    ok("ecrire_document_coffre", with(R"(,"nom":"a.txt","octets":[57])"));
    // Four bytes followed by one byte leaves exactly "9", so the second write replaces the file
    // instead of writing over its start.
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
    // The listing keeps the link to a regular file. It drops the marker, the dotfile, the
    // subfolder and the name that is not UTF-8.
    const auto listed = ok("lister_documents_coffre", with()).as_array();
    std::set<std::string> names;
    for (const auto& n : listed) names.insert(std::string(n.as_string()));
    EXPECT_EQ(names, (std::set<std::string>{"b.pdf", "lien.pdf"}));
}

// What a write killed between writing and renaming leaves behind is no document: the panel,
// its counts and the full export all take their names from the listing.
TEST_F(Documents, LeftoversOfInterruptedWritesAreNeverListedAndGoWithTheNextWrite) {
    write_file(folder() / "releve.pdf", "old");
    write_file(folder() / "releve.pdf.ecriture-tmp", "half of the n");
    // This leftover is read-only, yet the write of releve.pdf below must still succeed and leave
    // no leftover. That write therefore cannot depend on opening this file for writing.
    fs::permissions(folder() / "releve.pdf.ecriture-tmp", fs::perms::owner_read);
    // facture.pdf has a leftover but no finished document, so it must not show in the first
    // listing.
    write_file(folder() / "facture.pdf.ecriture-tmp", "a first write that never finished");
    write_file(folder() / "scan.pdf.ecriture-tmp", "an import that never finished");
    // Names that only look like it are the person's own documents.
    for (const char* own : {"rapport.ecriture-tmp.pdf", "notes.ECRITURE-TMP", "brouillon.ecriture-tmp~"})
        write_file(folder() / own, "mine");
    // The listing goes into a set so the checks ignore the order of names.
    const auto listed_names = [&] {
        const json::value listed = ok("lister_documents_coffre", with());
        std::set<std::string> names;
        for (const auto& n : listed.as_array()) names.insert(std::string(n.as_string()));
        return names;
    };
    EXPECT_EQ(listed_names(), (std::set<std::string>{"releve.pdf", "rapport.ecriture-tmp.pdf", "notes.ECRITURE-TMP",
                                                     "brouillon.ecriture-tmp~"}));

    // Writing or importing a target whose leftover is there replaces it; the import keeps the
    // name it asked for, since the leftover is no document.
    ok("ecrire_document_coffre", with(R"(,"nom":"releve.pdf","octets":[110,101,119])"));
    // This write creates facture.pdf where only its leftover existed.
    ok("ecrire_document_coffre", with(R"(,"nom":"facture.pdf","octets":[70])"));
    const fs::path source = home.root() / "picked" / "scan.pdf";
    write_file(source, "SCAN");
    // The import gets scan.pdf and not scan_1.pdf, because the leftover does not count as a taken
    // name.
    EXPECT_EQ(import(source, "scan.pdf"), json::value("scan.pdf"));
    EXPECT_EQ(read_file(folder() / "releve.pdf"), "new");
    EXPECT_EQ(read_file(folder() / "facture.pdf"), "F");
    EXPECT_EQ(read_file(folder() / "scan.pdf"), "SCAN");
    EXPECT_EQ(listed_names(), (std::set<std::string>{"releve.pdf", "facture.pdf", "scan.pdf",
                                                     "rapport.ecriture-tmp.pdf", "notes.ECRITURE-TMP",
                                                     "brouillon.ecriture-tmp~"}));
    // Only names ending exactly in the lowercase .ecriture-tmp count as leftovers. The look-alike
    // names above end differently.
    for (const auto& name : sorted_names(folder())) EXPECT_FALSE(name.ends_with(".ecriture-tmp")) << name;
}

TEST_F(Documents, ListingANeverUsedFolderIsEmptyAndCreatesNothing) {
    EXPECT_EQ(ok("lister_documents_coffre", with()), json::array());
    // Listing creates neither the vault nor the Documents folder above it.
    EXPECT_FALSE(fs::exists(home.documents()));
}

TEST_F(Documents, ReadingAMissingDocumentFails) {
    // Error texts are the system's message for the failing call. error() also checks that the text
    // entry point gives the same words.
    EXPECT_EQ(error("lire_document_coffre", named("absent.pdf")), "No such file or directory");
}

TEST_F(Documents, OnlyOrdinaryFilesAreRead) {
    fs::create_directories(folder() / "sous-dossier");
    EXPECT_EQ(error("lire_document_coffre", named("sous-dossier")), "Is a directory");
    // A named pipe would block a plain read until some writer came.
    ASSERT_EQ(::mkfifo((folder() / "tube").c_str(), 0600), 0);
    // A named pipe is refused with Invalid argument, not read.
    EXPECT_EQ(error("lire_document_coffre", named("tube")), "Invalid argument");
}

TEST_F(Documents, NamesNeverLeaveTheFolder) {
    write_file(home.default_vault() / "secret.txt", "outside");
    write_file(home.root() / "etc" / "passwd", "outside");
    // The fourth name has an embedded NUL, and the explicit length 10 keeps the bytes after it.
    // Each name is reduced to something inside the folder, so the write, the read-back and the
    // trash all act on one file there.
    const std::string traversal[] = {"../secret.txt", "../../../../etc/passwd", "/etc/passwd",
                                     std::string("a\0/../../x", 10), "..", ".", ". ..", " . . ../x"};
    for (const std::string& nom : traversal) {
        ok("ecrire_document_coffre", with(R"(,"nom":)" + json_quote(nom) + R"(,"octets":[120])"));
        EXPECT_EQ(ok("lire_document_coffre", named(nom)), json::parse("[120]")) << nom;
        ok("corbeille_document", named(nom));
    }
    EXPECT_EQ(read_file(home.default_vault() / "secret.txt"), "outside");
    EXPECT_EQ(read_file(home.root() / "etc" / "passwd"), "outside");
    // Each trashed path sits directly in the case-file folder.
    for (const fs::path& p : services.trashed) EXPECT_EQ(p.parent_path(), folder()) << p;
    // A key cannot climb out of the root either.
    ok("ecrire_document_coffre", R"({"sousDossier":"../..","nom":"x","octets":[1]})");
    // The key ../.. is kept inside the root as the folder _.., and ". .." becomes document.
    // Neither reaches Documents/orvane.
    EXPECT_TRUE(fs::exists(home.default_vault() / "_.." / "x"));
    ok("ecrire_document_coffre", R"({"sousDossier":". ..","nom":"y","octets":[1]})");
    EXPECT_TRUE(fs::exists(home.default_vault() / "document" / "y"));
    EXPECT_FALSE(fs::exists(home.documents() / "orvane" / "y"));
}

TEST_F(Documents, ImportChoosesAFreeName) {
    const fs::path source = home.root() / "picked" / "releve.pdf";
    write_file(source, "PDF");
    EXPECT_EQ(import(source, "releve.pdf"), json::value("releve.pdf"));
    // A taken name gets _1, then _2, before its extension.
    EXPECT_EQ(import(source, "releve.pdf"), json::value("releve_1.pdf"));
    EXPECT_EQ(import(source, "releve.pdf"), json::value("releve_2.pdf"));
    EXPECT_EQ(import(source, "a/b.pdf"), json::value("a_b.pdf"));
    // A slash turns into an underscore. A blank or empty name falls back to document, and that
    // fallback is numbered like any other name.
    EXPECT_EQ(import(source, "  "), json::value("document"));
    EXPECT_EQ(import(source, ""), json::value("document_1"));
    EXPECT_EQ(import(source, "notes"), json::value("notes"));
    EXPECT_EQ(import(source, "notes"), json::value("notes_1"));
    EXPECT_EQ(read_file(folder() / "releve_2.pdf"), "PDF");
    // The import copies; the source file is not moved.
    EXPECT_EQ(read_file(source), "PDF") << "the source is left as it was";
}

TEST_F(Documents, AFailedImportKeepsTheFolderAndMarker) {
    EXPECT_EQ(error("importer_document", with(R"(,"source":"/nonexistent/x.pdf","nomCible":"x.pdf")")),
              "No such file or directory");
    // The folder and its marker are prepared before the copy, so they remain after the source is
    // found missing.
    EXPECT_TRUE(fs::is_regular_file(folder() / ".coffre-dossier.json"));
    EXPECT_FALSE(fs::exists(folder() / "x.pdf"));
}

TEST_F(Documents, OpeningHandsTheAbsolutePathToTheOpener) {
    write_file(folder() / "a.pdf", "A");
    ok("ouvrir_document", named("a.pdf"));
    ok("ouvrir_coffre", with());
    ASSERT_EQ(services.opened.size(), 2u);
    // The opener receives absolute path strings: the document first, then the folder itself.
    EXPECT_EQ(services.opened[0], (folder() / "a.pdf").string());
    EXPECT_EQ(services.opened[1], folder().string());

    // The opener's failure text becomes the command's error word for word.
    services.open_failure = "No application is registered as handling this file";
    EXPECT_EQ(error("ouvrir_document", named("a.pdf")), "No application is registered as handling this file");
}

TEST_F(Documents, OpeningAFolderCreatesItWithMarkerAndReadMe) {
    const fs::path root = home.root() / "Mon coffre";
    // racine replaces the default vault root for this call.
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
    // The second trash finds no file, succeeds, and does not call move_to_trash again.
    EXPECT_EQ(services.trashed, std::vector<fs::path>{folder() / "a.pdf"});
    EXPECT_FALSE(fs::exists(folder() / "a.pdf"));
}

TEST_F(Documents, AFolderThatCannotBeCreatedStopsBeforeAnyDocument) {
    write_file(home.default_vault() / key, "a file where the folder should be");
    EXPECT_EQ(error("ecrire_document_coffre", with(R"(,"nom":"a","octets":[1])")), "Not a directory");
    // Not a directory is reported, and the file standing in the folder's place is left unchanged.
    EXPECT_EQ(read_file(home.default_vault() / key), "a file where the folder should be");
}

// A JSON list of `count` times the byte `value`.
std::string byte_list(std::size_t count, int value) {
    std::string list = "[";
    // byte_list(3, 66) gives [66,66,66].
    for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(value);
    return list + "]";
}

// Fills the file system holding `folder` to the last byte.
void fill_up(const fs::path& folder) {
    std::ofstream filler(folder / "remplissage", std::ios::binary);
    const std::string block(4096, 'x');
    // Writes 4096-byte blocks until a write fails, which happens once the file system is full. The
    // file closes when filler leaves scope.
    while (filler.write(block.data(), block.size())) {}
}

// On a full (or nearly full) disk an import leaves nothing under the document's name, no
// temporary file either, and says why.
TEST_F(Documents, AnImportThatRunsOutOfSpaceLeavesNothingAndSaysWhy) {
    const fs::path source = home.root() / "picked" / "scan.pdf";
    // 300 KiB cannot fit on a 128 KiB disk, so the import fails both when the disk starts full and
    // when it fills during the copy.
    write_file(source, std::string(300 * 1024, 's'));
    for (const bool already_full : {false, true}) {
        SCOPED_TRACE(already_full ? "disk already full" : "disk fills up during the copy");
        const fs::path root = home.root() / (already_full ? "plein" : "presque-plein");
        const ScopedMount disk = ScopedMount::tmpfs(root, 128 * 1024);
        // Mounting a tmpfs can be refused. GTEST_SKIP then ends the whole test, including the
        // loop.
        if (!disk.mounted()) GTEST_SKIP() << "skipped: " << disk.error();
        const std::string racine = R"(,"racine":)" + json_quote(root.string());
        // A one-byte document is written first, so the folder, its marker and ancien.pdf exist
        // before space runs out.
        ok("ecrire_document_coffre", with(R"(,"nom":"ancien.pdf","octets":[65])" + racine));
        if (already_full) fill_up(root);
        EXPECT_EQ(error("importer_document", with(R"(,"source":)" + json_quote(source.string()) +
                                                  R"(,"nomCible":"scan.pdf")" + racine)),
                  "No space left on device");
        EXPECT_EQ(ok("lister_documents_coffre", with(racine)), json::parse(R"(["ancien.pdf"])"));
        // Only the marker and the old document remain: no partial scan.pdf and no temporary file.
        EXPECT_EQ(sorted_names(root / key), (std::vector<std::string>{".coffre-dossier.json", "ancien.pdf"}));
        // Rewriting a document on the full disk fails the same way and keeps the old one.
        EXPECT_EQ(error("ecrire_document_coffre",
                        with(R"(,"nom":"ancien.pdf","octets":)" + byte_list(200 * 1024, 66) + racine)),
                  "No space left on device");
        // The earlier one-byte content "A" survives the failed rewrite.
        EXPECT_EQ(read_file(root / key / "ancien.pdf"), "A");
    }
}

// Names up to the longest a file system accepts can be imported and then written again.
TEST_F(Documents, LongNamesCanBeImportedAndRewritten) {
    const fs::path source = home.root() / "picked" / "a.pdf";
    write_file(source, "PDF");
    for (const std::size_t length : {243u, 250u, 255u}) {
        // length - 4 leaves room for ".pdf", so the whole name is exactly length characters. From
        // 243 up, adding the 13-character .ecriture-tmp suffix would go past 255, yet the rewrite
        // must still succeed.
        const std::string name = std::string(length - 4, 'r') + ".pdf";
        EXPECT_EQ(import(source, name), json::value(name));
        ok("ecrire_document_coffre", with(R"(,"nom":)" + json_quote(name) + R"(,"octets":[50])"));
        EXPECT_EQ(read_file(folder() / name), "2") << length;
    }
}

TEST_F(Documents, ACopyKeepsTheSourcePermissions) {
    const fs::path source = home.root() / "picked" / "prive.pdf";
    write_file(source, "secret");
    // The source is set to owner read and write only, 0600.
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write);
    import(source, "prive.pdf");
    // Masking with perms::all compares only the permission bits.
    EXPECT_EQ(fs::status(folder() / "prive.pdf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file(folder() / "prive.pdf"), "secret");
}

TEST_F(Documents, OnlyOrdinaryFilesAreImported) {
    ASSERT_EQ(::mkfifo((home.root() / "tube").c_str(), 0600), 0);
    fs::create_directories(home.root() / "un dossier");
    EXPECT_EQ(error("importer_document", with(R"(,"source":)" + json_quote((home.root() / "tube").string()) +
                                              R"(,"nomCible":"x")")),
              "Invalid argument");
    EXPECT_EQ(error("importer_document", with(R"(,"source":)" + json_quote((home.root() / "un dossier").string()) +
                                              R"(,"nomCible":"x")")),
              "Is a directory");
    // After both refusals the folder holds only its marker.
    EXPECT_EQ(sorted_names(folder()), std::vector<std::string>{".coffre-dossier.json"});
}

// A case-file folder or a document that is a link out of the vault is never followed: every
// command refuses it, and nothing outside changes.
TEST_F(Documents, LinksOutOfTheVaultAreRefused) {
    const fs::path outside = home.root() / "ailleurs";
    write_file(outside / "secret.txt", "outside");
    fs::create_directories(home.default_vault());
    // The case-file folder itself is a link to a folder outside the vault.
    fs::create_symlink(outside, folder());
    const fs::path source = home.root() / "picked" / "a.pdf";
    write_file(source, "PDF");
    const std::string refused = "chemin refus\u00e9 : un lien symbolique m\u00e8ne hors du coffre";
    const std::pair<std::string, std::string> calls[] = {
        {"ecrire_document_coffre", with(R"(,"nom":"a.pdf","octets":[1])")},
        {"importer_document", with(R"(,"source":)" + json_quote(source.string()) + R"(,"nomCible":"a.pdf")")},
        {"lister_documents_coffre", with()},
        {"lire_document_coffre", named("secret.txt")},
        {"ouvrir_document", named("secret.txt")},
        {"ouvrir_coffre", with()},
        {"corbeille_document", named("secret.txt")},
        {"renommer_coffre", R"({"ancien":)" + json_quote(key) + R"(,"nouveau":"Autre__d_2"})"},
        {"renommer_coffre", R"({"ancien":"Autre__d_2","nouveau":)" + json_quote(key) + "}"},
        {"migrer_coffre_par_id", R"({"id":"d_1","cleCible":"Nouveau__d_1"})"},
    };
    // Autre__d_2 is a real folder, so each rename has one real side and one linked side; both
    // directions must be refused.
    write_file(home.default_vault() / "Autre__d_2" / "b.pdf", "B");
    // Every command, whether it reads, writes, opens, trashes, renames or migrates, gets the same
    // refusal text.
    for (const auto& [command, args] : calls) EXPECT_EQ(error(command, args), refused) << command << " " << args;
    EXPECT_EQ(sorted_names(outside), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(read_file(outside / "secret.txt"), "outside");
    EXPECT_TRUE(services.opened.empty());
    EXPECT_TRUE(services.trashed.empty());
    // The link is neither replaced nor removed.
    EXPECT_TRUE(fs::is_symlink(folder()));
    EXPECT_EQ(read_file(home.default_vault() / "Autre__d_2" / "b.pdf"), "B");

    // A real folder whose document is a link out (or a dangling link) is refused the same way.
    fs::remove(folder());
    fs::create_directories(folder());
    fs::create_symlink(outside / "secret.txt", folder() / "lien.txt");
    // A dangling link gets the same refusal as a link that leads out of the vault.
    fs::create_symlink(home.root() / "nulle-part", folder() / "perdu.txt");
    for (const std::string nom : {"lien.txt", "perdu.txt"}) {
        EXPECT_EQ(error("lire_document_coffre", named(nom)), refused) << nom;
        // A write through such a link is refused too, instead of replacing the link or writing
        // through it.
        EXPECT_EQ(error("ecrire_document_coffre", with(R"(,"nom":)" + json_quote(nom) + R"(,"octets":[1])")), refused);
        EXPECT_EQ(error("ouvrir_document", named(nom)), refused) << nom;
    }
    EXPECT_EQ(read_file(outside / "secret.txt"), "outside");
}

TEST_F(Documents, LinksThatStayInsideTheVaultStillWork) {
    write_file(folder() / "vrai.pdf", "V");
    fs::create_symlink(folder() / "vrai.pdf", folder() / "alias.pdf");
    // A second key that is a link to a folder inside the same vault.
    fs::create_symlink(folder(), home.default_vault() / "Alias__d_1");
    EXPECT_EQ(ok("lire_document_coffre", named("alias.pdf")), json::parse("[86]"));
    EXPECT_EQ(ok("lire_document_coffre", R"({"sousDossier":"Alias__d_1","nom":"vrai.pdf"})"), json::parse("[86]"));
    // A vault root reached through a link is the user's choice, and is followed.
    const fs::path linked_root = home.root() / "racine-liee";
    // The root itself is given as a link that leads to the default vault.
    fs::create_symlink(home.default_vault(), linked_root);
    const std::string racine = R"(,"racine":)" + json_quote(linked_root.string());
    ok("ecrire_document_coffre", with(R"(,"nom":"neuf.pdf","octets":[78])" + racine));
    // The write made through the linked root lands in the real folder.
    EXPECT_EQ(read_file(folder() / "neuf.pdf"), "N");
}

TEST_F(Documents, RelativePathsAreRefused) {
    // Refusal text for any relative path, in the commands' own wording.
    const std::string refused = "chemin refus\u00e9 : un chemin absolu est attendu";
    const std::pair<std::string, std::string> calls[] = {
        {"ecrire_document_coffre", with(R"(,"nom":"a","octets":[1],"racine":"../..")")},
        {"ouvrir_coffre", with(R"(,"racine":" coffre ")")},
        {"lister_documents_coffre", with(R"(,"racine":"./coffre")")},
        {"chemin_coffre", with(R"(,"racine":"coffre")")},
        {"renommer_coffre", R"({"ancien":"a","nouveau":"b","racine":"coffre"})"},
        {"migrer_coffre_par_id", R"({"id":"d_1","cleCible":"b","racine":"coffre"})"},
        {"importer_document", with(R"(,"source":"picked/a.pdf","nomCible":"a.pdf")")},
        {"elaguer_generations", R"({"dossier":"sauvegardes","prefixe":"__d_1__","garderRecentes":0,"garderJours":0})"},
    };
    // Relative racine, source and dossier values are all refused. " coffre " counts as relative
    // because of its leading space.
    for (const auto& [command, args] : calls) EXPECT_EQ(error(command, args), refused) << command << " " << args;
    // None of the refused calls creates any folder.
    EXPECT_FALSE(fs::exists(home.documents()));
    EXPECT_TRUE(services.opened.empty());
}

}  // namespace
}  // namespace kermela::test

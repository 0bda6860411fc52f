// The durable local space: Kermela - sauvegarde locale/espace-local.json in the configuration folder.
#include "test_support.h"

namespace kermela::test {
namespace {

namespace json = boost::json;

class DurableSpace : public CommandTest {
protected:
    fs::path folder() const { return home.config() / "Kermela - sauvegarde locale"; }
    fs::path file() const { return folder() / "espace-local.json"; }
};

// A fresh install answers JSON null instead of an error. The read alone creates the folder but not
// the file.
TEST_F(DurableSpace, AFreshInstallAnswersNullAndCreatesTheFolder) {
    EXPECT_EQ(ok("lire_espace_durable", "{}"), json::value(nullptr));
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_FALSE(fs::exists(file()));
}

// The file on disk and the text the read command returns must both equal each written text, byte
// for byte.
TEST_F(DurableSpace, RoundTripsTheTextByteForByte) {
    // The three texts are JSON with escapes, an emoji and control characters; a text with an
    // embedded NUL; and the empty text. The explicit length 10 keeps the bytes after the NUL,
    // which constructing from the literal alone would drop.
    const std::string texts[] = {
        R"({"orvane:dossier:d_1":"{\"profil\":{\"nom\":\"Zoé\"}}","k":"😀 \r\n\t fin"})",
        std::string("nul\0inside", 10),
        "",
    };
    // Each write replaces the previous content. The empty text comes last, so it checks that a
    // shorter write leaves nothing of the longer one behind.
    for (const std::string& text : texts) {
        ok("ecrire_espace_durable", R"({"contenu":)" + json_quote(text) + "}");
        EXPECT_EQ(read_file(file()), text);
        EXPECT_EQ(ok("lire_espace_durable", "{}"), json::value(json::string(text)));
    }
    // Once all the writes are done, no temporary file is left beside the real one.
    EXPECT_FALSE(fs::exists(folder() / "espace-local.json.ecriture-tmp"));
}

TEST_F(DurableSpace, TheConfigurationFolderFollowsTheEnvironment) {
    ::unsetenv("XDG_CONFIG_HOME");
    ok("ecrire_espace_durable", R"({"contenu":"x"})");
    EXPECT_EQ(read_file(home.home() / ".config" / "Kermela - sauvegarde locale" / "espace-local.json"), "x");
}

TEST_F(DurableSpace, TextThatIsNotUtf8FailsAndIsKept) {
    // The content is "caf" followed by a single byte above 0x7F with no continuation byte, so it
    // is not valid UTF-8.
    write_file(file(), "caf\xE9");
    // The read fails with the system's text for an invalid multibyte sequence, and it neither
    // rewrites nor deletes the file.
    EXPECT_EQ(error("lire_espace_durable", "{}"), "Invalid or incomplete multibyte or wide character");
    EXPECT_EQ(read_file(file()), "caf\xE9");
}

TEST_F(DurableSpace, AnUnnamedConfigurationFolderIsUnknownPath) {
    // Marking the configuration folder unknown in the test services makes both commands fail, with
    // the same message.
    services.unknown[core::UserFolder::config] = true;
    EXPECT_EQ(error("lire_espace_durable", "{}"), "unknown path");
    EXPECT_EQ(error("ecrire_espace_durable", R"({"contenu":"x"})"), "unknown path");
}

TEST_F(DurableSpace, AFolderThatCannotBeCreatedFailsWithTheSystemText) {
    // A regular file stands where the folder should be. Creating the folder fails with the
    // system's "Not a directory" text, and that file is left as it was.
    write_file(folder(), "a file where the folder should be");
    EXPECT_EQ(error("ecrire_espace_durable", R"({"contenu":"x"})"), "Not a directory");
    EXPECT_EQ(read_file(folder()), "a file where the folder should be");
}

// The file may not be a link leading out of its folder: it would be read from, and shown
// to the page, wherever it leads. The folder itself may be a link.
TEST_F(DurableSpace, AFileLinkedOutOfItsFolderIsRefusedAndNothingOutsideChanges) {
    const std::string refused = "chemin refus\u00e9 : un lien symbolique m\u00e8ne hors du coffre";
    const fs::path outside = home.root() / "ailleurs.json";
    write_file(outside, R"({"secret":"1"})");
    fs::create_directories(folder());
    // The first target exists and the second does not. Both must be refused the same way, so the
    // refusal does not depend on the target being there.
    for (const fs::path& target : {outside, home.root() / "nulle-part.json"}) {
        fs::remove(file());
        fs::create_symlink(target, file());
        EXPECT_EQ(error("lire_espace_durable", "{}"), refused) << target;
        EXPECT_EQ(error("ecrire_espace_durable", R"({"contenu":"x"})"), refused) << target;
        EXPECT_TRUE(fs::is_symlink(file()));
        // After each refused read and write, the link is still the only entry in the folder: no
        // temporary or replacement file was left behind.
        EXPECT_EQ(sorted_names(folder()), std::vector<std::string>{"espace-local.json"});
    }
    EXPECT_EQ(read_file(outside), R"({"secret":"1"})");
    // The refused write did not create the missing target through the link.
    EXPECT_FALSE(fs::exists(home.root() / "nulle-part.json"));

    // A link to another file of the folder stays inside, and so does a folder that is a link.
    fs::remove(file());
    write_file(folder() / "copie.json", "kept");
    // This link resolves to a sibling inside the folder, so reading through it is accepted.
    fs::create_symlink(folder() / "copie.json", file());
    EXPECT_EQ(ok("lire_espace_durable", "{}"), json::value("kept"));
    fs::remove_all(folder());
    const fs::path moved = home.root() / "synchronise" / "Kermela";
    fs::create_directories(moved);
    // The whole folder is now a directory link to a place outside the configuration folder. Writes
    // and reads follow it.
    fs::create_directory_symlink(moved, folder());
    ok("ecrire_espace_durable", R"({"contenu":"y"})");
    EXPECT_EQ(read_file(moved / "espace-local.json"), "y");
    EXPECT_EQ(ok("lire_espace_durable", "{}"), json::value("y"));
}

}  // namespace
}  // namespace kermela::test

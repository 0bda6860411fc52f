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

TEST_F(DurableSpace, AFreshInstallAnswersNullAndCreatesTheFolder) {
    EXPECT_EQ(ok("lire_espace_durable", "{}"), json::value(nullptr));
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(DurableSpace, RoundTripsTheTextByteForByte) {
    const std::string texts[] = {
        R"({"orvane:dossier:d_1":"{\"profil\":{\"nom\":\"Zoé\"}}","k":"😀 \r\n\t fin"})",
        std::string("nul\0inside", 10),
        "",
    };
    for (const std::string& text : texts) {
        ok("ecrire_espace_durable", R"({"contenu":)" + json_quote(text) + "}");
        EXPECT_EQ(read_file(file()), text);
        EXPECT_EQ(ok("lire_espace_durable", "{}"), json::value(json::string(text)));
    }
    EXPECT_FALSE(fs::exists(folder() / "espace-local.json.ecriture-tmp"));
}

TEST_F(DurableSpace, TheConfigurationFolderFollowsTheEnvironment) {
    ::unsetenv("XDG_CONFIG_HOME");
    ok("ecrire_espace_durable", R"({"contenu":"x"})");
    EXPECT_EQ(read_file(home.home() / ".config" / "Kermela - sauvegarde locale" / "espace-local.json"), "x");
}

TEST_F(DurableSpace, TextThatIsNotUtf8FailsAndIsKept) {
    write_file(file(), "caf\xE9");
    EXPECT_EQ(error("lire_espace_durable", "{}"), "Invalid or incomplete multibyte or wide character");
    EXPECT_EQ(read_file(file()), "caf\xE9");
}

TEST_F(DurableSpace, AnUnnamedConfigurationFolderIsUnknownPath) {
    services.unknown[core::UserFolder::config] = true;
    EXPECT_EQ(error("lire_espace_durable", "{}"), "unknown path");
    EXPECT_EQ(error("ecrire_espace_durable", R"({"contenu":"x"})"), "unknown path");
}

TEST_F(DurableSpace, AFolderThatCannotBeCreatedFailsWithTheSystemText) {
    write_file(folder(), "a file where the folder should be");
    EXPECT_EQ(error("ecrire_espace_durable", R"({"contenu":"x"})"), "Not a directory");
    EXPECT_EQ(read_file(folder()), "a file where the folder should be");
}

}  // namespace
}  // namespace kermela::test

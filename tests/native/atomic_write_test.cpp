// The atomic write shared by ecrire_fichier, ecrire_espace_durable and ecrire_document_coffre.
#include <sys/stat.h>

#include "core/atomic_write.h"
#include "test_support.h"

namespace kermela::test {
namespace {

std::span<const std::uint8_t> as_bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(TemporaryPath, IsTheNamePlusSuffixInTheSameFolder) {
    EXPECT_EQ(core::temporary_path_for("/a/b/espace-local.json"), fs::path("/a/b/espace-local.json.ecriture-tmp"));
    EXPECT_EQ(core::temporary_path_for("/a/b/"), fs::path("/a/b/fichier.ecriture-tmp"));
    EXPECT_EQ(core::temporary_path_for("/a/\xFF\xFE.bin"), fs::path("/a/fichier.ecriture-tmp"));
}

class AtomicWrite : public CommandTest {
protected:
    std::string args_for(const fs::path& target, std::string_view bytes_json) {
        return R"({"chemin":)" + json_quote(target.string()) + R"(,"octets":)" + std::string(bytes_json) + "}";
    }
};

TEST_F(AtomicWrite, ReplacesAnExistingFileWholeAndLeavesNoTemporary) {
    const fs::path target = home.root() / "export.zip";
    write_file(target, "an older and much longer content");
    EXPECT_EQ(ok("ecrire_fichier", args_for(target, "[104,105]")), boost::json::value(nullptr));
    EXPECT_EQ(read_file(target), "hi");
    EXPECT_EQ(sorted_names(home.root()), (std::vector<std::string>{"config", "data", "export.zip", "home"}));
}

TEST_F(AtomicWrite, OverwritesALeftoverTemporaryFile) {
    const fs::path target = home.root() / "export.zip";
    write_file(home.root() / "export.zip.ecriture-tmp", "left by a crash, longer than the new content");
    ok("ecrire_fichier", args_for(target, "[1,2,3]"));
    EXPECT_EQ(read_file(target), std::string("\1\2\3", 3));
    EXPECT_FALSE(fs::exists(home.root() / "export.zip.ecriture-tmp"));
}

TEST_F(AtomicWrite, AMissingFolderFailsWithTheSystemTextAndCreatesNothing) {
    const fs::path target = home.root() / "missing" / "export.zip";
    EXPECT_EQ(error("ecrire_fichier", args_for(target, "[1]")), "No such file or directory");
    EXPECT_FALSE(fs::exists(home.root() / "missing"));
}

TEST_F(AtomicWrite, AnEmptyContentMakesAnEmptyFile) {
    const fs::path target = home.root() / "empty";
    ok("ecrire_fichier", args_for(target, "[]"));
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(AtomicWrite, AFailedTemporaryWriteLeavesTheOldContent) {
    const fs::path target = home.root() / "doc.pdf";
    write_file(target, "old");
    // A folder in the way of the temporary file makes its creation fail.
    fs::create_directories(home.root() / "doc.pdf.ecriture-tmp");
    auto r = core::ecrire_atomique(target, as_bytes("new"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "File exists");
    EXPECT_EQ(read_file(target), "old");
}

TEST_F(AtomicWrite, ALinkLeftUnderTheTemporaryNameIsNotWrittenThrough) {
    const fs::path outside = home.root() / "outside.txt";
    write_file(outside, "must stay");
    const fs::path folder = home.default_vault() / "P__d_1";
    fs::create_directories(folder);
    fs::create_symlink(outside, folder / "doc.pdf.ecriture-tmp");
    ok("ecrire_document_coffre", R"({"sousDossier":"P__d_1","nom":"doc.pdf","octets":[110,101,119]})");
    EXPECT_EQ(read_file(outside), "must stay");
    EXPECT_EQ(read_file(folder / "doc.pdf"), "new");
    EXPECT_FALSE(fs::is_symlink(folder / "doc.pdf"));
}

TEST_F(AtomicWrite, WhenTheRenameFailsTheBytesAreWrittenDirectly) {
    // A target that is a folder cannot be renamed over; the direct write then fails too and
    // its error is the answer, while the temporary file is cleaned away.
    const fs::path target = home.root() / "folder";
    write_file(target / "inside.txt", "kept");
    auto r = core::ecrire_atomique(target, as_bytes("x"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "Is a directory");
    EXPECT_EQ(read_file(target / "inside.txt"), "kept");
    EXPECT_FALSE(fs::exists(home.root() / "folder.ecriture-tmp"));
}

TEST_F(AtomicWrite, KeepsTheReplacedFilePermissions) {
    const fs::path target = home.root() / "private.json";
    write_file(target, "{}");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(core::ecrire_atomique(target, as_bytes("{\"a\":1}")).ok());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file(target), "{\"a\":1}");
}

TEST_F(AtomicWrite, APathWithANulIsRefused) {
    const std::string args = R"({"chemin":)" + json_quote(home.root().string() + std::string("/a\0b", 4)) + R"(,"octets":[1]})";
    EXPECT_EQ(error("ecrire_fichier", args), "chemin invalide");
    EXPECT_FALSE(fs::exists(home.root() / "a"));
}

}  // namespace
}  // namespace kermela::test

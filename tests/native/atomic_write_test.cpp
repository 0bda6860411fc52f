// The atomic write shared by ecrire_fichier, ecrire_espace_durable and ecrire_document_coffre.
#include <sys/stat.h>

#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "core/atomic_write.h"
#include "core/utf8.h"
#include "scoped_mount.h"
#include "test_support.h"

namespace kermela::test {
namespace {

// Views the string's bytes without copying; the view is only valid while the string lives.
std::span<const std::uint8_t> as_bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The temporary name is the target name plus ".ecriture-tmp" in the same folder. A path with no
// file name, or a name that is not valid UTF-8, falls back to "fichier".
TEST(TemporaryPath, IsTheNamePlusSuffixInTheSameFolder) {
    EXPECT_EQ(core::temporary_path_for("/a/b/espace-local.json"), fs::path("/a/b/espace-local.json.ecriture-tmp"));
    EXPECT_EQ(core::temporary_path_for("/a/b/"), fs::path("/a/b/fichier.ecriture-tmp"));
    EXPECT_EQ(core::temporary_path_for("/a/\xFF\xFE.bin"), fs::path("/a/fichier.ecriture-tmp"));
    // The longest name that still takes the plain suffix.
    const std::string fits(242, 'a');
    EXPECT_EQ(core::temporary_path_for("/a/" + fits), fs::path("/a/" + fits + ".ecriture-tmp"));
}

// From 243 bytes on, the plain suffix would pass 255 bytes. Each shortened name must stay in the
// same folder, end with the suffix, be valid UTF-8 and differ from the others.
TEST(TemporaryPath, LongNamesAreShortenedToAUsableNameThatStaysApart) {
    // Names that the suffix would push past 255 bytes, multi-byte letters cut included.
    const std::string e = "\u00e9";
    const std::string long_names[] = {std::string(243, 'a'), std::string(255, 'a'), std::string(254, 'a') + "b",
                                      "x" + [&] { std::string s; for (int i = 0; i < 127; ++i) s += e; return s; }()};
    std::set<std::string> seen;
    for (const std::string& name : long_names) {
        const fs::path temporary = core::temporary_path_for("/d/" + name);
        const std::string t = temporary.filename().string();
        EXPECT_EQ(temporary.parent_path(), fs::path("/d")) << name.size();
        EXPECT_LE(t.size(), 255u) << name.size();
        EXPECT_TRUE(t.ends_with(".ecriture-tmp")) << t;
        EXPECT_TRUE(core::is_valid_utf8(t)) << t;
        EXPECT_TRUE(seen.insert(t).second) << "two targets share " << t;
    }
}

class AtomicWrite : public CommandTest {
protected:
    // Builds the ecrire_fichier arguments, with the path quoted for JSON and the byte array
    // inserted as given.
    std::string args_for(const fs::path& target, std::string_view bytes_json) {
        return R"({"chemin":)" + json_quote(target.string()) + R"(,"octets":)" + std::string(bytes_json) + "}";
    }
};

// The longer old content must not survive past the two new bytes, and the folder listing shows
// that no temporary file remains beside the result.
TEST_F(AtomicWrite, ReplacesAnExistingFileWholeAndLeavesNoTemporary) {
    const fs::path target = home.root() / "export.zip";
    write_file(target, "an older and much longer content");
    EXPECT_EQ(ok("ecrire_fichier", args_for(target, "[104,105]")), boost::json::value(nullptr));
    EXPECT_EQ(read_file(target), "hi");
    EXPECT_EQ(sorted_names(home.root()), (std::vector<std::string>{"config", "data", "export.zip", "home"}));
}

// A temporary file left over from an interrupted write is replaced, and it is gone afterwards.
TEST_F(AtomicWrite, OverwritesALeftoverTemporaryFile) {
    const fs::path target = home.root() / "export.zip";
    write_file(home.root() / "export.zip.ecriture-tmp", "left by a crash, longer than the new content");
    ok("ecrire_fichier", args_for(target, "[1,2,3]"));
    EXPECT_EQ(read_file(target), std::string("\1\2\3", 3));
    EXPECT_FALSE(fs::exists(home.root() / "export.zip.ecriture-tmp"));
}

// The error is the plain system text for the missing folder, and the write creates no folders.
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

// A folder named like the temporary file makes its creation fail with EEXIST's text, and the
// target keeps its old content.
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

// A symbolic link at the temporary name must not redirect the write: the file it points to keeps
// its text, and the document ends up a regular file.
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

// A target with mode 0600 keeps mode 0600 after being replaced.
TEST_F(AtomicWrite, KeepsTheReplacedFilePermissions) {
    const fs::path target = home.root() / "private.json";
    write_file(target, "{}");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(core::ecrire_atomique(target, as_bytes("{\"a\":1}")).ok());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file(target), "{\"a\":1}");
}

// A path containing a NUL byte is refused outright; it is not cut at the NUL, so no file "a"
// appears.
TEST_F(AtomicWrite, APathWithANulIsRefused) {
    const std::string args = R"({"chemin":)" + json_quote(home.root().string() + std::string("/a\0b", 4)) + R"(,"octets":[1]})";
    EXPECT_EQ(error("ecrire_fichier", args), "chemin invalide");
    EXPECT_FALSE(fs::exists(home.root() / "a"));
}

// A target that is a mount point cannot be renamed over. The write must then fail and leave
// the target as it was: writing it in place instead would leave it cut off by a crash.
TEST_F(AtomicWrite, AFailedRenameKeepsTheOldContentAndRemovesTheTemporary) {
    const fs::path durable = home.config() / "Kermela - sauvegarde locale" / "espace-local.json";
    const fs::path document = home.default_vault() / "P__d_1" / "releve.pdf";
    const fs::path chosen = home.root() / "export.zip";
    struct Case {
        fs::path target;
        std::string command, args;
    } cases[] = {
        {chosen, "ecrire_fichier", args_for(chosen, "[110,101,119]")},
        {durable, "ecrire_espace_durable", R"({"contenu":"new"})"},
        {document, "ecrire_document_coffre", R"({"sousDossier":"P__d_1","nom":"releve.pdf","octets":[110,101,119]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const fs::path underneath = home.root() / ("mounted-" + c.command);
        write_file(c.target, "old, longer than the new content");
        write_file(underneath, "old, longer than the new content");
        const ScopedMount mount = ScopedMount::bind(underneath, c.target);
        // The test is skipped when the mount cannot be made.
        if (!mount.mounted()) GTEST_SKIP() << "skipped: " << mount.error();
        EXPECT_EQ(error(c.command, c.args), "Device or resource busy");
        EXPECT_EQ(read_file(c.target), "old, longer than the new content");
        EXPECT_FALSE(fs::exists(core::temporary_path_for(c.target)));
    }
}

// An existing target that is not an ordinary file is refused, not replaced by one.
TEST_F(AtomicWrite, ATargetThatIsNotARegularFileIsRefusedAndKept) {
    const fs::path d = home.root();
    ASSERT_EQ(::mkfifo((d / "tube").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (d / "prise").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const bool device = ::mknod((d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // needs root
    fs::create_symlink(d / "tube", d / "lien-vers-tube");
    write_file(d / "dossier" / "dedans.txt", "kept");

    const std::string refused = core::kNotARegularFile;
    struct Case {
        std::string name, answer;
        fs::file_type kept_as;
    } cases[] = {
        {"tube", refused, fs::file_type::fifo},
        {"prise", refused, fs::file_type::socket},
        {"lien-vers-tube", refused, fs::file_type::symlink},
        {"dossier", "Is a directory", fs::file_type::directory},
        {"null", refused, fs::file_type::character},
    };
    for (const Case& c : cases) {
        // Without the device the case is left out, and the test is marked skipped at the end so
        // the gap stays visible.
        if (c.name == "null" && !device) continue;
        EXPECT_EQ(error("ecrire_fichier", args_for(d / c.name, "[1,2,3]")), c.answer) << c.name;
        EXPECT_EQ(fs::symlink_status(d / c.name).type(), c.kept_as) << c.name;
        EXPECT_FALSE(fs::exists(core::temporary_path_for(d / c.name))) << c.name;
    }
    EXPECT_EQ(read_file(d / "dossier" / "dedans.txt"), "kept");
    ::close(sock);
    if (!device) GTEST_SKIP() << "the device case was skipped: creating a device needs root";
}

// A link to a regular file is replaced by a regular file holding the new bytes, while the file it
// pointed to keeps its old content.
TEST_F(AtomicWrite, ALinkToARegularFileIsReplacedByTheNewFile) {
    write_file(home.root() / "named.txt", "old");
    fs::create_symlink(home.root() / "named.txt", home.root() / "lien.txt");
    ok("ecrire_fichier", args_for(home.root() / "lien.txt", "[110,101,119]"));
    EXPECT_EQ(fs::symlink_status(home.root() / "lien.txt").type(), fs::file_type::regular);
    EXPECT_EQ(read_file(home.root() / "lien.txt"), "new");
    EXPECT_EQ(read_file(home.root() / "named.txt"), "old");
}

// Every name that can be created can be written again (the temporary name must not be longer
// than the longest name the system accepts).
TEST_F(AtomicWrite, TheLongestNamesCanBeRewritten) {
    // Each length is written twice, so the second write must go through a temporary name that
    // still fits; 256 bytes fails with the system's text for a name that is too long.
    for (const std::size_t length : {242u, 243u, 250u, 255u}) {
        const fs::path target = home.root() / std::string(length, 'n');
        ok("ecrire_fichier", args_for(target, "[49]"));
        ok("ecrire_fichier", args_for(target, "[50]"));
        EXPECT_EQ(read_file(target), "2") << length;
        fs::remove(target);
    }
    EXPECT_EQ(error("ecrire_fichier", args_for(home.root() / std::string(256, 'n'), "[1]")), "File name too long");
}

// Relative paths, paths climbing with "..", "./" paths and the empty path all get the same
// refusal.
TEST_F(AtomicWrite, ARelativePathIsRefused) {
    for (const std::string chemin : {"export.zip", "../../export.zip", "./a", ""}) {
        EXPECT_EQ(error("ecrire_fichier", R"({"chemin":)" + json_quote(chemin) + R"(,"octets":[1]})"),
                  "chemin refus\u00e9 : un chemin absolu est attendu")
            << chemin;
    }
}

}  // namespace
}  // namespace kermela::test

// The real Linux services: user folders from the environment, and — through the real
// kermela-invoke binary, so GIO reads a fresh temporary environment — the trash and the opener.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>
#include <thread>

#include "platform/linux.folders.h"
#include "platform/linux.gpu.h"
#include "test_support.h"

namespace kermela::test {
namespace {

// parse_user_dirs accepts only a quoted value that is absolute or starts with $HOME, and expands
// $HOME to the given home. An unquoted value, a quoted relative one, a missing key or a key that
// only begins with the wanted name gives nullopt.
TEST(UserDirsFile, ReadsTheTwoAllowedForms) {
    const fs::path home = "/home/zoe";
    const std::string content =
        "# comment\n"
        "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
        "XDG_DOCUMENTS_DIR=\"/data/Mes documents\"\n"
        "XDG_DOWNLOAD_DIR=\"$HOME\"\n"
        "XDG_MUSIC_DIR=relative\n"
        "XDG_PICTURES_DIR=\"Images\"\n";
    EXPECT_EQ(platform::parse_user_dirs(content, "XDG_DESKTOP_DIR", home), fs::path("/home/zoe/Bureau"));
    EXPECT_EQ(platform::parse_user_dirs(content, "XDG_DOCUMENTS_DIR", home), fs::path("/data/Mes documents"));
    EXPECT_EQ(platform::parse_user_dirs(content, "XDG_DOWNLOAD_DIR", home), fs::path("/home/zoe"));
    EXPECT_EQ(platform::parse_user_dirs(content, "XDG_MUSIC_DIR", home), std::nullopt);
    EXPECT_EQ(platform::parse_user_dirs(content, "XDG_PICTURES_DIR", home), std::nullopt);
    EXPECT_EQ(platform::parse_user_dirs(content, "XDG_VIDEOS_DIR", home), std::nullopt);
    EXPECT_EQ(platform::parse_user_dirs("XDG_DOCUMENTS_DIR_X=\"/x\"\n", "XDG_DOCUMENTS_DIR", home), std::nullopt);
}

// Only a renderD entry makes has_gpu_render_node true, whatever its number. Card entries alone, an
// empty folder or a missing folder give false.
TEST(GpuRenderNode, OnlyARenderNodeCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> entries;  // created in the folder; none: the folder is missing
        bool folder;
        bool expected;
    };
    const Case cases[] = {
        {"no DRM folder (a virtual machine without a graphics device)", {}, false, false},
        {"an empty folder", {}, true, false},
        {"a display card without a render node", {"card0", "by-path"}, true, false},
        {"a render node", {"card0", "renderD128"}, true, true},
        {"a second card's render node only", {"renderD129"}, true, true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh temporary home, so entries never carry over.
        TempHome t;
        const fs::path dri = t.root() / "dri";
        if (c.folder) {
            fs::create_directories(dri);
            // Entries are plain one-line files, because only their names are looked at.
            for (const auto& e : c.entries) std::ofstream(dri / e).put('\n');
        }
        EXPECT_EQ(platform::has_gpu_render_node(dri), c.expected) << c.what;
    }
}

// The paths come from the environment that TempHome sets. Without user-dirs.dirs, documents,
// desktop and downloads default to English names under home.
TEST(UserFolders, FollowTheEnvironment) {
    TempHome env;
    using core::UserFolder;
    EXPECT_EQ(platform::linux_user_folder(UserFolder::home), env.home());
    EXPECT_EQ(platform::linux_user_folder(UserFolder::config), env.config());
    EXPECT_EQ(platform::linux_user_folder(UserFolder::data), env.data());
    EXPECT_EQ(platform::linux_user_folder(UserFolder::documents), env.home() / "Documents");
    EXPECT_EQ(platform::linux_user_folder(UserFolder::desktop), env.home() / "Desktop");
    EXPECT_EQ(platform::linux_user_folder(UserFolder::downloads), env.home() / "Downloads");

    // A user-dirs.dirs in the configuration folder overrides the default download folder, with
    // $HOME expanded.
    write_file(env.config() / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/T\u00e9l\u00e9chargements\"\n");
    EXPECT_EQ(platform::linux_user_folder(UserFolder::downloads), env.home() / "T\u00e9l\u00e9chargements");

    ::setenv("XDG_DOCUMENTS_DIR", "/srv/docs", 1);
    // An environment variable of the folder's own name overrides the default.
    EXPECT_EQ(platform::linux_user_folder(UserFolder::documents), fs::path("/srv/docs"));

    ::unsetenv("XDG_CONFIG_HOME");
    // An unset XDG_CONFIG_HOME falls back to .config under home.
    EXPECT_EQ(platform::linux_user_folder(UserFolder::config), env.home() / ".config");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative XDG_CONFIG_HOME is ignored and falls back the same way.
    EXPECT_EQ(platform::linux_user_folder(UserFolder::config), env.home() / ".config");
    ::unsetenv("XDG_DATA_HOME");
    // An unset XDG_DATA_HOME falls back to .local/share under home.
    EXPECT_EQ(platform::linux_user_folder(UserFolder::data), env.home() / ".local" / "share");
}

using InvokeRun = ChildRun;

// Runs kermela-invoke with the current (temporary) environment, capturing both streams.
InvokeRun invoke(const fs::path& scratch, const std::string& name, const std::string& args) {
    // The command name and its JSON arguments reach the binary as separate argv entries, and the
    // child runs in the scratch folder.
    return run_child(scratch, {KERMELA_INVOKE_PATH, name, args});
}

// The env member is built before SetUp runs, so the paths used there already point into the
// temporary home.
class RealServices : public ::testing::Test {
protected:
    // XDG_DATA_DIRS and XDG_CONFIG_DIRS point at an empty folder, so the handler and mimeapps.list
    // in the temporary home are the only ones that can be chosen.
    void SetUp() override {
        fs::create_directories(scratch());
        // Only this test's own applications: no system handler may be picked.
        fs::create_directories(env.root() / "no-system-dirs");
        ::setenv("XDG_DATA_DIRS", (env.root() / "no-system-dirs").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (env.root() / "no-system-dirs").c_str(), 1);
    }
    // These two variables are set here rather than through TempHome, so they are removed here for
    // later tests.
    void TearDown() override {
        ::unsetenv("XDG_DATA_DIRS");
        ::unsetenv("XDG_CONFIG_DIRS");
    }
    fs::path scratch() const { return env.root() / "scratch"; }

    // A default handler for web and mail links and text files that records its arguments.
    fs::path install_recording_handler() {
        const fs::path record = env.root() / "record";
        const fs::path script = env.root() / "recorder.sh";
        // The recorder appends each argument in brackets on its own line. A URL split into several
        // arguments or altered by a shell would show up as extra or different lines.
        write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + record.string() + "'; done\n");
        // owner_all makes the script executable.
        fs::permissions(script, fs::perms::owner_all);
        // %u passes one URL or file per launch. The entry claims https, mailto and text/plain, and
        // mimeapps.list below makes it their default.
        write_file(env.data() / "applications" / "kermela-recorder.desktop",
                   "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + script.string() +
                       " %u\nMimeType=x-scheme-handler/https;x-scheme-handler/mailto;text/plain;\nNoDisplay=true\n");
        write_file(env.config() / "mimeapps.list",
                   "[Default Applications]\nx-scheme-handler/https=kermela-recorder.desktop\n"
                   "x-scheme-handler/mailto=kermela-recorder.desktop\ntext/plain=kermela-recorder.desktop\n");
        return record;
    }

    // The handler runs on its own; wait a little for its record.
    static std::string wait_for_record(const fs::path& record, std::size_t lines) {
        // Polls up to 100 times at 50 ms, about five seconds, until the record holds the wanted
        // number of lines. After that it returns whatever exists, or empty, so the comparison
        // fails instead of hanging.
        for (int i = 0; i < 100; ++i) {
            if (fs::exists(record)) {
                const std::string text = read_file(record);
                if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return fs::exists(record) ? read_file(record) : "";
    }

    TempHome env;
};

// The document sits under documents/orvane/documents/<sousDossier>. Trashing it prints "null",
// exits 0 and moves it into Trash/files in the data folder, with a .trashinfo that names its
// original path.
TEST_F(RealServices, TrashedDocumentCanBeRestoredFromTheTrash) {
    const fs::path doc = env.documents() / "orvane" / "documents" / "P__d_1" / "releve.pdf";
    write_file(doc, "PDF");
    const InvokeRun run = invoke(scratch(), "corbeille_document", R"({"sousDossier":"P__d_1","nom":"releve.pdf"})");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "null\n");
    EXPECT_FALSE(fs::exists(doc));
    EXPECT_EQ(read_file(env.data() / "Trash" / "files" / "releve.pdf"), "PDF");
    const std::string info = read_file(env.data() / "Trash" / "info" / "releve.pdf.trashinfo");
    EXPECT_NE(info.find("[Trash Info]"), std::string::npos);
    EXPECT_NE(info.find("Path=" + doc.string()), std::string::npos) << info;

    // Trashing the same, now missing, document again still exits 0.
    const InvokeRun again = invoke(scratch(), "corbeille_document", R"({"sousDossier":"P__d_1","nom":"releve.pdf"})");
    EXPECT_EQ(again.exit_code, 0) << again.err;
}

TEST_F(RealServices, LinksReachTheDefaultHandlerAsOneArgument) {
    const fs::path record = install_recording_handler();
    // The marker would exist only if a shell ran the $(touch ...) part of the URL.
    const fs::path marker = env.root() / "pwned";
    // Shell syntax that a well-formed link may still carry: it must reach the handler as text.
    const std::string url = "HTTPS://example.org/a%20b?x=1&y=$(touch%20" + marker.string() + ");'z";
    const InvokeRun run = invoke(scratch(), "ouvrir_lien", R"({"url":)" + json_quote(url) + "}");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The handler gets the URL as one argument, unchanged in case and characters.
    EXPECT_EQ(wait_for_record(record, 1), "[" + url + "]\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(RealServices, DocumentsOpenWithTheirDefaultApplication) {
    const fs::path record = install_recording_handler();
    const fs::path doc = env.documents() / "orvane" / "documents" / "P__d_1" / "lettre.txt";
    write_file(doc, "Madame, Monsieur,");
    // ouvrir_document hands the full path of the file to the text/plain default handler.
    const InvokeRun run = invoke(scratch(), "ouvrir_document", R"({"sousDossier":"P__d_1","nom":"lettre.txt"})");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(wait_for_record(record, 1), "[" + doc.string() + "]\n");
}

// Each refused link exits 1 and prints the scheme refusal on stderr. None is recorded, so the
// record afterwards holds only the mailto line.
TEST_F(RealServices, OtherLinkKindsAreRefusedAndLaunchNothing) {
    const fs::path record = install_recording_handler();
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", " https://x.org",
                            "smb://server/share", "ftp://x.org"}) {
        const InvokeRun run = invoke(scratch(), "ouvrir_lien", R"({"url":)" + json_quote(url) + "}");
        EXPECT_EQ(run.exit_code, 1) << url;
        EXPECT_EQ(run.err, "lien refus\u00e9 : seuls les liens http, https, mailto et tel peuvent \u00eatre ouverts\n")
            << url;
    }
    // The allowed kinds, in any letter case, do reach the handler.
    invoke(scratch(), "ouvrir_lien", R"({"url":"MailTo:aide@example.org"})");
    EXPECT_EQ(wait_for_record(record, 1), "[MailTo:aide@example.org]\n");
}

TEST_F(RealServices, ALinkNoApplicationHandlesFailsWithTheOpenerText) {
    // No tel handler exists here and system folders are hidden, so the opener fails: the exit code
    // is 1, stderr has a message and stdout is empty.
    const InvokeRun run = invoke(scratch(), "ouvrir_lien", R"({"url":"tel:+33123456789"})");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace kermela::test

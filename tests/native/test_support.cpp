/*
 * Implements the shared test fixtures. TempHome makes a private folder with mkdtemp, saves and
 * unsets the home and XDG variables, and then points HOME and the XDG config, data and cache
 * variables into that folder; its destructor deletes the folder and puts each saved variable back.
 * RecordingServices looks up folders with the Linux rules, so they come from that temporary
 * environment, and it records open and trash requests. CommandTest sends commands to
 * core::dispatch with those services, and the free functions run child processes and read and
 * write files for the tests.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/linux.folders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kermela::test {

namespace {
// Each of these is saved and then unset, so the documents, desktop and download variables read as
// absent unless a test sets them; the destructor restores each one, whether it was set or unset.
const char* const kManagedVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                         "XDG_DOCUMENTS_DIR", "XDG_DESKTOP_DIR", "XDG_DOWNLOAD_DIR"};
}

TempHome::TempHome() {
    std::string pattern = (fs::temp_directory_path() / "kermela-native.XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so afterwards pattern holds the
    // name of the folder it created.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const char* name : kManagedVariables) {
        const char* value = std::getenv(name);
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        ::unsetenv(name);
    }
    fs::create_directories(home());
    fs::create_directories(config());
    fs::create_directories(data());
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config().c_str(), 1);
    ::setenv("XDG_DATA_HOME", data().c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
}

TempHome::~TempHome() {
    std::error_code ec;
    // Owner permissions are restored first so that folders a test made read-only can still be
    // emptied; errors go into ec because a destructor must not throw.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
    for (const auto& [name, value] : saved_) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

std::optional<fs::path> RecordingServices::user_folder(core::UserFolder which) const {
    // A folder marked true in unknown gets no path, as on a platform that cannot name it; a false
    // entry or no entry falls through to the real rules.
    if (auto it = unknown.find(which); it != unknown.end() && it->second) return std::nullopt;
    return platform::linux_user_folder(which);
}

core::Result<void> RecordingServices::open_with_default(const std::string& target) {
    opened.push_back(target);
    // The target is recorded even when the open is made to fail.
    if (open_failure) return core::fail(*open_failure);
    return {};
}

core::Result<void> RecordingServices::move_to_trash(const fs::path& path) {
    trashed.push_back(path);
    fs::create_directories(trash_folder_);
    std::error_code ec;
    // The running count of trashed paths is used as a prefix, so two files with the same name stay
    // apart: the first a.pdf becomes 1-a.pdf and a later one 2-a.pdf. The path is recorded before
    // the rename, so a failed move still shows in trashed.
    fs::rename(path, trash_folder_ / (std::to_string(trashed.size()) + "-" + path.filename().string()), ec);
    if (ec) return core::fail(ec.message());
    return {};
}

core::Result<boost::json::value> CommandTest::call(std::string_view name, std::string_view args_json) {
    return core::dispatch(name, boost::json::parse(args_json), services);
}

boost::json::value CommandTest::ok(std::string_view name, std::string_view args_json) {
    auto result = call(name, args_json);
    EXPECT_TRUE(result.ok()) << name << " " << args_json << " failed: " << (result.ok() ? "" : result.error());
    // EXPECT_TRUE has already marked a failure, so a null value lets the test go on.
    return result.ok() ? result.value() : boost::json::value();
}

std::string CommandTest::error(std::string_view name, std::string_view args_json) {
    auto result = call(name, args_json);
    EXPECT_FALSE(result.ok()) << name << " " << args_json << " unexpectedly succeeded";
    // A success has already been reported as a failure above; the empty string only lets the test
    // continue.
    if (result.ok()) return {};
    // The text entry point must refuse the same call with the same words.
    auto as_text = core::dispatch_json(name, args_json, services);
    EXPECT_FALSE(as_text.ok());
    if (!as_text.ok()) EXPECT_EQ(as_text.error(), result.error());
    return result.error();
}

ChildRun run_child(const fs::path& scratch, const std::vector<std::string>& argv_text) {
    fs::create_directories(scratch);
    const fs::path out = scratch / "stdout", err = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The strings are copied because posix_spawn needs writable char pointers.
    std::vector<std::string> copy = argv_text;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    ChildRun run;
    // posix_spawn does no PATH search, so argv[0] must be a path to the program. If the spawn
    // fails, exit_code stays -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that was ended by a signal also reports -1.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = read_file(out);
    run.err = read_file(err);
    return run;
}

void write_file(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> sorted_names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Serializing a JSON string gives the text quoted and escaped, ready to splice into JSON source:
// a"b becomes "a\"b".
std::string json_quote(std::string_view text) { return boost::json::serialize(boost::json::string(text)); }

}  // namespace kermela::test

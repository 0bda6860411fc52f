// Shared test fixtures: a private temporary home for every test, and services whose folders
// come from that home while opening and trashing are recorded instead of reaching the desktop.
#pragma once

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/dispatch.h"

namespace kermela::test {

namespace fs = std::filesystem;

// Points HOME and the XDG folders at a fresh temporary folder for the test's duration and
// restores the previous environment afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const fs::path& root() const { return root_; }
    fs::path home() const { return root_ / "home"; }
    fs::path config() const { return root_ / "config"; }
    fs::path data() const { return root_ / "data"; }
    fs::path documents() const { return home() / "Documents"; }
    // The default vault root: Documents/orvane/documents.
    fs::path default_vault() const { return documents() / "orvane" / "documents"; }

private:
    fs::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// Folders from the real Linux rules (so from the temporary environment); opener and trash
// recorded. The trash moves the file aside so tests can see it went.
class RecordingServices : public core::Services {
public:
    explicit RecordingServices(fs::path trash_folder) : trash_folder_(std::move(trash_folder)) {}

    std::optional<fs::path> user_folder(core::UserFolder which) const override;
    core::Result<void> open_with_default(const std::string& target) override;
    core::Result<void> move_to_trash(const fs::path& path) override;

    std::vector<std::string> opened;
    std::vector<fs::path> trashed;
    std::optional<std::string> open_failure;        // when set, opening fails with this text
    std::map<core::UserFolder, bool> unknown;       // folders the "platform" cannot name

private:
    fs::path trash_folder_;
};

// Base fixture: a temporary home and recording services, with helpers to call commands.
class CommandTest : public ::testing::Test {
protected:
    CommandTest() : services(home.root() / "fake-trash") {}

    core::Result<boost::json::value> call(std::string_view name, std::string_view args_json);
    // Calls through both the value and the text entry points and checks they agree.
    boost::json::value ok(std::string_view name, std::string_view args_json);
    std::string error(std::string_view name, std::string_view args_json);

    TempHome home;
    RecordingServices services;
};

// A program run as a child process with the current (temporary) environment, both output
// streams captured in files under `scratch`.
struct ChildRun {
    int exit_code = -1;
    std::string out, err;
};
ChildRun run_child(const fs::path& scratch, const std::vector<std::string>& argv);

// File helpers.
void write_file(const fs::path& path, std::string_view content);
std::string read_file(const fs::path& path);
std::vector<std::string> sorted_names(const fs::path& folder);
std::string json_quote(std::string_view text);

}  // namespace kermela::test

/*
 * Resolves the user's standard folders from the environment, the password database and
 * user-dirs.dirs, reading them afresh on each call. user_dir tries its key's variable, then that
 * key in the config folder's user-dirs.dirs, then a fixed name under home; only absolute values
 * are taken.
 */
#include "linux.folders.h"

#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <vector>

#include <cstdlib>

namespace kermela::platform {
namespace fs = std::filesystem;

namespace {

// Only an absolute value counts: unset or relative, such as "docs", gives nullopt so the caller
// falls back.
std::optional<fs::path> absolute_env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> home_folder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return fs::path(home);
    // sysconf may report -1 when there is no fixed limit; the buffer then takes 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // Success also requires an entry to be found with an absolute home in it; otherwise there is
    // no home.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return std::nullopt;
}

std::optional<fs::path> config_folder() {
    if (auto config = absolute_env("XDG_CONFIG_HOME")) return config;
    if (auto home = home_folder()) return *home / ".config";
    return std::nullopt;
}

std::optional<fs::path> data_folder() {
    if (auto data = absolute_env("XDG_DATA_HOME")) return data;
    if (auto home = home_folder()) return *home / ".local" / "share";
    return std::nullopt;
}

struct UserDir {
    const char* key;
    const char* fallback;
};

std::optional<fs::path> user_dir(UserDir dir) {
    if (auto from_env = absolute_env(dir.key)) return from_env;
    const auto home = home_folder();
    // Without a home there is no fallback path either, so nullopt comes before the file is read.
    if (!home) return std::nullopt;
    if (const auto config = config_folder()) {
        std::ifstream file(*config / "user-dirs.dirs");
        if (file) {
            std::ostringstream content;
            content << file.rdbuf();
            // A file without the key, or with an unusable value, falls through to the fixed name,
            // e.g. home/Documents.
            if (auto listed = parse_user_dirs(content.str(), dir.key, *home)) return listed;
        }
    }
    return *home / dir.fallback;
}

}  // namespace

// Scans line by line, skipping leading blanks; a line counts only as the key right before '=',
// then a double-quoted value once trailing blanks and CR are trimmed. E.g.
// XDG_DESKTOP_DIR="$HOME/Bureau" gives home/Bureau.
std::optional<fs::path> parse_user_dirs(std::string_view content, std::string_view key, const fs::path& home) {
    std::optional<fs::path> found;
    while (!content.empty()) {
        const std::size_t eol = content.find('\n');
        std::string_view line = content.substr(0, eol);
        content = eol == std::string_view::npos ? std::string_view{} : content.substr(eol + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.substr(0, key.size()) != key || line.substr(key.size(), 1) != "=") continue;
        std::string_view value = line.substr(key.size() + 1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.remove_suffix(1);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // Only the two forms the convention allows: "$HOME/relative" and "/absolute".
        if (value == "$HOME" || value == "$HOME/") {
            found = home;
        } else if (value.substr(0, 6) == "$HOME/") {
            // The rest after "$HOME/" is appended as it is; a value such as "$HOMEX" matches no
            // branch and the line is ignored.
            found = home / std::string(value.substr(6));
        } else if (!value.empty() && value.front() == '/') {
            found = fs::path(std::string(value));
        }
        // A later line for the same key wins, as when the file is sourced by a shell.
    }
    return found;
}

std::optional<fs::path> linux_user_folder(core::UserFolder which) {
    switch (which) {
        case core::UserFolder::documents: return user_dir({"XDG_DOCUMENTS_DIR", "Documents"});
        case core::UserFolder::desktop: return user_dir({"XDG_DESKTOP_DIR", "Desktop"});
        case core::UserFolder::downloads: return user_dir({"XDG_DOWNLOAD_DIR", "Downloads"});
        case core::UserFolder::home: return home_folder();
        case core::UserFolder::config: return config_folder();
        case core::UserFolder::data: return data_folder();
    }
    return std::nullopt;
}

}  // namespace kermela::platform

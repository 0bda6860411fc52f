// What the command layer needs from the operating system, behind one interface so the
// commands can be tested with a fake and each platform keeps its calls in its own files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "result.h"

namespace kermela::core {

// `data` is where the application keeps its own files (XDG_DATA_HOME; on macOS the
// application-support folder, like `config`).
enum class UserFolder { documents, desktop, downloads, home, config, data };

class Services {
public:
    virtual ~Services() = default;

    // The user's standard folder, or nullopt when the platform cannot name it
    // (the commands then answer "unknown path"). Read afresh on every call.
    virtual std::optional<std::filesystem::path> user_folder(UserFolder which) const = 0;

    // Opens a link (a URL) or a file or folder (an absolute path, starting with '/') with
    // the default application, without waiting for it. The target is handed over as one
    // argument, never through a shell.
    virtual Result<void> open_with_default(const std::string& target) = 0;

    // Moves a file or folder to the user's trash, from where it can be restored.
    virtual Result<void> move_to_trash(const std::filesystem::path& path) = 0;
};

}  // namespace kermela::core

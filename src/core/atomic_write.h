// Replacing a file's content so that a crash at any moment leaves either the old content or
// the new one: write a temporary file beside the target, flush it, rename it over the target,
// flush the folder. The target itself is never opened for writing.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "result.h"

namespace kermela::core {

// The longest file name most file systems accept, in bytes.
inline constexpr std::size_t kLongestFileName = 255;

// What the temporary file's name ends with.
inline constexpr std::string_view kTemporarySuffix = ".ecriture-tmp";

// True for a name ending in kTemporarySuffix. Such a file is what an interrupted write left
// behind (the program was killed between writing and renaming): never a document, and
// removed by the next write of its target.
bool is_temporary_name(std::string_view name);

// The temporary file used for `target`: its last component + ".ecriture-tmp" in the same
// folder ("fichier.ecriture-tmp" when the path has no usable last component). When that
// would make a name longer than kLongestFileName, the component is shortened and a digest
// of it added, so every name that can be created can also be rewritten.
std::filesystem::path temporary_path_for(const std::filesystem::path& target);

struct AtomicWriteOptions {
    // Flushing costs time on large files; benchmarks turn it off to measure that cost.
    bool flush = true;
};

// A file being written under the temporary name of its target. Nothing reaches the target
// until commit(); a temporary file that was not committed is removed when this goes away,
// so no failure leaves a partial file behind.
class TemporaryFile {
public:
    // Creates the temporary file afresh (a leftover of an interrupted write goes first),
    // with `mode` as its permissions when given.
    static Result<TemporaryFile> create(const std::filesystem::path& target, std::optional<mode_t> mode,
                                        AtomicWriteOptions options = {});

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int descriptor() const { return fd_; }
    Result<void> write(std::span<const std::uint8_t> bytes);

    enum class Replace { existing, never };
    // Flushes and closes the file, then renames it to the target: over an existing file, or
    // only when the name is still free. On any failure the temporary file is removed and the
    // target is left as it was.
    Result<void> commit(Replace replace);

private:
    TemporaryFile(std::filesystem::path target, std::filesystem::path temporary, int fd, AtomicWriteOptions options)
        : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd), options_(options) {}
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    AtomicWriteOptions options_;
};

// Text given when the target exists but is not an ordinary file (a device, a named pipe,
// a socket): replacing it would silently turn it into one.
inline constexpr const char* kNotARegularFile =
    "\u00e9criture refus\u00e9e : la cible existe et n'est pas un fichier ordinaire";

// The target's folder is not created. An existing target must be a regular file (or a link
// to one, which is replaced by the new file). When the rename cannot be done, the temporary
// file is removed, the target keeps its old content, and the rename's error is the answer.
Result<void> ecrire_atomique(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             AtomicWriteOptions options = {});

}  // namespace kermela::core

#include "atomic_write.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fs_error.h"
#include "utf8.h"

namespace kermela::core {
namespace {

// FNV-1a: a stable digest keeps two long names that share their beginning apart.
std::uint64_t digest(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Makes a rename inside `folder` durable. Some file systems cannot sync a directory;
// the content itself is already on disk by then, so that is not reported.
void flush_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Renames without ever replacing an existing entry. Where the system cannot promise that,
// a plain rename follows a fresh check: the caller has just chosen a free name, and commands
// run one at a time.
int rename_no_replace(const char* from, const char* to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    struct stat existing {};
    if (::lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

}  // namespace

bool is_temporary_name(std::string_view name) { return name.ends_with(kTemporarySuffix); }

std::filesystem::path temporary_path_for(const std::filesystem::path& target) {
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == ".." || !is_valid_utf8(name)) name = "fichier";
    if (name.size() + kTemporarySuffix.size() > kLongestFileName) {
        char tag[18];
        std::snprintf(tag, sizeof tag, "~%016llx", static_cast<unsigned long long>(digest(name)));
        std::size_t keep = kLongestFileName - kTemporarySuffix.size() - (sizeof tag - 1);
        // Cut on a character boundary so the shortened name stays valid UTF-8.
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
        name = name.substr(0, keep) + tag;
    }
    return target.parent_path() / (name + std::string(kTemporarySuffix));
}

Result<TemporaryFile> TemporaryFile::create(const std::filesystem::path& target, std::optional<mode_t> mode,
                                            AtomicWriteOptions options) {
    std::filesystem::path temporary = temporary_path_for(target);
    // Whatever an earlier write left under the temporary name goes first, and the new file is
    // created afresh: writing through a link left there could change a file outside the
    // target's folder, and opening a named pipe would block.
    (void)::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return system_error(errno);
    if (mode) (void)::fchmod(fd, *mode & 07777);
    return TemporaryFile(target, std::move(temporary), fd, options);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(other.fd_),
      options_(other.options_) {
    other.fd_ = -1;
    other.temporary_.clear();
}

TemporaryFile::~TemporaryFile() { discard(); }

void TemporaryFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // A partly written temporary file is useless; a failure to remove it is not reported.
    if (!temporary_.empty()) (void)::unlink(temporary_.c_str());
    temporary_.clear();
}

Result<void> TemporaryFile::write(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            discard();
            return system_error(error);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return {};
}

Result<void> TemporaryFile::commit(Replace replace) {
    // Late write errors (a full disk on a network file system) show up at the flush or the
    // close, so both are checked before the file may take the target's place.
    if (options_.flush && ::fsync(fd_) != 0) {
        const int error = errno;
        discard();
        return system_error(error);
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        const int error = errno;
        discard();
        return system_error(error);
    }
    const int renamed = replace == Replace::existing ? ::rename(temporary_.c_str(), target_.c_str())
                                                     : rename_no_replace(temporary_.c_str(), target_.c_str());
    if (renamed != 0) {
        // Never fall back to writing the target in place: a crash during such a write would
        // leave it cut off, where the old content is still whole now.
        const int error = errno;
        discard();
        return system_error(error);
    }
    temporary_.clear();
    if (options_.flush) flush_folder(target_.parent_path());
    return {};
}

Result<void> ecrire_atomique(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             AtomicWriteOptions options) {
    // Links are followed here: a link to a regular file is fine (the rename replaces the
    // link, not the file it names), and the replaced file's permissions are kept, so that
    // replacing a file the user restricted does not widen who can read it.
    std::optional<mode_t> mode;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return system_error(EISDIR);
        if (!S_ISREG(existing.st_mode)) return fail(kNotARegularFile);
        mode = existing.st_mode;
    }
    auto file = TemporaryFile::create(target, mode, options);
    if (!file) return std::move(file).take_error();
    if (auto written = file.value().write(bytes); !written) return written;
    return file.value().commit(TemporaryFile::Replace::existing);
}

}  // namespace kermela::core

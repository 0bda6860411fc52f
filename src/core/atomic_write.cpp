#include "atomic_write.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fs_error.h"
#include "utf8.h"

namespace kermela::core {
namespace {

// Owns an open descriptor so every early return closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closing can report a late write error (on network file systems), so it is checked.
    int close() { int r = ::close(fd_); fd_ = -1; return r; }

private:
    int fd_;
};

// Writes the whole buffer to `path` (created or truncated), flushed to disk when asked.
// `mode_from`, when it names an existing file, gives the new file its permissions, so that
// replacing a file the user restricted does not widen who can read it.
Result<void> write_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              bool flush, const std::filesystem::path& mode_from, int extra_flags = 0) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | extra_flags, 0666));
    if (fd.get() < 0) return system_error(errno);
    struct stat existing {};
    if (::stat(mode_from.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        (void)::fchmod(fd.get(), existing.st_mode & 07777);
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return system_error(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (flush && ::fsync(fd.get()) != 0) return system_error(errno);
    if (fd.close() != 0) return system_error(errno);
    return {};
}

// Makes a rename inside `folder` durable. Some file systems cannot sync a directory;
// the content itself is already on disk by then, so that is not reported.
void flush_folder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) (void)::fsync(fd.get());
}

}  // namespace

std::filesystem::path temporary_path_for(const std::filesystem::path& target) {
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == ".." || !is_valid_utf8(name)) name = "fichier";
    return target.parent_path() / (name + ".ecriture-tmp");
}

Result<void> ecrire_atomique(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             AtomicWriteOptions options) {
    const std::filesystem::path temporary = temporary_path_for(target);
    // Whatever an earlier write left under the temporary name goes first, and the new file is
    // created afresh: writing through a link left there could change a file outside the
    // target's folder, and opening a named pipe would block.
    (void)::unlink(temporary.c_str());
    if (auto written = write_whole_file(temporary, bytes, options.flush, target, O_EXCL | O_NOFOLLOW); !written) {
        // A partly written temporary file is useless; the target was not touched.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return written;
    }
    if (::rename(temporary.c_str(), target.c_str()) == 0) {
        if (options.flush) flush_folder(target.parent_path());
        return {};
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    auto direct = write_whole_file(target, bytes, options.flush, target);
    if (direct && options.flush) flush_folder(target.parent_path());
    return direct;
}

}  // namespace kermela::core

#include "file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fs_error.h"
#include "large_buffer.h"

namespace kermela::core {

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path) {
    // Non-blocking open: a named pipe in a folder must not hold the program waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return system_error(errno);
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Only ordinary files are read whole: a device could be endless.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return system_error(error);
    }
    // The size is a hint only (the file may change while it is read); one spare byte lets
    // the final read see the end without growing the buffer.
    if (info.st_size > 0) reserve_large(bytes, static_cast<std::size_t>(info.st_size) + 1);
    bytes.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return system_error(error);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

}  // namespace kermela::core

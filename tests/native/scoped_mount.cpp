/*
 * Implements the two factories and the destructor of ScopedMount. Each factory first enters the
 * process-wide private mount namespace. If that or the mount call fails, the factory returns an
 * object holding only the error text: where_ stays empty, so mounted() is false and the destructor
 * does nothing. On success, where_ records the mount point, and the destructor later detaches it.
 */
#include "scoped_mount.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kermela::test {
namespace {

// Once per process: a private copy of the mount table, so nothing mounted here propagates.
std::string enter_private_namespace() {
    // A static local initialised by a lambda runs only once per process, and every later call
    // returns the same text. A failure, such as not running as root, is therefore never retried.
    static const std::string error = [] () -> std::string {
        if (::geteuid() != 0) return "mounting needs root (the tests run as root in CI)";
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // Making "/" recursively private stops mounts made in this namespace from propagating back
        // to the parent through shared mount propagation.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making mounts private: ") + std::strerror(errno);
        return {};
    }();
    return error;
}

}  // namespace

ScopedMount ScopedMount::tmpfs(const std::filesystem::path& where, std::size_t bytes) {
    ScopedMount m;
    m.error_ = enter_private_namespace();
    if (!m.error_.empty()) return m;
    std::error_code ec;
    // The error code is ignored here; if the folder is still missing, the mount call below fails
    // and reports it through errno.
    std::filesystem::create_directories(where, ec);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // With bytes = 65536 the options read "size=65536,mode=0755", which caps the tmpfs at that
    // size so writes beyond it fail for lack of room.
    if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        m.error_ = std::string("mount tmpfs: ") + std::strerror(errno);
        return m;
    }
    m.where_ = where;
    return m;
}

ScopedMount ScopedMount::bind(const std::filesystem::path& source, const std::filesystem::path& where) {
    ScopedMount m;
    m.error_ = enter_private_namespace();
    if (!m.error_.empty()) return m;
    if (::mount(source.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        m.error_ = std::string("mount --bind: ") + std::strerror(errno);
        return m;
    }
    m.where_ = where;
    return m;
}

ScopedMount::~ScopedMount() {
    // MNT_DETACH unmounts lazily, so the call succeeds even while files on the mount are still
    // open; its result is ignored.
    if (where_) (void)::umount2(where_->c_str(), MNT_DETACH);
}

}  // namespace kermela::test

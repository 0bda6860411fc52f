/*
 * Keeps one running copy per user. acquire makes a private folder, takes an exclusive non-blocking
 * flock on instance.lock and, when it wins, binds a Unix stream socket instance.sock beside it;
 * when it loses, it connects to that socket, writes the notice and returns a null guard. listen
 * then accepts connections on a background thread, reads each notice until the sender closes and
 * hands it to the callback. The destructor shuts the socket down so the blocked accept fails and
 * the thread ends, then removes the socket file and releases the lock. launch_notice builds the
 * JSON text a later launch sends.
 */
#include "shell/single_instance.h"

#include <boost/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kermela::shell {

namespace fs = std::filesystem;

namespace {

// Appends the text of the current errno, so it must run before any other call can overwrite errno;
// the cleanup paths below build their error first for that reason.
core::Error sys_error(const std::string& what) { return core::fail(what + ": " + std::strerror(errno)); }

// Per-user runtime folder: $XDG_RUNTIME_DIR, else a private folder in /tmp.
fs::path guard_folder(std::string_view key) {
    // Falls back to /tmp when the variable is unset, empty or not a directory; the user id in the
    // name keeps users apart there, e.g. key "app" and uid 1000 give /tmp/app-1000.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && *runtime && fs::is_directory(runtime, ec)) return fs::path(runtime) / std::string(key);
    return fs::path("/tmp") / (std::string(key) + "-" + std::to_string(getuid()));
}

// Refuses rather than truncates a path whose bytes plus the terminating NUL do not fit in
// sun_path; the memset leaves every unused byte zero.
bool socket_address(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Makes up to 50 attempts 100 ms apart, about five seconds in all, with a new socket for each.
// True only when every byte was written; a write returning zero or an error stops the loop and
// counts as failure.
bool send_notice(const std::string& socket_path, const std::string& notice) {
    sockaddr_un addr;
    if (!socket_address(socket_path, addr)) return false;
    // The first copy may hold the lock but not listen yet: try for a little while.
    for (int attempt = 0; attempt < 50; ++attempt) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            std::size_t sent = 0;
            while (sent < notice.size()) {
                ssize_t n = write(fd, notice.data() + sent, notice.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            // Closing ends the stream, which is how the reader, reading until end of file, knows
            // the notice is complete.
            close(fd);
            return sent == notice.size();
        }
        close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

core::Result<std::unique_ptr<InstanceGuard>> InstanceGuard::acquire(std::string_view key, const std::string& notice) {
    const fs::path folder = guard_folder(key);
    // EEXIST is accepted so the folder left by an earlier run is reused.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return sys_error("cannot create " + folder.string());
    struct stat st;
    // lstat rather than stat makes a symbolic link at the folder's name fail the directory test,
    // and the owner test refuses a folder another user made, which matters in the shared /tmp
    // fallback.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return core::fail("the single-instance folder " + folder.string() + " is not ours");

    const std::string lock_path = (folder / "instance.lock").string();
    const std::string socket_path = (folder / "instance.sock").string();
    int lock_fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd < 0) return sys_error("cannot open " + lock_path);
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. The lock belongs
    // to this open descriptor and lasts until it is closed, so it also ends when the process dies.
    if (flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
        close(lock_fd);
        if (errno != EWOULDBLOCK) return sys_error("cannot lock " + lock_path);
        if (!send_notice(socket_path, notice)) return core::fail("another copy is running but does not answer");
        // A success carrying nullptr tells the caller another copy has been notified and this one
        // should end.
        return std::unique_ptr<InstanceGuard>();
    }

    // We hold the lock: any socket left there belongs to a copy that has ended.
    unlink(socket_path.c_str());
    sockaddr_un addr;
    if (!socket_address(socket_path, addr)) {
        close(lock_fd);
        return core::fail("socket path too long: " + socket_path);
    }
    int listen_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Every failure below closes both descriptors, so the lock is released and a later launch can
    // try again.
    if (listen_fd < 0 || bind(listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_fd, 8) != 0) {
        auto e = sys_error("cannot listen on " + socket_path);
        if (listen_fd >= 0) close(listen_fd);
        close(lock_fd);
        return e;
    }
    // From here the guard owns both descriptors; the constructor is private, so acquire is the
    // only way to get one.
    return std::unique_ptr<InstanceGuard>(new InstanceGuard(lock_fd, listen_fd, socket_path));
}

// Must be called at most once per guard: assigning to a std::thread that is already running
// terminates the program.
void InstanceGuard::listen(std::function<void(std::string)> on_notice) {
    listener_ = std::thread([fd = listen_fd_, on_notice = std::move(on_notice)] {
        for (;;) {
            int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            // An interrupted accept is retried; any other error, including the one caused by the
            // destructor's shutdown, ends the thread.
            if (c < 0) {
                if (errno == EINTR) continue;
                return;  // the guard is closing
            }
            std::string notice;
            char buf[4096];
            // Reads until the sender closes. Reading stops once the text reaches 1 MiB (1 << 20
            // bytes), though the last read can add up to 4096 bytes more.
            for (ssize_t n; notice.size() < 1 << 20 && (n = read(c, buf, sizeof buf)) > 0;) notice.append(buf, static_cast<std::size_t>(n));
            close(c);
            // Notices are handled one at a time on the listener thread, so a slow callback delays
            // later connections.
            on_notice(std::move(notice));
        }
    });
}

// shutdown comes first so the blocked accept returns; the descriptor is closed only after the
// join, so its number cannot be reused while the thread still uses it; the lock goes last, after
// the socket file is gone.
InstanceGuard::~InstanceGuard() {
    shutdown(listen_fd_, SHUT_RDWR);
    if (listener_.joinable()) listener_.join();
    close(listen_fd_);
    unlink(socket_path_.c_str());
    close(lock_fd_);
}

// Skips argv[0]; cwd is an empty string when the working folder cannot be read. Example: run with
// one argument a.txt from /home/u, it gives {"args":["a.txt"],"cwd":"/home/u"}.
std::string launch_notice(int argc, char** argv) {
    boost::json::array args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::error_code ec;
    auto cwd = fs::current_path(ec);
    return boost::json::serialize(boost::json::object{{"args", std::move(args)}, {"cwd", ec ? "" : cwd.string()}});
}

}  // namespace kermela::shell

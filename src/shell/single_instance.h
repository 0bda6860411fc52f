// One running copy per user: the first process holds a lock keyed by the bundle identifier
// and listens on a local socket beside it; a later launch hands it a notice and ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/result.h"

namespace kermela::shell {

class InstanceGuard {
public:
    // The guard of the first copy, or nullptr when another copy holds the lock (it has then
    // been sent `notice`). A folder or socket that cannot be set up is an error.
    static core::Result<std::unique_ptr<InstanceGuard>> acquire(std::string_view key, const std::string& notice);

    // Starts listening on a background thread; `on_notice` runs on that thread.
    void listen(std::function<void(std::string)> on_notice);

    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

private:
    InstanceGuard(int lock_fd, int listen_fd, std::string socket_path)
        : lock_fd_(lock_fd), listen_fd_(listen_fd), socket_path_(std::move(socket_path)) {}

    int lock_fd_;
    int listen_fd_;
    std::string socket_path_;
    std::thread listener_;
};

// The notice a later launch sends: its arguments and working folder (the running copy only
// needs to know that it happened).
std::string launch_notice(int argc, char** argv);

}  // namespace kermela::shell

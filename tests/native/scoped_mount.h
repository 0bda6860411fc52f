// Mounts for the tests that need a full disk or a target that cannot be renamed over: a
// small tmpfs, or a file bound over another. They need root; without it the tests skip.
//
// The first mount moves the test process into a mount namespace of its own, so whatever
// happens to the test (a failed assertion, a crash) its mounts vanish with the process and
// are never seen by the rest of the machine. The destructor unmounts as well, for tests
// that run one after another in one process.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kermela::test {

class ScopedMount {
public:
    // A tmpfs of `bytes` bytes on the folder `where` (created when missing).
    static ScopedMount tmpfs(const std::filesystem::path& where, std::size_t bytes);
    // `source` bound over `where` (both must exist and be of the same kind).
    static ScopedMount bind(const std::filesystem::path& source, const std::filesystem::path& where);

    ScopedMount(ScopedMount&& other) noexcept : where_(std::move(other.where_)), error_(std::move(other.error_)) {
        other.where_.reset();
    }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;
    ~ScopedMount();

    bool mounted() const { return where_.has_value(); }
    // Why the mount could not be made (for the skip message).
    const std::string& error() const { return error_; }

private:
    ScopedMount() = default;
    std::optional<std::filesystem::path> where_;
    std::string error_;
};

}  // namespace kermela::test

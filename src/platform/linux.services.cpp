/*
 * Adapts the Linux folder, opener and trash functions to core::Services; each override forwards
 * its arguments unchanged, and make_linux_services returns a fresh instance owned by the caller.
 */
#include "linux.services.h"

#include "linux.folders.h"
#include "linux.opener.h"
#include "linux.trash.h"

namespace kermela::platform {
namespace {

class LinuxServices final : public core::Services {
public:
    std::optional<std::filesystem::path> user_folder(core::UserFolder which) const override {
        return linux_user_folder(which);
    }
    core::Result<void> open_with_default(const std::string& target) override {
        return linux_open_with_default(target);
    }
    core::Result<void> move_to_trash(const std::filesystem::path& path) override { return linux_move_to_trash(path); }
};

}  // namespace

std::unique_ptr<core::Services> make_linux_services() { return std::make_unique<LinuxServices>(); }

}  // namespace kermela::platform

// Interim: the Linux services land next.
#include "linux.services.h"

namespace kermela::platform {
namespace {
class LinuxServices final : public core::Services {
public:
    std::optional<std::filesystem::path> user_folder(core::UserFolder) const override { return std::nullopt; }
    core::Result<void> open_with_default(const std::string&) override { return core::fail("not yet available"); }
    core::Result<void> move_to_trash(const std::filesystem::path&) override { return core::fail("not yet available"); }
};
}  // namespace

std::unique_ptr<core::Services> make_linux_services() { return std::make_unique<LinuxServices>(); }

}  // namespace kermela::platform

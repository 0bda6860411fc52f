/*
 * Refuses paths under a vault that, once links are resolved, lead outside the vault root, and
 * applies this check to the folder found for a vault key.
 */
#include "vault_containment.h"

#include "fs_error.h"
#include "path_compare.h"
#include "vault_naming.h"

namespace kermela::core {
namespace fs = std::filesystem;

Result<void> verifier_dans_coffre(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::file_status entry = fs::symlink_status(path, ec);
    // A missing path, or one whose status cannot be read, passes.
    if (ec || !fs::exists(entry)) return {};  // nothing there yet: nothing to follow
    // A link whose target does not exist is refused.
    if (fs::is_symlink(entry) && !fs::exists(fs::status(path, ec))) return fail(kLinkOutOfVault);
    // Both paths are resolved through their links, so the comparison is between real locations.
    const fs::path real_root = fs::weakly_canonical(root, ec);
    if (ec) return system_error(ec);
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return system_error(ec);
    // The root itself and anything strictly below it are accepted.
    if (same_path(real, real_root) || is_strictly_inside(real, real_root)) return {};
    return fail(kLinkOutOfVault);
}

Result<fs::path> dossier_coffre_verifie(const std::optional<std::string>& racine, std::string_view key,
                                        const Services& services) {
    auto root = base_coffre(racine, services);
    if (!root) return root;
    auto folder = dossier_coffre(racine, key, services);
    if (!folder) return folder;
    if (auto inside = verifier_dans_coffre(root.value(), folder.value()); !inside) return std::move(inside).take_error();
    return folder;
}

}  // namespace kermela::core

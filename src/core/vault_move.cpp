#include "fs_probe.h"
#include "vault_move.h"

#include <vector>

#include "atomic_write.h"
#include "free_name.h"
#include "fs_error.h"
#include "path_compare.h"
#include "utf8.h"
#include "vault_containment.h"
#include "vault_naming.h"

namespace kermela::core {
namespace fs = std::filesystem;

namespace {

inline constexpr const char* kTargetInsideSource =
    "d\u00e9placement impossible : le dossier cible se trouve dans le dossier \u00e0 d\u00e9placer";

// Both paths with links resolved, so that two spellings of one tree are recognised.
struct RealPaths {
    fs::path source, target;
    bool known = false;
};
RealPaths resolve(const fs::path& source, const fs::path& target) {
    std::error_code e1, e2;
    RealPaths real{fs::weakly_canonical(source, e1), fs::weakly_canonical(target, e2)};
    real.known = !e1 && !e2;
    return real;
}

// Hidden files (the source's own marker among them) and what interrupted writes left behind:
// regular files that are not carried over to the merged folder.
bool is_left_behind(const fs::directory_entry& entry) {
    std::error_code ec;
    const std::string name = entry.path().filename().string();
    if (name.empty() || (name.front() != '.' && !is_temporary_name(name))) return false;
    return fs::is_regular_file(entry.symlink_status(ec));
}

// Moves everything `source` holds into `target` under free names. Hidden files are dropped
// (the target keeps its own marker), and so are leftovers of interrupted writes: carried
// over under a free name they would no longer belong to any document. Single failures are
// passed over; what could not be moved stays in `source`.
void merge_into(const fs::path& source, const fs::path& target) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    for (const fs::directory_entry& entry : entries) {
        if (is_left_behind(entry)) {
            fs::remove(entry.path(), ec);
            continue;
        }
        const std::string name = first_free_name_in(target, entry.path().filename().string());
        fs::rename(entry.path(), target / name, ec);
    }
}

}  // namespace

Result<void> deplacer_coffre(const fs::path& source, const fs::path& target) {
    if (same_path(source, target)) return {};
    if (!can_examine(source)) return {};  // nothing to move
    const RealPaths real = resolve(source, target);
    if (real.known && same_path(real.source, real.target)) return {};
    if (is_strictly_inside(target, source) || (real.known && is_strictly_inside(real.target, real.source)))
        return fail(kTargetInsideSource);
    std::error_code ec;
    if (!can_examine(target)) {
        std::error_code ignored;
        fs::create_directories(target.parent_path(), ignored);
        fs::rename(source, target, ec);
        if (ec) return system_error(ec);
        return {};
    }
    fs::create_directories(target, ec);
    if (ec) return system_error(ec);
    merge_into(source, target);
    // Only an emptied folder goes: anything the merge could not carry over stays with it.
    fs::remove(source, ec);
    return {};
}

Result<void> renommer_coffre(const std::string& ancien, const std::string& nouveau,
                             const std::optional<std::string>& racine, const Services& services) {
    auto source = dossier_coffre_verifie(racine, ancien, services);
    if (!source) return std::move(source).take_error();
    auto target = dossier_coffre_verifie(racine, nouveau, services);
    if (!target) return std::move(target).take_error();
    return deplacer_coffre(source.value(), target.value());
}

Result<void> migrer_coffre_par_id(const std::string& id, const std::string& cle_cible,
                                  const std::optional<std::string>& ancien_libelle,
                                  const std::optional<std::string>& racine, const Services& services) {
    auto root_result = base_coffre(racine, services);
    if (!root_result) return std::move(root_result).take_error();
    const fs::path root = root_result.value();
    const fs::path target = root / assainir_segment(cle_cible);
    const std::string suffix = "__" + assainir_segment(id);
    // A merge walks its source and fills its target: neither may lead out of the vault.
    const auto move_inside = [&](const fs::path& source) -> Result<void> {
        if (auto inside = verifier_dans_coffre(root, source); !inside) return inside;
        if (auto inside = verifier_dans_coffre(root, target); !inside) return inside;
        return deplacer_coffre(source, target);
    };

    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code status_error;
        if (!it->is_directory(status_error) || same_path(it->path(), target)) continue;
        std::string name = it->path().filename().string();
        if (!is_valid_utf8(name)) name.clear();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return move_inside(it->path());
    }
    if (ancien_libelle) {
        const fs::path old_folder = root / assainir_segment(*ancien_libelle);
        if (can_examine(old_folder) && !same_path(old_folder, target)) return move_inside(old_folder);
    }
    return {};
}

}  // namespace kermela::core

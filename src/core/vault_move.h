// Moving a case-file folder to another key: a plain rename when the target is free, else a
// merge into the existing target that keeps every document under a free name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "result.h"
#include "services.h"

namespace kermela::core {

// Refused when the target lies inside the source (the vault root into one of its own
// sub-folders): that would take the root and the other case-file folders with it.
// After a merge, the source is removed only if nothing is left in it.
Result<void> deplacer_coffre(const std::filesystem::path& source, const std::filesystem::path& target);

Result<void> renommer_coffre(const std::string& ancien, const std::string& nouveau,
                             const std::optional<std::string>& racine, const Services& services);

Result<void> migrer_coffre_par_id(const std::string& id, const std::string& cle_cible,
                                  const std::optional<std::string>& ancien_libelle,
                                  const std::optional<std::string>& racine, const Services& services);

}  // namespace kermela::core

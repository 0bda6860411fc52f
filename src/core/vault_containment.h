// Keeping every vault command inside its vault: a case-file folder or a document that is a
// symbolic link leading out of the vault root is never followed. Links that stay inside the
// vault (and a vault root that is itself reached through links) are fine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "result.h"
#include "services.h"

namespace kermela::core {

// Text given when a folder or document of the vault is a link that leads elsewhere.
inline constexpr const char* kLinkOutOfVault =
    "chemin refus\u00e9 : un lien symbolique m\u00e8ne hors du coffre";

// Succeeds when `path` (a case-file folder or a document below `root`) does not exist yet, or
// lies inside `root` once every link is resolved. A dangling link is refused too: what it
// would lead to is unknown.
Result<void> verifier_dans_coffre(const std::filesystem::path& root, const std::filesystem::path& path);

// The case-file folder of `key` (dossier_coffre), checked as above.
Result<std::filesystem::path> dossier_coffre_verifie(const std::optional<std::string>& racine, std::string_view key,
                                                     const Services& services);

}  // namespace kermela::core

// The filing work inside one case-file folder: list, read, write, import, open, trash.
// Every document name goes through assainir_segment, so it never leaves its folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "result.h"
#include "services.h"

namespace kermela::core {

struct VaultFolderRef {
    std::string sous_dossier;
    std::optional<std::string> racine;
};

// Answers the folder's path as text (invalid bytes replaced). Creates nothing.
Result<std::string> chemin_coffre(const VaultFolderRef& ref, const Services& services);

// Creates the case-file folder, its marker and the root's read-me; answers the folder.
Result<std::filesystem::path> preparer_dossier(const VaultFolderRef& ref, const Services& services,
                                               bool create_root_first);

Result<std::vector<std::string>> lister_documents_coffre(const VaultFolderRef& ref, const Services& services);
Result<std::vector<std::uint8_t>> lire_document_coffre(const VaultFolderRef& ref, const std::string& nom,
                                                       const Services& services);
Result<void> ecrire_document_coffre(const VaultFolderRef& ref, const std::string& nom,
                                    std::span<const std::uint8_t> octets, const Services& services);
Result<std::string> importer_document(const std::string& source, const VaultFolderRef& ref,
                                      const std::string& nom_cible, const Services& services);
Result<void> ouvrir_document(const VaultFolderRef& ref, const std::string& nom, Services& services);
Result<void> ouvrir_coffre(const VaultFolderRef& ref, Services& services);
Result<void> corbeille_document(const VaultFolderRef& ref, const std::string& nom, Services& services);

}  // namespace kermela::core

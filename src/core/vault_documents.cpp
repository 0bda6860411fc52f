#include "fs_probe.h"
#include "vault_documents.h"

#include "atomic_write.h"
#include "file_read.h"
#include "free_name.h"
#include "fs_error.h"
#include "text_trim.h"
#include "utf8.h"
#include "vault_marker.h"
#include "vault_naming.h"

namespace kermela::core {
namespace fs = std::filesystem;

namespace {

inline constexpr const char* kInvalidFileName = "nom de fichier invalide";

Result<fs::path> document_path(const VaultFolderRef& ref, const std::string& nom, const Services& services) {
    auto folder = dossier_coffre(ref.racine, ref.sous_dossier, services);
    if (!folder) return folder;
    return folder.value() / assainir_segment(nom);
}

Result<void> open_path(const fs::path& path, Services& services) {
    // The opener tells a file from a link by its leading '/'.
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return system_error(ec);
    const std::string text = absolute.string();
    if (!is_valid_utf8(text)) return fail(kInvalidPath);
    return services.open_with_default(text);
}

}  // namespace

Result<std::string> chemin_coffre(const VaultFolderRef& ref, const Services& services) {
    auto folder = dossier_coffre(ref.racine, ref.sous_dossier, services);
    if (!folder) return std::move(folder).take_error();
    return to_utf8_lossy(folder.value().string());
}

Result<fs::path> preparer_dossier(const VaultFolderRef& ref, const Services& services, bool create_root_first) {
    auto folder = dossier_coffre(ref.racine, ref.sous_dossier, services);
    if (!folder) return folder;
    std::error_code ec;
    fs::create_directories(folder.value(), ec);
    if (ec) return system_error(ec);
    if (!is_blank(ref.sous_dossier)) poser_marqueur(folder.value(), ref.sous_dossier);
    if (auto root = base_coffre(ref.racine, services)) {
        if (create_root_first) fs::create_directories(root.value(), ec);
        poser_lisezmoi_racine(root.value());
    }
    return folder;
}

Result<std::vector<std::string>> lister_documents_coffre(const VaultFolderRef& ref, const Services& services) {
    auto folder = dossier_coffre(ref.racine, ref.sous_dossier, services);
    if (!folder) return std::move(folder).take_error();
    if (!can_examine(folder.value())) return std::vector<std::string>{};  // never filed into yet
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.value(), ec);
    if (ec) return system_error(ec);
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return system_error(ec);
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !is_valid_utf8(name)) continue;
        std::error_code status_error;
        if (!fs::is_regular_file(it->path(), status_error)) continue;
        names.push_back(std::move(name));
    }
    if (ec) return system_error(ec);
    return names;
}

Result<std::vector<std::uint8_t>> lire_document_coffre(const VaultFolderRef& ref, const std::string& nom,
                                                       const Services& services) {
    auto path = document_path(ref, nom, services);
    if (!path) return std::move(path).take_error();
    return read_whole_file(path.value());
}

Result<void> ecrire_document_coffre(const VaultFolderRef& ref, const std::string& nom,
                                    std::span<const std::uint8_t> octets, const Services& services) {
    auto folder = preparer_dossier(ref, services, false);
    if (!folder) return std::move(folder).take_error();
    return ecrire_atomique(folder.value() / assainir_segment(nom), octets);
}

Result<std::string> importer_document(const std::string& source, const VaultFolderRef& ref,
                                      const std::string& nom_cible, const Services& services) {
    auto folder = preparer_dossier(ref, services, false);
    if (!folder) return std::move(folder).take_error();
    const std::string name = first_free_name_in(folder.value(), assainir_segment(nom_cible));
    std::error_code ec;
    // The free name was checked just above, so an existing file is never overwritten.
    fs::copy_file(source, folder.value() / name, fs::copy_options::none, ec);
    if (ec) return system_error(ec);
    if (!is_valid_utf8(name)) return fail(kInvalidFileName);
    return name;
}

Result<void> ouvrir_document(const VaultFolderRef& ref, const std::string& nom, Services& services) {
    auto path = document_path(ref, nom, services);
    if (!path) return std::move(path).take_error();
    return open_path(path.value(), services);
}

Result<void> ouvrir_coffre(const VaultFolderRef& ref, Services& services) {
    auto folder = preparer_dossier(ref, services, true);
    if (!folder) return std::move(folder).take_error();
    return open_path(folder.value(), services);
}

Result<void> corbeille_document(const VaultFolderRef& ref, const std::string& nom, Services& services) {
    auto path = document_path(ref, nom, services);
    if (!path) return std::move(path).take_error();
    if (!can_examine(path.value())) return {};  // already gone
    return services.move_to_trash(path.value());
}

}  // namespace kermela::core

#include "fs_probe.h"
#include "vault_documents.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atomic_write.h"
#include "file_read.h"
#include "free_name.h"
#include "fs_error.h"
#include "text_trim.h"
#include "utf8.h"
#include "vault_containment.h"
#include "vault_marker.h"
#include "vault_naming.h"

namespace kermela::core {
namespace fs = std::filesystem;

namespace {

inline constexpr const char* kInvalidFileName = "nom de fichier invalide";

// The document's path, refused when the folder or the document is a link out of the vault.
Result<fs::path> document_path(const VaultFolderRef& ref, const std::string& nom, const Services& services) {
    auto folder = dossier_coffre_verifie(ref.racine, ref.sous_dossier, services);
    if (!folder) return folder;
    fs::path path = folder.value() / assainir_segment(nom);
    auto root = base_coffre(ref.racine, services);
    if (!root) return std::move(root).take_error();
    if (auto inside = verifier_dans_coffre(root.value(), path); !inside) return std::move(inside).take_error();
    return path;
}

// Closes a descriptor on every return.
struct ReadDescriptor {
    int fd;
    ~ReadDescriptor() { if (fd >= 0) ::close(fd); }
};

// Copies the regular file at `source` to `target`, a name that must still be free: the bytes
// go to a temporary file first, so a failure (a full disk, a source that cannot be read to
// its end) leaves nothing under the target's name, and the answer is the real cause.
Result<void> copy_to_new_file(const fs::path& source, const fs::path& target) {
    // Non-blocking open: a named pipe must not hold the program waiting for a writer.
    ReadDescriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return system_error(errno);
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return system_error(errno);
    // Only ordinary files are copied: a device could be endless.
    if (!S_ISREG(info.st_mode)) return system_error(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    // The copy keeps the source's permission bits, so a private file stays private.
    auto copy = TemporaryFile::create(target, info.st_mode & 0777);
    if (!copy) return std::move(copy).take_error();
    std::vector<std::uint8_t> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return system_error(errno);  // the temporary file goes with `copy`
        }
        if (n == 0) break;
        if (auto written = copy.value().write({buffer.data(), static_cast<std::size_t>(n)}); !written) return written;
    }
    return copy.value().commit(TemporaryFile::Replace::never);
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
    auto folder = dossier_coffre_verifie(ref.racine, ref.sous_dossier, services);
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
    auto folder = dossier_coffre_verifie(ref.racine, ref.sous_dossier, services);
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
        if (is_temporary_name(name)) continue;  // the debris of an interrupted write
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
    auto path = document_path(ref, nom, services);
    if (!path) return std::move(path).take_error();
    return ecrire_atomique(path.value(), octets);
}

Result<std::string> importer_document(const std::string& source, const VaultFolderRef& ref,
                                      const std::string& nom_cible, const Services& services) {
    auto folder = preparer_dossier(ref, services, false);
    if (!folder) return std::move(folder).take_error();
    const std::string name = first_free_name_in(folder.value(), assainir_segment(nom_cible));
    if (!is_valid_utf8(name)) return fail(kInvalidFileName);
    if (auto copied = copy_to_new_file(source, folder.value() / name); !copied) return std::move(copied).take_error();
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
    // Only the folder is checked: the trash takes a document that is a link as the link
    // itself, so a stray link can still be thrown away.
    auto folder = dossier_coffre_verifie(ref.racine, ref.sous_dossier, services);
    if (!folder) return std::move(folder).take_error();
    const fs::path path = folder.value() / assainir_segment(nom);
    if (!can_examine(path)) return {};  // already gone
    return services.move_to_trash(path);
}

}  // namespace kermela::core

#include "fs_probe.h"
#include "durable_space.h"

#include <cerrno>

#include "file_read.h"
#include "fs_error.h"
#include "utf8.h"
#include "vault_containment.h"

namespace kermela::core {

Result<std::filesystem::path> durable_space_path(const Services& services) {
    const auto config = services.user_folder(UserFolder::config);
    if (!config) return fail(kUnknownPath);
    const std::filesystem::path folder = *config / kDurableFolderName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return system_error(ec);
    // The folder may itself be a link (the user moved it elsewhere on purpose), but the file
    // in it must not lead out of it: reading would hand the page a file from anywhere.
    std::filesystem::path file = folder / kDurableFileName;
    if (auto inside = verifier_dans_coffre(folder, file); !inside) return std::move(inside).take_error();
    return file;
}

Result<std::optional<std::string>> lire_espace_durable(const Services& services) {
    auto path = durable_space_path(services);
    if (!path) return std::move(path).take_error();
    if (!can_examine(path.value())) return std::optional<std::string>{};  // nothing saved yet
    auto bytes = read_whole_file(path.value());
    if (!bytes) return std::move(bytes).take_error();
    std::string text(bytes.value().begin(), bytes.value().end());
    if (!is_valid_utf8(text)) return system_error(EILSEQ);
    return std::optional<std::string>{std::move(text)};
}

Result<void> ecrire_espace_durable(const Services& services, std::string_view contenu,
                                   AtomicWriteOptions options) {
    auto path = durable_space_path(services);
    if (!path) return std::move(path).take_error();
    const auto* data = reinterpret_cast<const std::uint8_t*>(contenu.data());
    return ecrire_atomique(path.value(), {data, contenu.size()}, options);
}

}  // namespace kermela::core

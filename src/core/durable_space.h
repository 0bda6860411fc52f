// The durable local space: one text file in the user's configuration folder that mirrors the
// page's own keys of the local store. The shell never parses it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "atomic_write.h"
#include "result.h"
#include "services.h"

namespace kermela::core {

inline constexpr const char* kDurableFolderName = "Kermela - sauvegarde locale";
inline constexpr const char* kDurableFileName = "espace-local.json";

// The file's path; its folder is created (with missing parents) on every call. A file that
// is a link leading out of that folder (or nowhere) is refused, for reading and writing alike.
Result<std::filesystem::path> durable_space_path(const Services& services);

// nullopt when there is no file yet.
Result<std::optional<std::string>> lire_espace_durable(const Services& services);

Result<void> ecrire_espace_durable(const Services& services, std::string_view contenu,
                                   AtomicWriteOptions options = {});

}  // namespace kermela::core

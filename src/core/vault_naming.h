// Where the vault is and how the names that come from the page become safe path segments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "result.h"
#include "services.h"

namespace kermela::core {

// The read-me file placed at the top of every vault root.
inline constexpr const char* kReadMeName = "\u26A0 IMPORTANT - ne pas supprimer.txt";
std::string_view read_me_text();

// Makes one path segment out of any text: never empty, no separator, no NUL, not hidden,
// never "." or "..". So a name from the page can never leave its folder.
std::string assainir_segment(std::string_view text);

struct StemAndExtension {
    std::string stem;
    std::string extension;  // without the dot; empty when there is none
};
StemAndExtension separer_extension(std::string_view name);

// The vault root: `racine` trimmed when it is not blank (it must then be an absolute path),
// else Documents/orvane/documents.
Result<std::filesystem::path> base_coffre(const std::optional<std::string>& racine, const Services& services);

// The case-file folder of `key` (the root itself for a blank key). Creates nothing.
Result<std::filesystem::path> dossier_coffre(const std::optional<std::string>& racine, std::string_view key,
                                             const Services& services);

// Writes the read-me into `root` unless a file of that name is already there. Never fails.
void poser_lisezmoi_racine(const std::filesystem::path& root);

}  // namespace kermela::core

// The small marker file each case-file folder carries, so a moved vault can be found again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "identity.gen.h"

namespace kermela::core {

inline constexpr const char* kMarkerName = ".coffre-dossier.json";
inline constexpr const char* kProductName = KERMELA_NOM;

// Escapes a text for a JSON string of the marker: quote and backslash escaped, tab and line
// breaks turned into spaces, other control characters dropped.
std::string echapper_json(std::string_view text);

// The marker's content for the key exactly as the page sent it.
std::string marker_text(std::string_view key);

// Writes the marker into `folder` unless one is already there (it keeps its first content).
// Never fails.
void poser_marqueur(const std::filesystem::path& folder, std::string_view key);

}  // namespace kermela::core

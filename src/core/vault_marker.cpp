/*
 * Builds and writes the JSON marker file a case-file folder carries. echapper_json makes the
 * product name and the key fit inside JSON strings, marker_text puts them into a fixed object, and
 * poser_marqueur writes that object atomically, ignoring any write failure.
 */
#include "fs_probe.h"
#include "vault_marker.h"

#include <cstdint>

#include "atomic_write.h"

namespace kermela::core {

std::string echapper_json(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            // Tab and line breaks become spaces so the key stays on one line: "a\tb" gives "a b".
            case '\t': case '\n': case '\r': out += ' '; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                // The cast keeps bytes 0x80 and above, so UTF-8 letters pass through; only
                // controls below 0x20 are dropped.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

std::string marker_text(std::string_view key) {
    const std::string a = echapper_json(kProductName);
    const std::string k = echapper_json(key);
    std::string text = "{\n";
    text += "  \"app\": \"" + a + "\",\n";
    text += "  \"type\": \"coffre-dossier/1\",\n";
    text += "  \"dossier\": \"" + k + "\",\n";
    text += "  \"note\": \"Documents du dossier \u00ab " + k + " \u00bb, g\u00e9r\u00e9s par " + a +
            ". Ne supprimez pas ce fichier : il permet de retrouver ce dossier s'il est d\u00e9plac\u00e9.\"\n";
    text += "}\n";
    return text;
}

void poser_marqueur(const std::filesystem::path& folder, std::string_view key) {
    const std::filesystem::path path = folder / kMarkerName;
    // Any entry of that name is left as it is, so the first key written stays.
    if (entry_exists(path)) return;
    const std::string text = marker_text(key);
    (void)ecrire_atomique(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace kermela::core

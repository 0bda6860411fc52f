/*
 * Turns text from the page into path segments and places the vault root and its case-file folders.
 * base_coffre picks the root, either the given absolute path or the default below the documents
 * folder. dossier_coffre appends a key cleaned by assainir_segment, and poser_lisezmoi_racine
 * writes the read-me into the root once.
 */
#include "fs_probe.h"
#include "vault_naming.h"

#include "atomic_write.h"
#include "fs_error.h"
#include "text_trim.h"

namespace kermela::core {

// Lines end in CRLF.
std::string_view read_me_text() {
    static constexpr std::string_view text =
        "Ce dossier contient les DOCUMENTS (fiches de paie, courriers, PDF...) rang\u00e9s par le logiciel,\r\n"
        "un sous-dossier par personne suivie.\r\n"
        "\r\n"
        "\u26A0 NE SUPPRIMEZ PAS ce dossier ni son contenu : vous perdriez les pi\u00e8ces jointes de vos dossiers.\r\n"
        "\r\n"
        "Pour d\u00e9placer vos documents ailleurs, faites-le depuis l'application (menu Emplacement),\r\n"
        "ou d\u00e9placez ce dossier entier puis utilisez \u00ab Retrouver mes dossiers \u00bb dans l'application.\r\n";
    return text;
}

std::string assainir_segment(std::string_view text) {
    // Slash, backslash, colon and NUL become '_': "a/b" gives "a_b", one segment, not a
    // sub-folder.
    std::string replaced(text);
    for (char& c : replaced)
        if (c == '/' || c == ':' || c == '\\' || c == '\0') c = '_';
    std::string_view s = trim_unicode_space(replaced);
    // Dots and spaces are stripped until neither leads: a single pass would turn ". .." into
    // "..", the parent folder.
    while (!s.empty() && s.front() == '.') {
        while (!s.empty() && s.front() == '.') s.remove_prefix(1);
        s = trim_unicode_space(s);
    }
    // An empty result, from "", "   " or "...", falls back to "document".
    return s.empty() ? std::string("document") : std::string(s);
}

StemAndExtension separer_extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // No extension for a name without a dot, a leading-dot name such as ".bashrc", or a trailing
    // dot as in "a.". Otherwise the split is at the last dot: "a.tar.gz" gives "a.tar" and "gz".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return {std::string(name), {}};
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

Result<std::filesystem::path> base_coffre(const std::optional<std::string>& racine, const Services& services) {
    if (racine) {
        const std::string_view trimmed = trim_unicode_space(*racine);
        // A NUL could not pass into an operating-system path, so it is refused before any use.
        if (has_nul(trimmed)) return fail(kInvalidPath);
        // A racine that is only spaces falls through to the default, like a missing one.
        if (!trimmed.empty()) {
            std::filesystem::path root{std::string(trimmed)};
            // A relative root would depend on the working directory, so it is refused.
            if (!root.is_absolute()) return fail(kRelativePath);
            return root;
        }
    }
    const auto documents = services.user_folder(UserFolder::documents);
    if (!documents) return fail(kUnknownPath);
    return *documents / "orvane" / "documents";
}

Result<std::filesystem::path> dossier_coffre(const std::optional<std::string>& racine, std::string_view key,
                                             const Services& services) {
    auto root = base_coffre(racine, services);
    // An error, or a blank key that means the root itself, is passed back unchanged.
    if (!root || is_blank(key)) return root;
    return root.value() / assainir_segment(key);
}

void poser_lisezmoi_racine(const std::filesystem::path& root) {
    const std::filesystem::path path = root / kReadMeName;
    if (entry_exists(path)) return;  // present, whatever its content: never rewritten
    const std::string_view text = read_me_text();
    (void)ecrire_atomique(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace kermela::core

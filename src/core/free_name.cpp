/*
 * Picks the first numbered variant of a wanted name that is not taken, asking either a caller's
 * predicate or the folder's entries.
 */
#include "fs_probe.h"
#include "free_name.h"

#include "vault_naming.h"

namespace kermela::core {

std::string candidate_name(std::string_view wanted, std::uint64_t n) {
    // With n = 2, releve.pdf gives releve_2.pdf; a name in which separer_extension finds no
    // extension just gets _2.
    if (n == 0) return std::string(wanted);
    const StemAndExtension parts = separer_extension(wanted);
    std::string name = parts.stem + "_" + std::to_string(n);
    if (!parts.extension.empty()) name += "." + parts.extension;
    return name;
}

std::string first_free_name(std::string_view wanted, const std::function<bool(const std::string&)>& taken) {
    // The loop has no bound: it ends only when taken answers false.
    for (std::uint64_t n = 0;; ++n) {
        std::string name = candidate_name(wanted, n);
        if (!taken(name)) return name;
    }
}

std::string first_free_name_in(const std::filesystem::path& folder, std::string_view wanted) {
    return first_free_name(wanted, [&](const std::string& name) { return entry_exists(folder / name); });
}

}  // namespace kermela::core

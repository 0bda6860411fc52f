#include "generations.h"

#include <algorithm>
#include <cctype>

#include "fs_error.h"
#include "utf8.h"
#include "vault_containment.h"

namespace kermela::core {
namespace fs = std::filesystem;

namespace {

struct Generation {
    std::string name;
    std::string suffix;  // after the prefix's last occurrence: starts with the time stamp
    std::string day;     // first ten bytes of the suffix; empty when it is shorter
};

bool ends_with_zip(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".zip";
}

}  // namespace

std::vector<std::string> generations_to_delete(const std::vector<std::string>& names, std::string_view prefix,
                                               RetentionPolicy policy) {
    std::vector<Generation> candidates;
    for (const std::string& name : names) {
        if (!ends_with_zip(name)) continue;
        const std::size_t at = name.rfind(prefix);
        if (at == std::string::npos) continue;
        Generation g{name, name.substr(at + prefix.size()), {}};
        // A tenth byte inside a multi-byte character would cut it in two: the day then ends
        // at the last whole character.
        if (g.suffix.size() >= 10) g.day = g.suffix.substr(0, utf8_prefix_length(g.suffix, 10));
        candidates.push_back(std::move(g));
    }
    if (candidates.size() <= policy.keep_recent) return {};
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Generation& a, const Generation& b) { return a.suffix > b.suffix; });

    std::vector<bool> kept(candidates.size(), false);
    for (std::size_t i = 0; i < candidates.size() && i < policy.keep_recent; ++i) kept[i] = true;
    std::vector<std::string_view> days;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& day = candidates[i].day;
        if (day.empty() || std::find(days.begin(), days.end(), day) != days.end()) continue;
        if (days.size() >= policy.keep_days) break;
        days.push_back(day);
        kept[i] = true;
    }
    std::vector<std::string> doomed;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!kept[i]) doomed.push_back(candidates[i].name);
    return doomed;
}

Result<std::uint64_t> elaguer_generations(const fs::path& folder, std::string_view prefix, RetentionPolicy policy) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::uint64_t{0};
    std::vector<std::string> names;
    fs::directory_iterator it(folder, ec);
    if (ec) return system_error(ec);
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;  // unreadable entries are passed over
        std::error_code status_error;
        if (!it->is_regular_file(status_error)) continue;
        // A link to a file elsewhere is not a generation of this folder: counted as one, it
        // would push real generations out of those kept.
        if (it->is_symlink(status_error) && !verifier_dans_coffre(folder, it->path())) continue;
        std::string name = it->path().filename().string();
        if (is_valid_utf8(name)) names.push_back(std::move(name));
    }
    std::uint64_t deleted = 0;
    for (const std::string& name : generations_to_delete(names, prefix, policy))
        if (fs::remove(folder / name, ec)) ++deleted;
    return deleted;
}

}  // namespace kermela::core

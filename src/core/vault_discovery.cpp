#include "vault_discovery.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "path_compare.h"
#include "utf8.h"
#include "vault_containment.h"
#include "vault_marker.h"

namespace kermela::core {
namespace fs = std::filesystem;

namespace {

// Folders that hold application data or are hidden: never vaults, often huge.
bool is_skipped_name(const std::string& name) {
    if (name.empty() || !is_valid_utf8(name)) return false;
    return name.front() == '.' || name == "AppData" || name == "Library" || name == "node_modules";
}

// A linked folder is entered only when it stays inside the place (a link to the system's
// root or to another disk would have the search list folders nobody asked about) and does not
// lead back to the folder that holds it or above (the same vaults again under other names).
bool may_enter_link(const fs::path& place, const fs::path& folder, const fs::path& link) {
    if (!verifier_dans_coffre(place, link)) return false;
    std::error_code e1, e2;
    const fs::path real_folder = fs::weakly_canonical(folder, e1), real_target = fs::weakly_canonical(link, e2);
    if (e1 || e2) return false;
    return !same_path(real_target, real_folder) && !is_strictly_inside(real_folder, real_target);
}

class MarkerSearch {
public:
    MarkerSearch(DiscoveryLimits limits, std::vector<std::string>& results)
        : limits_(limits), results_(results) {}

    // Searches `folder`, which lies inside `place`, the folder the search started from.
    void search(const fs::path& place, const fs::path& folder, int depth, const std::vector<fs::path>& skip) {
        if (depth > limits_.max_depth || count_ > limits_.entry_budget) return;
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) return;
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) return;  // the listing broke off: keep what was found
            if (++count_ > limits_.entry_budget) return;
            const fs::path& path = it->path();
            const std::string name = path.filename().string();
            std::error_code status_error;
            const fs::file_status status = fs::status(path, status_error);  // links followed
            if (status_error) continue;
            if (fs::is_regular_file(status) && name == kMarkerName) {
                if (folder.has_relative_path() && folder.has_parent_path())
                    results_.push_back(to_utf8_lossy(folder.parent_path().string()));
            } else if (fs::is_directory(status)) {
                if (is_skipped_name(name)) continue;
                if (std::any_of(skip.begin(), skip.end(), [&](const fs::path& p) { return same_path(p, path); }))
                    continue;
                if (it->is_symlink(status_error) && !may_enter_link(place, folder, path)) continue;
                search(place, path, depth + 1, skip);
            }
        }
    }

private:
    DiscoveryLimits limits_;
    std::vector<std::string>& results_;
    std::size_t count_ = 0;
};

}  // namespace

std::vector<fs::path> discovery_places(const Services& services) {
    std::vector<fs::path> places;
    for (const UserFolder folder : {UserFolder::documents, UserFolder::desktop, UserFolder::downloads})
        if (auto path = services.user_folder(folder)) places.push_back(*path);
    if (const auto home = services.user_folder(UserFolder::home)) {
        static constexpr std::array<std::string_view, 6> kCloudFolders = {
            "iCloudDrive", "iCloud Drive", "OneDrive", "Dropbox", "Google Drive", "Mon Drive"};
        for (const std::string_view name : kCloudFolders) places.push_back(*home / name);
        places.push_back(*home);
    }
    return places;
}

std::vector<std::string> retrouver_coffres(const Services& services, DiscoveryLimits limits) {
    const std::vector<fs::path> places = discovery_places(services);
    std::vector<std::string> results;
    MarkerSearch search(limits, results);
    for (std::size_t i = 0; i < places.size(); ++i) {
        std::error_code ec;
        if (!fs::is_directory(places[i], ec)) continue;
        // A place already searched is not searched again from a later one (the home folder
        // holds the documents folder).
        const std::vector<fs::path> skip(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(i));
        search.search(places[i], places[i], 0, skip);
    }
    std::sort(results.begin(), results.end());
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return results;
}

}  // namespace kermela::core

// Finding vault roots again after the user moved them, by looking for folder markers in the
// usual places of the user's disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "services.h"

namespace kermela::core {

struct DiscoveryLimits {
    int max_depth = 3;                 // below a place, which is depth 0
    std::size_t entry_budget = 20000;  // directory entries for the whole search
};

// The places searched, in order; those the platform cannot name are left out.
std::vector<std::filesystem::path> discovery_places(const Services& services);

// Candidate vault roots, sorted (byte order) without repeats. Never fails. Below a place, a
// linked folder is searched only when it leads to a folder inside that place.
std::vector<std::string> retrouver_coffres(const Services& services, DiscoveryLimits limits = {});

}  // namespace kermela::core

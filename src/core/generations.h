// Pruning dated backup generations: the newest ones and the newest of each recent day stay.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace kermela::core {

struct RetentionPolicy {
    std::uint64_t keep_recent;  // garderRecentes
    std::uint64_t keep_days;    // garderJours
};

// Pure policy: given the file names of a folder, the names to delete. A name is a generation
// when it ends in ".zip" (any case) and contains `prefix`; the text after the prefix's last
// occurrence orders generations in time and starts with their day.
std::vector<std::string> generations_to_delete(const std::vector<std::string>& names, std::string_view prefix,
                                               RetentionPolicy policy);

// Deletes what the policy says in `folder`; answers how many deletions succeeded. A link
// among the files is a candidate only when it leads to a file inside `folder`, and deleting
// it removes the link alone, never the file it names.
Result<std::uint64_t> elaguer_generations(const std::filesystem::path& folder, std::string_view prefix,
                                          RetentionPolicy policy);

}  // namespace kermela::core

// Choosing a name that is not taken yet in a folder: "releve.pdf", then "releve_1.pdf",
// "releve_2.pdf" and so on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kermela::core {

// The n-th candidate for `wanted` (n = 0 is `wanted` itself).
std::string candidate_name(std::string_view wanted, std::uint64_t n);

// The first candidate for which `taken` answers false.
std::string first_free_name(std::string_view wanted, const std::function<bool(const std::string&)>& taken);

// The first candidate with no entry of that name in `folder` (a dangling link counts as taken).
std::string first_free_name_in(const std::filesystem::path& folder, std::string_view wanted);

}  // namespace kermela::core

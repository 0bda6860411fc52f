/*
 * Both checks compare the non-empty components of each path's lexically normal form, so trailing
 * or repeated separators change nothing.
 */
#include "path_compare.h"

#include <vector>

namespace kermela::core {
namespace {

std::vector<std::filesystem::path> components(const std::filesystem::path& p) {
    std::vector<std::filesystem::path> parts;
    for (const auto& part : p.lexically_normal())
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
    return components(a) == components(b);
}

bool is_strictly_inside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    const auto in = components(inner);
    const auto out = components(outer);
    // An equal count can only mean the same path, which is not strictly inside: "a/b" is inside
    // "a", "a" is not inside "a".
    if (in.size() <= out.size()) return false;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (in[i] != out[i]) return false;
    return true;
}

}  // namespace kermela::core

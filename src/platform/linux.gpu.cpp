/*
 * Scans the folder's entries for a name beginning "renderD"; a missing or unreadable folder, or
 * any iteration error, yields false.
 */
#include "platform/linux.gpu.h"

#include <system_error>

namespace kermela::platform {

bool has_gpu_render_node(const std::filesystem::path& dri_folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dri_folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace kermela::platform

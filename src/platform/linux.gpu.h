// Whether the machine has a graphics device a hardware OpenGL driver can draw through.
#pragma once

#include <filesystem>

namespace kermela::platform {

// True when `dri_folder` (the kernel's DRM device folder) holds a render node ("renderD…").
// Without one, OpenGL on Linux is Mesa's software renderer.
bool has_gpu_render_node(const std::filesystem::path& dri_folder = "/dev/dri");

}  // namespace kermela::platform

// The main window's icon: the application icon rendered at build time in several sizes and
// embedded in the executable, so the window shows it even when run from the build folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class wxIconBundle;

namespace kermela::shell {

struct WindowIconImage {
    int size;  // width and height in pixels
    const std::uint8_t* png;
    std::size_t length;
};

// The embedded pictures, smallest first (window_icon.gen.cpp).
std::span<const WindowIconImage> window_icon_images();

// Every embedded picture that decodes, for wxTopLevelWindow::SetIcons.
wxIconBundle window_icons();

}  // namespace kermela::shell

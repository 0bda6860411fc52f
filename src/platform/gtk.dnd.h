// Files dragged over and dropped on the web view, reported with their local paths
// (the page's own drop events do not carry paths).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kermela::platform {

enum class DragPhase { enter, over, leave, drop };

using DragListener = std::function<void(DragPhase, const std::vector<std::string>& paths)>;

// `widget` is the GtkWidget of the web view. The web view keeps its own drag handling.
void watch_file_drops(void* widget, DragListener listener);

}  // namespace kermela::platform

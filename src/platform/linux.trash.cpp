/*
 * Moves a path to the trash through GIO, returning an empty result on success, or else GIO's error
 * text, with a stock text when GIO gives none.
 */
#include "linux.trash.h"

#include <gio/gio.h>

namespace kermela::platform {

core::Result<void> linux_move_to_trash(const std::filesystem::path& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    const gboolean moved = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (moved) return {};
    std::string text = error ? error->message : "the file could not be moved to the trash";
    g_clear_error(&error);
    return core::fail(std::move(text));
}

}  // namespace kermela::platform

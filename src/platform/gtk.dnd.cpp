/*
 * Turns GTK drag-and-drop signals on one widget into enter, over, leave and drop phases for a
 * listener, with dropped URIs converted to local file paths. One DropWatch holds the state the
 * four handlers share. The widget owns it through object data and frees it when the widget goes,
 * cancelling any pending leave timer. Each leave waits 60 ms before it is reported, so the leave
 * GTK sends just before a drop stays silent.
 */
#include "platform/gtk.dnd.h"

#include <gtk/gtk.h>

namespace kermela::platform {

namespace {

// inside runs from the first motion until leave or drop; dropping runs from the drop until the
// data is handled; pending_leave is the timer id, 0 when none.
struct DropWatch {
    DragListener listener;
    bool inside = false;
    bool dropping = false;
    guint pending_leave = 0;
    std::vector<std::string> paths;  // from the latest data of the current drag
};

std::vector<std::string> local_paths(GtkSelectionData* data) {
    std::vector<std::string> out;
    gchar** uris = gtk_selection_data_get_uris(data);
    if (!uris) return out;
    // URIs that are not local files, for which g_filename_from_uri gives null, are skipped.
    for (gchar** u = uris; *u; ++u) {
        if (gchar* path = g_filename_from_uri(*u, nullptr, nullptr)) {
            out.emplace_back(path);
            g_free(path);
        }
    }
    g_strfreev(uris);
    return out;
}

void cancel_pending_leave(DropWatch* w) {
    if (w->pending_leave) g_source_remove(w->pending_leave);
    // Setting the id back to 0 makes a second call do nothing.
    w->pending_leave = 0;
}

gboolean on_motion(GtkWidget*, GdkDragContext*, gint, gint, guint, gpointer p) {
    auto* w = static_cast<DropWatch*>(p);
    cancel_pending_leave(w);
    // The first motion of a drag reports enter, later ones over, both with no paths.
    const bool first = !w->inside;
    w->inside = true;
    w->listener(first ? DragPhase::enter : DragPhase::over, {});
    return FALSE;
}

void on_leave(GtkWidget*, GdkDragContext*, guint, gpointer p) {
    // GTK sends "leave" just before a drop too: report it only if no drop follows at once.
    auto* w = static_cast<DropWatch*>(p);
    cancel_pending_leave(w);
    w->pending_leave = g_timeout_add(
        60,
        [](gpointer p) -> gboolean {
            auto* w = static_cast<DropWatch*>(p);
            // The id is cleared here because returning G_SOURCE_REMOVE ends the source itself, and
            // it must not be removed again.
            w->pending_leave = 0;
            if (w->inside && !w->dropping) {
                w->inside = false;
                w->paths.clear();
                w->listener(DragPhase::leave, {});
            }
            return G_SOURCE_REMOVE;
        },
        w);
}

void finish_drop(DropWatch* w) {
    w->dropping = false;
    w->inside = false;
    auto paths = std::move(w->paths);
    // A moved-from vector is in an unspecified state; clearing it leaves the watch empty for the
    // next drag.
    w->paths.clear();
    w->listener(DragPhase::drop, paths);
}

gboolean on_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer p) {
    auto* w = static_cast<DropWatch*>(p);
    cancel_pending_leave(w);
    w->dropping = true;
    // With paths already received, the drop is reported at once; otherwise the URI list is
    // requested and on_data finishes the drop.
    if (!w->paths.empty()) {
        finish_drop(w);
    } else {
        GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
        gtk_drag_get_data(widget, context, uri_list, time);
    }
    return FALSE;
}

void on_data(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint, gpointer p) {
    auto* w = static_cast<DropWatch*>(p);
    auto paths = local_paths(data);
    // Data with no local paths keeps the earlier ones, so the drop may then be reported with an
    // empty list.
    if (!paths.empty()) w->paths = std::move(paths);
    if (w->dropping) finish_drop(w);
}

}  // namespace

void watch_file_drops(void* widget, DragListener listener) {
    // Freed by the destroy callback below, never here.
    auto* w = new DropWatch;
    w->listener = std::move(listener);
    GtkWidget* g = GTK_WIDGET(widget);
    g_signal_connect(g, "drag-motion", G_CALLBACK(on_motion), w);
    g_signal_connect(g, "drag-leave", G_CALLBACK(on_leave), w);
    g_signal_connect(g, "drag-drop", G_CALLBACK(on_drop), w);
    g_signal_connect(g, "drag-data-received", G_CALLBACK(on_data), w);
    g_object_set_data_full(G_OBJECT(g), "kermela-drop-watch", w, [](gpointer p) {
        auto* w = static_cast<DropWatch*>(p);
        cancel_pending_leave(w);
        delete w;
    });
}

}  // namespace kermela::platform

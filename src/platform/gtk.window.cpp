/*
 * Saves the window as a PNG in two asynchronous steps: save_window_png boxes its arguments in a
 * heap Snapshot and requests the web view's visible-region snapshot. Its callback then owns that
 * Snapshot, composes screen and page, and calls done once with the outcome.
 */
#include "platform/gtk.window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace kermela::platform {

namespace {

struct Snapshot {
    GtkWidget* window;
    GtkWidget* view;
    std::string path;
    std::function<void(bool)> done;
};

// Paints the window's on-screen pixels first, then the page surface at the web view's offset
// inside the window; false when the window is not realized or its pixels cannot be read.
bool compose(Snapshot& s, cairo_surface_t* page) {
    GdkWindow* gw = gtk_widget_get_window(s.window);
    if (!gw) return false;
    const int width = gdk_window_get_width(gw), height = gdk_window_get_height(gw);
    GdkPixbuf* screen = gdk_pixbuf_get_from_window(gw, 0, 0, width, height);
    if (!screen) return false;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(out);
    gdk_cairo_set_source_pixbuf(cr, screen, 0, 0);
    cairo_paint(cr);
    int x = 0, y = 0;
    // When no offset can be found between view and window, the PNG keeps only the screen pixels.
    if (gtk_widget_translate_coordinates(s.view, s.window, 0, 0, &x, &y)) {
        cairo_set_source_surface(cr, page, x, y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(out, s.path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    g_object_unref(screen);
    return ok;
}

}  // namespace

void set_program_names(std::string_view program_name, std::string_view display_name) {
    g_set_prgname(std::string(program_name).c_str());
    g_set_application_name(std::string(display_name).c_str());
}

bool init_toolkit(int& argc, char**& argv) { return gtk_init_check(&argc, &argv); }

void save_window_png(void* window_widget, void* webkit_web_view, const std::string& path,
                     std::function<void(bool)> done) {
    auto* s = new Snapshot{GTK_WIDGET(window_widget), GTK_WIDGET(webkit_web_view), path, std::move(done)};
    webkit_web_view_get_snapshot(
        WEBKIT_WEB_VIEW(webkit_web_view), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // Taking the Snapshot back here frees it on every path, after done has run.
            std::unique_ptr<Snapshot> s(static_cast<Snapshot*>(data));
            cairo_surface_t* page = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            // A failed snapshot skips compose and reports false.
            const bool ok = page && compose(*s, page);
            if (page) cairo_surface_destroy(page);
            s->done(ok);
        },
        s);
}

}  // namespace kermela::platform

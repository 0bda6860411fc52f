#include "platform/gtk.window.h"

#include <gtk/gtk.h>

namespace kermela::platform {

bool save_window_png(void* gtk_widget, const std::string& path) {
    GtkWidget* w = GTK_WIDGET(gtk_widget);
    GdkWindow* window = gtk_widget_get_window(w);
    if (!window) return false;
    const int width = gdk_window_get_width(window), height = gdk_window_get_height(window);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, 0, 0, width, height);
    if (!pixbuf) return false;
    const bool ok = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return ok;
}

}  // namespace kermela::platform

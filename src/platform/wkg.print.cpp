/*
 * Prints a web view to PDF bytes by pointing GTK's file printer at a temporary file, running a
 * nested main loop until the print operation finishes, then reading and checking that file. Markup
 * is printed by loading it into an off-screen view on the page's context, waiting the same way for
 * the load, then reusing the view printer. Each wait's signals are disconnected before it leaves
 * scope, and the temporary file is removed on every return path.
 */
#include "platform/wkg.print.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <fstream>
#include <iterator>

namespace kermela::platform {

namespace {

// A print or a load that never ends must not hold the window forever.
constexpr guint print_timeout_s = 120;
constexpr guint load_timeout_s = 30;
// Documents built for printing are laid out at A4's width at 96 pixels per inch.
constexpr int document_width_px = 794;
// A4 is 210 by 297 mm: 210 / 25.4 × 96 ≈ 793.7, so 794 px, and 297 / 25.4 × 96 ≈ 1122.5, so 1123
// px.
constexpr int document_height_px = 1123;

// GTK's file printer is named in the user's language; the web process looks it up by that
// same name, so ask GTK's own translation for it.
const char* file_printer_name() { return g_dgettext("gtk30", "Print to File"); }

// A temporary file for the printer to write into, removed whatever happens.
class TemporaryPdf {
public:
    TemporaryPdf() {
        GError* e = nullptr;
        gchar* name = nullptr;
        // g_file_open_tmp replaces the XXXXXX with a unique part and creates the file; on failure
        // path_ stays empty and error_ holds the reason.
        const int fd = g_file_open_tmp("kermela-impression-XXXXXX.pdf", &name, &e);
        if (fd < 0) {
            error_ = e ? e->message : "temporary file";
            g_clear_error(&e);
            return;
        }
        // Only the name is needed: the descriptor is closed so the printer can write the file by
        // its address.
        close(fd);
        path_ = name;
        g_free(name);
    }
    ~TemporaryPdf() {
        if (!path_.empty()) g_remove(path_.c_str());
    }
    TemporaryPdf(const TemporaryPdf&) = delete;
    TemporaryPdf& operator=(const TemporaryPdf&) = delete;

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

// Runs the toolkit's events until `done` is called or the time runs out.
class NestedWait {
public:
    explicit NestedWait(guint timeout_s) : loop_(g_main_loop_new(nullptr, FALSE)) {
        // Time starts at construction, not at run, so work done between the two counts against the
        // limit.
        timer_ = g_timeout_add_seconds(timeout_s, &NestedWait::on_timeout, this);
    }
    ~NestedWait() {
        // A timer that already fired has set timer_ to 0 and removed itself, so it is not removed
        // twice.
        if (timer_) g_source_remove(timer_);
        g_main_loop_unref(loop_);
    }
    NestedWait(const NestedWait&) = delete;
    NestedWait& operator=(const NestedWait&) = delete;

    void done() {
        finished_ = true;
        g_main_loop_quit(loop_);
    }
    // False when the time ran out.
    bool run() {
        // A done() that came before run() is not lost: the loop is then skipped.
        if (!finished_) g_main_loop_run(loop_);
        return finished_;
    }
    std::string error;

private:
    static gboolean on_timeout(gpointer data) {
        auto* w = static_cast<NestedWait*>(data);
        w->timer_ = 0;
        // Quits without setting finished_, which is how run() tells a timeout from completion.
        g_main_loop_quit(w->loop_);
        return G_SOURCE_REMOVE;
    }
    GMainLoop* loop_;
    guint timer_ = 0;
    bool finished_ = false;
};

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file yields an empty vector, which the PDF check in print_view turns into an
    // error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void on_print_failed(WebKitPrintOperation*, GError* error, gpointer data) {
    auto* w = static_cast<NestedWait*>(data);
    // Only records the message; the wait ends when finished arrives or the time runs out.
    w->error = error && error->message ? error->message : "print failed";
}

void on_print_finished(WebKitPrintOperation*, gpointer data) { static_cast<NestedWait*>(data)->done(); }

PdfPrint print_view(WebKitWebView* view) {
    PdfPrint out;
    TemporaryPdf file;
    if (!file.error().empty()) {
        out.error = "temporary file: " + file.error();
        return out;
    }
    gchar* uri = g_filename_to_uri(file.path().c_str(), nullptr, nullptr);
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);

    GtkPrintSettings* settings = gtk_print_settings_new();
    // The printer name has to match the web process's lookup by translated name; the format and
    // URI then send its output to the temporary file.
    gtk_print_settings_set_printer(settings, file_printer_name());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set_paper_size(settings, a4);
    gtk_print_settings_set_orientation(settings, GTK_PAGE_ORIENTATION_PORTRAIT);

    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_paper_size(setup, a4);
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_top_margin(setup, print_margin_pt, GTK_UNIT_POINTS);
    gtk_page_setup_set_bottom_margin(setup, print_margin_pt, GTK_UNIT_POINTS);
    gtk_page_setup_set_left_margin(setup, print_margin_pt, GTK_UNIT_POINTS);
    gtk_page_setup_set_right_margin(setup, print_margin_pt, GTK_UNIT_POINTS);

    WebKitPrintOperation* op = webkit_print_operation_new(view);
    webkit_print_operation_set_print_settings(op, settings);
    webkit_print_operation_set_page_setup(op, setup);

    {
        NestedWait wait(print_timeout_s);
        g_signal_connect(op, "failed", G_CALLBACK(on_print_failed), &wait);
        g_signal_connect(op, "finished", G_CALLBACK(on_print_finished), &wait);
        webkit_print_operation_print(op);
        const bool ended = wait.run();
        // Disconnected before `wait` goes out of scope, so a late failed or finished signal cannot
        // reach a destroyed object.
        g_signal_handlers_disconnect_by_data(op, &wait);
        if (!ended) out.error = "the print did not end in time";
        else if (!wait.error.empty()) out.error = wait.error;
    }
    g_object_unref(op);
    g_object_unref(setup);
    g_object_unref(settings);
    gtk_paper_size_free(a4);
    g_free(uri);

    if (!out.error.empty()) return out;
    out.pdf = read_file(file.path());
    // A PDF file starts with the five bytes "%PDF-"; anything shorter or different is discarded as
    // a failed print.
    static constexpr char magic[] = {'%', 'P', 'D', 'F', '-'};
    if (out.pdf.size() < sizeof magic || !std::equal(std::begin(magic), std::end(magic), out.pdf.begin())) {
        out.pdf.clear();
        out.error = "the printer wrote no PDF";
    }
    return out;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_FINISHED) static_cast<NestedWait*>(data)->done();
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* w = static_cast<NestedWait*>(data);
    w->error = std::string("load failed (") + (uri ? uri : "") + "): " + (error && error->message ? error->message : "");
    return FALSE;  // "finished" follows
}

}  // namespace

PdfPrint print_view_to_pdf(void* web_view) { return print_view(WEBKIT_WEB_VIEW(web_view)); }

PdfPrint print_markup_to_pdf(void* related_view, const std::string& html, const std::string& base_uri) {
    WebKitSettings* settings = webkit_settings_new();
    // With scripts off, the markup's own script tags do not run; backgrounds are explicitly kept
    // in the printout.
    webkit_settings_set_enable_javascript(settings, FALSE);
    webkit_settings_set_print_backgrounds(settings, TRUE);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Same context as the page, so the own scheme answers; own settings and content manager,
    // so none of the page's scripts (the bridge's descriptor among them) reach this view.
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                              webkit_web_view_get_context(WEBKIT_WEB_VIEW(related_view)), "settings",
                                              settings, "user-content-manager", content, nullptr));
    // The off-screen window gives the view a realized widget of A4 pixel size to lay the document
    // out in, without showing it on screen.
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_widget_set_size_request(GTK_WIDGET(view), document_width_px, document_height_px);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);

    PdfPrint out;
    {
        NestedWait wait(load_timeout_s);
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &wait);
        g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), &wait);
        // The signals are connected before the load starts so an early finished event is not
        // missed.
        webkit_web_view_load_html(view, html.c_str(), base_uri.c_str());
        const bool loaded = wait.run();
        g_signal_handlers_disconnect_by_data(view, &wait);
        if (!loaded) out.error = "the document did not load in time";
        else if (!wait.error.empty()) out.error = wait.error;
    }
    // The print runs only after a successful load; otherwise the load error is returned.
    if (out.error.empty()) out = print_view(view);

    // Destroying the window also destroys the view it contains; the settings and content manager
    // are then released from this function's references.
    gtk_widget_destroy(window);
    g_object_unref(content);
    g_object_unref(settings);
    return out;
}

}  // namespace kermela::platform

// PDF printouts through the web engine's own print operation and GTK's file printer: no dialog,
// A4 portrait, the same margin on every side. The PDF keeps real text (selectable, searchable,
// read aloud) and embeds only the font subsets it uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kermela::platform {

struct PdfPrint {
    std::vector<std::uint8_t> pdf;  // the file's bytes when `error` is empty
    std::string error;
};

// A4 portrait in points and the margin used on every side.
inline constexpr double a4_width_pt = 595.28;
inline constexpr double a4_height_pt = 841.89;
inline constexpr double print_margin_pt = 28.0;

// Prints the page shown in `web_view` (with its print rules) and returns the PDF. Runs the
// toolkit's events until the print ends: call it from the main thread.
PdfPrint print_view_to_pdf(void* web_view);

// Prints a complete HTML document from an off-screen view on the same web context as
// `related_view` (so `base_uri` on the own scheme resolves its styles and images). Scripts are
// off in that view: the document can neither run code nor reach the page's bridge. The view is
// destroyed before returning.
PdfPrint print_markup_to_pdf(void* related_view, const std::string& html, const std::string& base_uri);

}  // namespace kermela::platform

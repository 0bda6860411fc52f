// The web engine's PDF writer embeds every font whole (and once per page that uses it): a
// three-page printout weighs megabytes. This cuts each embedded TrueType font down to the
// glyphs the document draws, keeping their numbers, so the text and its layout stay exactly
// as they were. Only the PDF's structure around the fonts is rewritten (lengths, cross-reference
// table); a file it does not understand comes back unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kermela::core {

std::vector<std::uint8_t> subset_pdf_fonts(std::span<const std::uint8_t> pdf);

}  // namespace kermela::core

// Cutting the embedded fonts of a PDF down to the glyphs its pages show: a page written the way
// the web engine writes it (a two-byte font embedded whole, glyphs by number) must render to the
// very same pixels after the cut, in a much smaller file; anything else comes back unchanged.
#include <gtest/gtest.h>
#include <hb.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/pdf_fonts.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Bytes read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The glyph numbers of `text` (ASCII) in the font.
std::string hex_glyphs(const Bytes& font, const std::string& text) {
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(font.data()), static_cast<unsigned>(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* f = hb_font_create(face);
    std::string out;
    for (char c : text) {
        hb_codepoint_t g = 0;
        hb_font_get_nominal_glyph(f, static_cast<unsigned char>(c), &g);
        char h[8];
        std::snprintf(h, sizeof h, "%04X", g);
        out += h;
    }
    hb_font_destroy(f);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return out;
}

// A one-page PDF showing `text` in the whole font, with a classic cross-reference table.
Bytes page_with(const Bytes& font, const std::string& text) {
    uLongf n = compressBound(static_cast<uLong>(font.size()));
    Bytes packed(n);
    compress2(packed.data(), &n, font.data(), static_cast<uLong>(font.size()), 9);
    packed.resize(n);
    const std::string content = "BT /F0 24 Tf 10 40 Td <" + hex_glyphs(font, text) + "> Tj ET";
    std::vector<std::string> objects = {
        "<</Type /Catalog /Pages 2 0 R>>",
        "<</Type /Pages /Kids [3 0 R] /Count 1>>",
        "<</Type /Page /Parent 2 0 R /MediaBox [0 0 220 80] /Resources <</Font <</F0 4 0 R>>>> /Contents 8 0 R>>",
        "<</Type /Font /Subtype /Type0 /BaseFont /AAAAAA+DejaVuSans /Encoding /Identity-H /DescendantFonts [5 0 R]>>",
        "<</Type /Font /FontDescriptor 6 0 R /BaseFont /AAAAAA+DejaVuSans /Subtype /CIDFontType2 /CIDToGIDMap /Identity "
        "/CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /DW 1000>>",
        "<</Type /FontDescriptor /FontName /AAAAAA+DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] /ItalicAngle 0 "
        "/Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 7 0 R>>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    offsets.push_back(pdf.size());
    pdf += "7 0 obj\n<</Length1 " + std::to_string(font.size()) + " /Filter /FlateDecode /Length " +
           std::to_string(packed.size()) + ">> stream\n";
    pdf.append(reinterpret_cast<const char*>(packed.data()), packed.size());
    pdf += "\nendstream\nendobj\n";
    offsets.push_back(pdf.size());
    pdf += "8 0 obj\n<</Length " + std::to_string(content.size()) + ">> stream\n" + content + "\nendstream\nendobj\n";
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 9\n0000000000 65535 f \n";
    for (auto o : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        pdf += line;
    }
    pdf += "trailer\n<</Size 9 /Root 1 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return Bytes(pdf.begin(), pdf.end());
}

class PdfFonts : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kermela-pdf-fonts-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The page rendered by poppler, as PGM bytes.
    Bytes render(const Bytes& pdf, const std::string& name) {
        write(dir / (name + ".pdf"), pdf);
        const std::string cmd = "pdftoppm -r 72 -gray -singlefile '" + (dir / (name + ".pdf")).string() + "' '" +
                                (dir / name).string() + "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return read(dir / (name + ".pgm"));
    }
    fs::path dir;
};

}  // namespace

TEST_F(PdfFonts, KeepsOnlyTheShownGlyphsAndTheSamePixels) {
    if (!fs::exists(kFont)) GTEST_SKIP() << "DejaVu Sans is not installed";
    const Bytes font = read(kFont);
    const Bytes whole = page_with(font, "Bonjour 2026");
    const Bytes cut = kermela::core::subset_pdf_fonts(whole);
    EXPECT_LT(cut.size() * 5, whole.size()) << whole.size() << " -> " << cut.size();
    const Bytes before = render(whole, "avant");
    // The text is drawn (dark pixels), so equal pages mean the same glyphs.
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](std::uint8_t v) { return v < 100; }), 100);
    EXPECT_EQ(render(cut, "apres"), before);
    // The result is itself a file the cut understands (and has nothing more to remove).
    EXPECT_EQ(kermela::core::subset_pdf_fonts(cut).size(), cut.size());
}

TEST_F(PdfFonts, GivesBackWhatItDoesNotUnderstandUnchanged) {
    const std::vector<std::string> cases = {
        "",
        "not a pdf",
        "%PDF-1.4\n1 0 obj\n<<>>\nendobj\nstartxref\n999999\n%%EOF\n",
        "%PDF-1.4\n1 0 obj\n<</Type /Catalog>>\nendobj\nxref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n"
        "trailer\n<</Size 2 /Root 1 0 R>>\nstartxref\n40\n%%EOF\n",
    };
    for (const std::string& c : cases) {
        const Bytes in(c.begin(), c.end());
        EXPECT_EQ(kermela::core::subset_pdf_fonts(in), in) << c;
    }
    if (!fs::exists(kFont)) return;
    // A damaged font stream: the file stays as it was.
    Bytes page = page_with(read(kFont), "Bonjour");
    const std::string s(page.begin(), page.end());
    const std::size_t data = s.find("stream\n", s.find("7 0 obj")) + 7;
    for (std::size_t i = data; i < data + 64; ++i) page[i] ^= 0x5a;
    EXPECT_EQ(kermela::core::subset_pdf_fonts(page), page);
}

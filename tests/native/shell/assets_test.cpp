/*
 * Checks the shell's asset lookup, MIME choice and Brotli decompression. A small local table lists
 * four paths that all share one compressed "x", so the lookup tests compare only the path that was
 * served. pack() produces the compressed inputs that decompress() must restore or refuse. The last
 * test runs the same lookup and decompression on the table that is built into the program.
 */
#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <string>
#include <vector>

#include "shell/assets.h"

using namespace kermela::shell;

namespace {

std::vector<std::uint8_t> pack(const std::string& s) {
    // The buffer is sized to the encoder's worst case plus a margin. n goes in as the capacity and
    // comes back as the compressed length, which the resize keeps.
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(s.size()) + 16);
    std::size_t n = out.size();
    EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, s.size(),
                                      reinterpret_cast<const std::uint8_t*>(s.data()), &n, out.data()));
    out.resize(n);
    return out;
}

// Kept at namespace scope so the pointers stored in table stay valid for every test.
const std::vector<std::uint8_t> data = pack("x");
const Asset table[] = {
    {"/index.html", data.data(), data.size()},
    {"/apropos.html", data.data(), data.size()},
    {"/docs/index.html", data.data(), data.size()},
    {"/assets/app.js", data.data(), data.size()},
};

}  // namespace

// "/apropos" has no exact entry, so ".html" is tried next. "/docs" and "/docs/" both reach
// "/docs/index.html". Anything unmatched, even under /assets, falls back to "/index.html".
TEST(AssetLookup, FollowsThePathThenHtmlThenIndexThenTheRootIndex) {
    struct Case {
        const char* request;
        const char* served;
    } cases[] = {
        {"", "/index.html"},
        {"/", "/index.html"},
        {"/assets/app.js", "/assets/app.js"},
        {"/apropos", "/apropos.html"},
        {"/docs", "/docs/index.html"},
        {"/docs/", "/docs/index.html"},
        {"/inconnu/chemin", "/index.html"},
        {"/assets/absent.js", "/index.html"},
    };
    for (auto& c : cases) {
        const Asset* a = find_asset(table, c.request);
        ASSERT_NE(a, nullptr) << c.request;
        EXPECT_EQ(a->path, c.served) << c.request;
    }
}

// With no "/index.html" the fallback has nothing to serve, so lookup yields nullptr; an exact path
// is still found.
TEST(AssetLookup, OnlyATableWithoutIndexLeavesARequestUnanswered) {
    const Asset no_index[] = {{"/assets/app.js", data.data(), data.size()}};
    EXPECT_EQ(find_asset(no_index, "/"), nullptr);
    EXPECT_EQ(find_asset(no_index, "/autre"), nullptr);
    EXPECT_NE(find_asset(no_index, "/assets/app.js"), nullptr);
}

TEST(AssetMime, ComesFromTheExtension) {
    EXPECT_EQ(mime_type_for("/index.html"), "text/html; charset=utf-8");
    // The uppercase ".JS" still maps to JavaScript, so the extension is matched without regard to
    // case.
    EXPECT_EQ(mime_type_for("/assets/a.JS"), "text/javascript; charset=utf-8");
    EXPECT_EQ(mime_type_for("/s.css"), "text/css; charset=utf-8");
    EXPECT_EQ(mime_type_for("/logo.svg"), "image/svg+xml");
    EXPECT_EQ(mime_type_for("/video.mp4"), "video/mp4");
    EXPECT_EQ(mime_type_for("/f.woff2"), "font/woff2");
    EXPECT_EQ(mime_type_for("/sans-extension"), "application/octet-stream");
    // A dot in a folder name does not count as an extension.
    EXPECT_EQ(mime_type_for("/dossier.v2/fichier"), "application/octet-stream");
}

TEST(AssetDecompress, GivesTheOriginalBytesAndRefusesCorruptData) {
    std::string big(300000, 'a');
    // Every seventh byte takes a varying letter, so the 300000-byte input is not one uniform run.
    for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    auto packed = pack(big);
    auto out = decompress({"/x", packed.data(), packed.size()});
    ASSERT_TRUE(out);
    EXPECT_EQ(std::string(out->begin(), out->end()), big);

    // Both arbitrary bytes and a stream cut in half must make decompress report failure rather
    // than return partial output.
    std::vector<std::uint8_t> bad = {0xff, 0x00, 0x13, 0x37};
    EXPECT_FALSE(decompress({"/x", bad.data(), bad.size()}));
    auto truncated = std::vector<std::uint8_t>(packed.begin(), packed.begin() + packed.size() / 2);
    EXPECT_FALSE(decompress({"/x", truncated.data(), truncated.size()}));
}

TEST(EmbeddedAssets, HoldTheBuiltPageWithItsIndex) {
    auto table = embedded_assets();
    const Asset* index = find_asset(table, "/");
    ASSERT_NE(index, nullptr);
    auto html = decompress(*index);
    ASSERT_TRUE(html);
    EXPECT_NE(std::string(html->begin(), html->end()).find("<html"), std::string::npos);
}

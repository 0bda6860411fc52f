// The folder marker written at the top of every case-file folder.
#include "core/vault_marker.h"
#include "core/vault_naming.h"
#include "test_support.h"

namespace kermela::test {
namespace {

// The cases pin down echapper_json. A quote or a backslash gains a backslash in front. Tab, line
// feed and carriage return each become one space. Other bytes below 0x20 vanish, including the
// NUL, which is why that input is built with an explicit length of 6. Multi-byte UTF-8 and 0x7F
// pass through unchanged.
TEST(EchapperJson, EscapesQuoteAndBackslashFlattensBreaksDropsControls) {
    struct Case { std::string in; std::string out; };
    const Case cases[] = {
        {"simple", "simple"},
        {"a\"b", "a\\\"b"},
        {"a\\b", "a\\\\b"},
        {"a\tb\nc\rd", "a b c d"},
        {std::string("x\x01\x1Fy\0z", 6), "xyz"},
        {"\u00ab Zo\u00e9 \u00bb \U0001F600", "\u00ab Zo\u00e9 \u00bb \U0001F600"},
        {"\x7F", "\x7F"},
    };
    // Streaming c.in names the failing input in the test output.
    for (const auto& c : cases) EXPECT_EQ(core::echapper_json(c.in), c.out) << c.in;
}

// The comparison is byte for byte, so any change to the wording, key order, indentation or final
// newline breaks it. The key appears twice: as the "dossier" value and inside the guillemets of
// the note.
TEST(MarkerText, HasTheExactLayout) {
    EXPECT_EQ(core::marker_text("Dupont Jean__d_1"),
              "{\n"
              "  \"app\": \"Kermela\",\n"
              "  \"type\": \"coffre-dossier/1\",\n"
              "  \"dossier\": \"Dupont Jean__d_1\",\n"
              "  \"note\": \"Documents du dossier \u00ab Dupont Jean__d_1 \u00bb, g\u00e9r\u00e9s par Kermela. Ne "
              "supprimez pas ce fichier : il permet de retrouver ce dossier s'il est d\u00e9plac\u00e9.\"\n"
              "}\n");
}

// Parsing the result proves the escaping keeps the JSON valid. The value read back is the key
// after echapper_json: "line\r\nbreak" reads back with two spaces, and the bell byte is gone.
TEST(MarkerText, StaysValidJsonWhateverTheKey) {
    struct Case { std::string key; std::string read_back; };
    const Case cases[] = {
        {"a\"b", "a\"b"},
        {"c:\\d", "c:\\d"},
        {"tab\there", "tab here"},
        {"line\r\nbreak", "line  break"},
        {std::string("bell\x07", 5), "bell"},
    };
    for (const auto& c : cases) {
        const auto parsed = boost::json::parse(core::marker_text(c.key));
        EXPECT_EQ(parsed.at("dossier").as_string(), c.read_back) << c.key;
        EXPECT_EQ(parsed.at("app").as_string(), "Kermela");
    }
}

class Markers : public CommandTest {};

TEST_F(Markers, PlacedWithTheKeyAsSentAndNeverRewritten) {
    // The slash and the quotes make the folder name differ from the key, since assainir_segment
    // rewrites the slash. The marker must still carry the raw key.
    const std::string key = "Zo\u00e9 / \"M\u00e8re\"__d_7";
    ok("ouvrir_coffre", R"({"sousDossier":)" + json_quote(key) + "}");
    const fs::path folder = home.default_vault() / core::assainir_segment(key);
    const fs::path marker = folder / ".coffre-dossier.json";
    EXPECT_EQ(read_file(marker), core::marker_text(key));
    const auto parsed = boost::json::parse(read_file(marker));
    EXPECT_EQ(parsed.at("dossier").as_string(), key);

    // The marker keeps its first content, even written through another key to the same folder.
    write_file(marker, "kept");
    // assainir_segment trims the trailing space, so this write lands in the same folder. The
    // marker already exists there, so "kept" must survive.
    ok("ecrire_document_coffre", R"({"sousDossier":)" + json_quote(key + " ") + R"(,"nom":"a","octets":[]})");
    EXPECT_EQ(read_file(marker), "kept");
}

TEST_F(Markers, NoMarkerInTheVaultRoot) {
    // A blank sousDossier resolves to the vault root itself, so the document is written at the
    // root, where no marker is placed.
    ok("ecrire_document_coffre", R"({"sousDossier":"  ","nom":"loose.pdf","octets":[1]})");
    EXPECT_TRUE(fs::exists(home.default_vault() / "loose.pdf"));
    EXPECT_FALSE(fs::exists(home.default_vault() / ".coffre-dossier.json"));
}

}  // namespace
}  // namespace kermela::test

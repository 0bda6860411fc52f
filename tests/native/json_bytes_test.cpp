// The byte-array fast path of the text entry point, checked against the general JSON parser.
#include <random>

#include "core/json_bytes.h"
#include "test_support.h"

namespace kermela::test {
namespace {

namespace json = boost::json;

// append_byte_array_json appends after any existing text rather than replacing it. For all 256
// byte values its output must match boost::json's compact serialization, and an empty span gives
// "[]".
TEST(ByteArrayJson, PrintsEveryByteValueAsTheGeneralSerializerDoes) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    std::string out = "prefix:";
    core::append_byte_array_json(out, all);
    json::array expected;
    for (int i = 0; i < 256; ++i) expected.emplace_back(i);
    EXPECT_EQ(out, "prefix:" + json::serialize(expected));
    std::string empty;
    core::append_byte_array_json(empty, {});
    EXPECT_EQ(empty, "[]");
}

// Each split test runs both parser choices so that they are held to the same expectations.
constexpr core::ByteListParser kParsers[] = {core::ByteListParser::fastest, core::ByteListParser::portable};

// Copies a span into a vector so gtest can compare and print it.
std::vector<std::uint8_t> as_vector(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// split_octets_member pulls the "octets" array out of an object's text and keeps the other members
// as JSON text. Quotes and brackets inside strings and nested arrays in those other members must
// not disturb the scan.
TEST(SplitOctets, SeparatesTheArrayFromTheOtherMembers) {
    const auto split = core::split_octets_member(
        R"( { "sousDossier" : "a\"b" , "octets" : [ 0 , 7,255 ,10] , "racine":null, "n":{"x":[1,{"y":"]"}]} } )");
    ASSERT_TRUE(split);
    const auto octets = split->octets.bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(octets.begin(), octets.end()), (std::vector<std::uint8_t>{0, 7, 255, 10}));
    // Both sides are parsed before comparing, so the spacing of others_json does not matter.
    EXPECT_EQ(json::parse(split->others_json),
              json::parse(R"({"sousDossier":"a\"b","racine":null,"n":{"x":[1,{"y":"]"}]}})"));
}

TEST(SplitOctets, LeavesAnythingUnusualToTheGeneralParser) {
    // Each text must be declined so the general parser handles it. They cover out-of-range values,
    // leading zeros, signs, fractions and exponents, a trailing or missing comma, a non-array
    // value and a duplicate or escaped key. They also cover an object with no octets member,
    // trailing text, a non-object, truncation and a malformed other member.
    for (const char* text : {
             R"({"octets":[1,256]})", R"({"octets":[01]})", R"({"octets":[-1]})", R"({"octets":[1.0]})",
             R"({"octets":[1e2]})", R"({"octets":[1,]})", R"({"octets":[1 2]})", R"({"octets":"x"})",
             R"({"octets":[1],"octets":[2]})", R"({"oct\u0065ts":[1]})", R"({"a":1})", R"({"octets":[1]} x)",
             R"([1,2])", R"({"octets":[1])", R"({"a":[1,"octets"],"b":})", R"({"a" 1,"octets":[1]})"}) {
        for (const auto parser : kParsers) EXPECT_FALSE(core::split_octets_member(text, parser)) << text;
    }
}

TEST(SplitOctets, LongCompactArraysAreCheckedInEveryPosition) {
    // Long enough for the block-wise path; each fault is placed early, in the middle (inside
    // a 64-byte block) and at the very end.
    std::string body;
    std::vector<std::uint8_t> expected;
    // The values are v = (i * 37) % 256; for example i = 7 gives 259 % 256 = 3. The body therefore
    // mixes one-, two- and three-digit elements.
    for (int i = 0; i < 3000; ++i) {
        const int v = (i * 37) % 256;
        body += std::to_string(v) + ",";
        expected.push_back(static_cast<std::uint8_t>(v));
    }
    // Drops the final comma so the body is a valid element list.
    body.pop_back();
    for (const auto parser : kParsers) {
        const auto good = core::split_octets_member(R"({"octets":[)" + body + "]}", parser);
        ASSERT_TRUE(good);
        EXPECT_EQ(as_vector(good->octets.bytes()), expected);
    }
    // Each fault is an element that is out of range, has a leading zero, is empty (two commas in a
    // row), is negative or is fractional.
    for (const char* fault : {"256", "01", "1000", "", "-1", "1.5", "999", "00", "300", "260"}) {
        // Visits about 37 positions. The fault goes right after the next comma, so it always
        // starts an element.
        for (std::size_t at = 3; at < body.size(); at += body.size() / 37) {
            std::string text = body;
            const std::size_t comma = text.find(',', at);
            // Stops once no comma follows the position.
            if (comma == std::string::npos) break;
            text.insert(comma + 1, std::string(fault) + ",");
            for (const auto parser : kParsers)
                EXPECT_FALSE(core::split_octets_member(R"({"octets":[)" + text + "]}", parser)) << fault << " at " << at;
        }
        // The last element is tested on its own, since the loop only inserts after a comma.
        std::string at_end = body + "," + fault;
        for (const auto parser : kParsers)
            EXPECT_FALSE(core::split_octets_member(R"({"octets":[)" + at_end + "]}", parser)) << fault << " at the end";
    }
}

TEST(SplitOctets, BothParsersReadEveryLengthMixExactly) {
    // Random documents give every mix of one-, two- and three-digit elements in a row.
    std::mt19937 random(11);
    // The sizes are empty, one, odd lengths around block sizes and a large array.
    for (const std::size_t size : {0u, 1u, 17u, 100u, 4099u, 65536u}) {
        std::vector<std::uint8_t> bytes(size);
        // About half the values are drawn below 12, so runs of short elements sit next to
        // three-digit ones.
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % (random() % 2 ? 256 : 12));
        std::string text = R"({"octets":)";
        core::append_byte_array_json(text, bytes);
        text += "}";
        for (const auto parser : kParsers) {
            const auto split = core::split_octets_member(text, parser);
            ASSERT_TRUE(split) << size;
            EXPECT_EQ(as_vector(split->octets.bytes()), bytes) << size;
        }
    }
}

// Builds ecrire_document_coffre arguments as text for dispatch_json, the entry point that takes
// and answers JSON text.
class TextEntryPoint : public CommandTest {
protected:
    // A document-sized call, so the text entry point takes its fast path.
    std::string write_args(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string_view spacing = "") {
        json::array list;
        for (auto b : bytes) list.emplace_back(b);
        std::string array = json::serialize(list);
        // The optional spacing after each comma checks that whitespace between elements is
        // accepted.
        if (!spacing.empty()) {
            std::string spaced;
            for (char c : array) { spaced += c; if (c == ',') spaced += spacing; }
            array = spaced;
        }
        return R"({"sousDossier":"P__d_1","nom":)" + json_quote(name) + R"(,"octets":)" + array + "}";
    }
};

// 100000 random bytes are written, compact and then spaced. Each time the read answer must be
// exactly the compact serialized array.
TEST_F(TextEntryPoint, LargeDocumentsRoundTripThroughText) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(100000);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    for (const char* spacing : {"", " \n\t"}) {
        auto written = core::dispatch_json("ecrire_document_coffre", write_args("big.bin", bytes, spacing), services);
        ASSERT_TRUE(written.ok()) << written.error();
        // A successful write answers the text "null".
        EXPECT_EQ(written.value(), "null");
        auto read = core::dispatch_json("lire_document_coffre", R"({"sousDossier":"P__d_1","nom":"big.bin"})", services);
        ASSERT_TRUE(read.ok()) << read.error();
        json::array expected;
        for (auto b : bytes) expected.emplace_back(b);
        EXPECT_EQ(read.value(), json::serialize(expected));
    }
}

TEST_F(TextEntryPoint, LargeCallsAreCheckedLikeSmallOnes) {
    // Every element is 65, and the last one is replaced by 256. The error must name element index
    // 4999 and its value, in the same wording as for small calls.
    std::vector<std::uint8_t> bytes(5000, 65);
    std::string args = write_args("a.bin", bytes);
    const std::size_t last = args.rfind("65");
    args.replace(last, 2, "256");
    auto refused = core::dispatch_json("ecrire_document_coffre", args, services);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "invalid argument 'octets' for command 'ecrire_document_coffre': expected an array of "
                               "integers 0\u2013255, element 4999 is 256");
    // The refusal comes before anything touches disk: the vault folder is not even created.
    EXPECT_FALSE(fs::exists(home.default_vault())) << "nothing was written";

    // The general path keeps its errors for malformed text and wrong types elsewhere.
    std::string bad_name = write_args("a.bin", bytes);
    // Replacing the quoted name (7 characters with its quotes) by the number 12 leaves the octets
    // valid, so the error is about 'nom'.
    bad_name.replace(bad_name.find(R"("a.bin")"), 7, "12");
    auto wrong_type = core::dispatch_json("ecrire_document_coffre", bad_name, services);
    ASSERT_FALSE(wrong_type.ok());
    EXPECT_EQ(wrong_type.error(), "invalid argument 'nom' for command 'ecrire_document_coffre': expected a text, got a number");

    // Each "65," takes 3 characters, so the array runs to about 15000 characters and a cut at 6000
    // lands inside it, leaving text that is not JSON.
    auto truncated = core::dispatch_json("ecrire_document_coffre", write_args("a.bin", bytes).substr(0, 6000), services);
    ASSERT_FALSE(truncated.ok());
    EXPECT_NE(truncated.error().find("not valid JSON"), std::string::npos);
}

// Commands other than document reads answer their value serialized as JSON. An empty list gives
// "[]", and a path holding quotes comes back with them escaped.
TEST_F(TextEntryPoint, NonDocumentAnswersAreSerializedJson) {
    auto listed = core::dispatch_json("lister_documents_coffre", R"({"sousDossier":"nobody"})", services);
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(listed.value(), "[]");
    auto text = core::dispatch_json("chemin_coffre", R"({"sousDossier":"a","racine":"/v \"q\""})", services);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(), R"("/v \"q\"/a")");
}

}  // namespace
}  // namespace kermela::test

/*
 * Checks the bridge's wire format. parse_bridge_call turns a header map and a body into a command
 * name, a JSON argument object and optional raw bytes. caller_allowed and origin_of decide whether
 * a request may run at all. encode_answer turns a core Answer into a content type and a body. Each
 * test feeds literal headers and bodies and compares the result or the exact error text, so
 * changing a message string in the protocol means changing it here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/bridge_protocol.h"

using namespace kermela::shell;
namespace json = boost::json;

namespace {

// Copies each char into one byte, so UTF-8 text such as the accented names below keeps its
// multi-byte sequence unchanged.
std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(BridgeCall, ReadsTheCommandAndItsJsonArguments) {
    // With no length header the whole body is read as the JSON arguments, so octets stays empty; a
    // null member in the object is accepted.
    auto body = bytes(R"({"sousDossier":"Léa__d_1","racine":null})");
    auto call = parse_bridge_call({{"x-kermela-commande", "chemin_coffre"}}, body);
    ASSERT_TRUE(call) << call.error();
    EXPECT_EQ(call.value().command, "chemin_coffre");
    EXPECT_EQ(call.value().args.at("sousDossier"), "Léa__d_1");
    EXPECT_FALSE(call.value().octets);
}

TEST(BridgeCall, SplitsRawBytesFromTheJsonByTheGivenLength) {
    // json_part is 21 characters long, and that count goes in the length header so the parser
    // knows where the JSON ends and the raw bytes begin.
    std::string json_part = R"({"chemin":"/h/a.bin"})";
    auto body = bytes(json_part);
    // 0 and 255 cannot appear in JSON text, so these bytes are found only by splitting at the
    // given length, never by parsing.
    body.insert(body.end(), {0, 255, 10});
    auto call = parse_bridge_call({{"x-kermela-commande", "ecrire_fichier"},
                                   {"x-kermela-longueur-json", std::to_string(json_part.size())}},
                                  body);
    ASSERT_TRUE(call) << call.error();
    EXPECT_EQ(*call.value().octets, (std::vector<std::uint8_t>{0, 255, 10}));
    EXPECT_EQ(call.value().args.at("chemin"), "/h/a.bin");
}

TEST(BridgeCall, DecodesAPercentEncodedCommandName) {
    // %3A is the percent-encoding of ':', so the decoded name carries the service prefix; an empty
    // body gives an empty argument object, not an error.
    auto call = parse_bridge_call({{"x-kermela-commande", "shell%3Aetat_fenetre"}}, {});
    ASSERT_TRUE(call);
    EXPECT_EQ(call.value().command, "shell:etat_fenetre");
    EXPECT_TRUE(call.value().args.empty());
}

TEST(BridgeCall, RefusesMalformedCallsWithAClearText) {
    struct Case {
        Headers headers;
        std::string body;
        std::string expected;
    } cases[] = {
        {{}, "{}", "Appel du pont sans nom de commande."},
        {{{"x-kermela-commande", "bad%zz"}}, "{}", "Appel du pont sans nom de commande."},
        {{{"x-kermela-commande", "ouvrir_lien"}}, "[1]", "invalid arguments for command 'ouvrir_lien': expected a JSON object, got an array"},
        {{{"x-kermela-commande", "ouvrir_lien"}}, "{\"url\":", "invalid arguments for command 'ouvrir_lien': not valid JSON (incomplete JSON)"},
        {{{"x-kermela-commande", "ecrire_fichier"}, {"x-kermela-longueur-json", "999"}}, "{}", "Appel du pont mal formé : longueur des arguments invalide."},
        {{{"x-kermela-commande", "ecrire_fichier"}, {"x-kermela-longueur-json", "2x"}}, "{}", "Appel du pont mal formé : longueur des arguments invalide."},
    };
    // A missing command header and one whose escape cannot be decoded ('%zz') get the same text. A
    // length of 999 for a 2-byte body and a length with trailing non-digits ('2x') are both
    // refused as an invalid length.
    for (auto& c : cases) {
        auto call = parse_bridge_call(c.headers, bytes(c.body));
        ASSERT_FALSE(call) << c.body;
        EXPECT_EQ(call.error(), c.expected);
    }
}

TEST(BridgeCaller, OnlyOurOwnPageWithThisRunsTokenMayCall) {
    const std::string token = "0123456789abcdef0123456789abcdef";
    const Headers good{{"x-kermela-jeton", token}, {"origin", "kermela://app"}};
    EXPECT_TRUE(caller_allowed(good, "POST", "kermela://app/index.html", token));
    // With no origin header the request is judged by the view's address and the token alone.
    EXPECT_TRUE(caller_allowed({{"x-kermela-jeton", token}}, "POST", "kermela://app/", token));

    EXPECT_FALSE(caller_allowed(good, "GET", "kermela://app/index.html", token));
    EXPECT_FALSE(caller_allowed({{"origin", "kermela://app"}}, "POST", "kermela://app/index.html", token));
    // Same length with the first character dropped and a '0' appended: any change in the token is
    // refused.
    EXPECT_FALSE(caller_allowed({{"x-kermela-jeton", token.substr(1) + "0"}, {"origin", "kermela://app"}}, "POST",
                                "kermela://app/index.html", token));
    // A token one character short is refused even when every other check passes.
    EXPECT_FALSE(caller_allowed({{"x-kermela-jeton", token.substr(1)}}, "POST", "kermela://app/", token));
    // The origin is an exact match, never a prefix.
    for (const char* view : {"kermela://app.evil/index.html", "kermela://application/", "https://app/",
                             "kermela://app:8080/", "about:blank", ""})
        EXPECT_FALSE(caller_allowed(good, "POST", view, token)) << view;
    for (const char* o : {"kermela://app.evil", "null", "https://kermela.fr", "kermela://app/"})
        EXPECT_FALSE(caller_allowed({{"x-kermela-jeton", token}, {"origin", o}}, "POST", "kermela://app/", token)) << o;
    // An empty run token refuses even a request whose headers and view are otherwise good.
    EXPECT_FALSE(caller_allowed(good, "POST", "kermela://app/", ""));
}

TEST(BridgeCaller, OriginOfAnAddress) {
    // origin_of keeps scheme and authority, including a port, and drops path, query and fragment.
    EXPECT_EQ(origin_of("kermela://app/index.html?x#y"), "kermela://app");
    EXPECT_EQ(origin_of("kermela://app"), "kermela://app");
    EXPECT_EQ(origin_of("kermela://app?x"), "kermela://app");
    EXPECT_EQ(origin_of("https://a.b:8/c"), "https://a.b:8");
    EXPECT_EQ(origin_of("about:blank"), "");
    EXPECT_EQ(origin_of("kermela:///x"), "");
}

TEST(BridgeAnswer, CarriesJsonBytesOrTheErrorText) {
    // Each Answer alternative gets its own content type: a JSON value is serialized compactly,
    // bytes pass through unchanged, and a failure's text becomes the body under error_type, so the
    // page can tell them apart by the type alone.
    auto j = encode_answer(kermela::core::Answer(json::value{{"a", 1}}));
    EXPECT_EQ(j.content_type, json_type);
    EXPECT_EQ(std::string(j.body.begin(), j.body.end()), R"({"a":1})");

    auto b = encode_answer(kermela::core::Answer(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(b.content_type, bytes_type);
    EXPECT_EQ(b.body, (std::vector<std::uint8_t>{1, 2, 3}));

    auto e = encode_answer(kermela::core::fail("Permission non accordée"));
    EXPECT_EQ(e.content_type, error_type);
    EXPECT_EQ(std::string(e.body.begin(), e.body.end()), "Permission non accordée");
}

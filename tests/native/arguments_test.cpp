// The command table and the argument checks every command goes through.
#include <algorithm>
#include <set>

#include "core/command_table.h"
#include "test_support.h"

namespace kermela::test {
namespace {

namespace json = boost::json;

// The set comparison checks the names; the size check catches a name declared twice, which the set
// alone would merge into one.
TEST(CommandTable, DeclaresTheSixteenCommandsOnce) {
    const std::set<std::string_view> expected = {
        "chemin_coffre", "ouvrir_coffre", "lister_documents_coffre", "lire_document_coffre",
        "ecrire_document_coffre", "importer_document", "ouvrir_document", "corbeille_document",
        "renommer_coffre", "migrer_coffre_par_id", "retrouver_coffres", "elaguer_generations",
        "ecrire_fichier", "ouvrir_lien", "lire_espace_durable", "ecrire_espace_durable"};
    std::set<std::string_view> declared;
    for (const core::Command& c : core::command_table()) declared.insert(c.name);
    EXPECT_EQ(declared, expected);
    EXPECT_EQ(core::command_table().size(), expected.size());
    EXPECT_TRUE(core::validate_command_table(core::command_table()).ok());
}

TEST(CommandTable, RefusesARepeatedNameOrArgument) {
    const core::Handler handler = [](const core::Arguments&, core::Services&) -> core::Result<core::Answer> {
        return core::Answer{json::value(nullptr)};
    };
    // Three commands where "a" comes back third: the check must report the repeated name, whatever
    // its position.
    const std::vector<core::Command> twice = {{"a", {}, handler}, {"b", {}, handler}, {"a", {}, handler}};
    auto r = core::validate_command_table(twice);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "command 'a' is declared twice");

    // The same rule holds for argument names within one command.
    const std::vector<core::Command> argument_twice = {
        {"c", {{"x", core::ArgType::text}, {"x", core::ArgType::count}}, handler}};
    EXPECT_FALSE(core::validate_command_table(argument_twice).ok());

    // A table is built as the program starts: a repeated name stops it there, naming the fault.
    EXPECT_DEATH(core::CommandTable<core::Services>{twice}, "kermela: command 'a' is declared twice");
}

// Uses the shared CommandTest fixture with its error and ok helpers and its services object.
class ArgumentChecks : public CommandTest {};

TEST_F(ArgumentChecks, UnknownCommandIsNamed) {
    EXPECT_EQ(error("effacer_tout", "{}"), "unknown command 'effacer_tout'");
}

TEST_F(ArgumentChecks, ArgumentsMustBeAnObject) {
    // rfind with start position 0 tests that the message begins with this text; each non-object
    // value, including null, must be refused.
    for (const char* args : {"[]", "null", "3", "\"x\""})
        EXPECT_EQ(error("lire_espace_durable", args).rfind("invalid arguments for command 'lire_espace_durable': expected a JSON object", 0), 0u)
            << args;
    // Text that is not JSON at all fails earlier, before the object check, with a message of its
    // own.
    auto bad = core::dispatch_json("lire_espace_durable", "{\"a\":", services);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("not valid JSON"), std::string::npos);
}

struct RejectedCall {
    const char* command;
    const char* args;
    const char* expected;
};

// Each message names the command, the argument, the expected type and what came instead. A missing
// key and a key in the wrong case both count as nothing. A byte array names the first bad element
// and its index, and a non-array names the type it got.
TEST_F(ArgumentChecks, RejectionsNameTheCommandAndTheArgument) {
    const RejectedCall cases[] = {
        {"ouvrir_lien", "{}", "invalid argument 'url' for command 'ouvrir_lien': expected a text, got nothing"},
        {"ouvrir_lien", R"({"url":null})", "invalid argument 'url' for command 'ouvrir_lien': expected a text, got null"},
        {"ouvrir_lien", R"({"url":7})", "invalid argument 'url' for command 'ouvrir_lien': expected a text, got a number"},
        {"ouvrir_lien", R"({"URL":"https://x"})", "invalid argument 'url' for command 'ouvrir_lien': expected a text, got nothing"},
        {"chemin_coffre", R"({"sousDossier":"a","racine":5})",
         "invalid argument 'racine' for command 'chemin_coffre': expected a text or null, got a number"},
        {"chemin_coffre", R"({"sousDossier":["a"]})",
         "invalid argument 'sousDossier' for command 'chemin_coffre': expected a text, got an array"},
        {"ecrire_fichier", R"({"chemin":"/tmp/x","octets":[1,256]})",
         "invalid argument 'octets' for command 'ecrire_fichier': expected an array of integers 0\u2013255, element 1 is 256"},
        {"ecrire_fichier", R"({"chemin":"/tmp/x","octets":[-1]})",
         "invalid argument 'octets' for command 'ecrire_fichier': expected an array of integers 0\u2013255, element 0 is -1"},
        {"ecrire_fichier", R"({"chemin":"/tmp/x","octets":[1.5]})",
         "invalid argument 'octets' for command 'ecrire_fichier': expected an array of integers 0\u2013255, element 0 is 1.5"},
        {"ecrire_fichier", R"({"chemin":"/tmp/x","octets":["1"]})",
         "invalid argument 'octets' for command 'ecrire_fichier': expected an array of integers 0\u2013255, element 0 is \"1\""},
        {"ecrire_fichier", R"({"chemin":"/tmp/x","octets":"AAEC"})",
         "invalid argument 'octets' for command 'ecrire_fichier': expected an array of integers 0\u2013255, got a text"},
        {"ecrire_fichier", R"({"chemin":"/tmp/x"})",
         "invalid argument 'octets' for command 'ecrire_fichier': expected an array of integers 0\u2013255, got nothing"},
        {"elaguer_generations", R"({"dossier":"/tmp","prefixe":"__a__","garderRecentes":30,"garderJours":2.5})",
         "invalid argument 'garderJours' for command 'elaguer_generations': expected a non-negative integer"},
        {"elaguer_generations", R"({"dossier":"/tmp","prefixe":"__a__","garderRecentes":-1,"garderJours":1})",
         "invalid argument 'garderRecentes' for command 'elaguer_generations': expected a non-negative integer"},
        {"elaguer_generations", R"({"dossier":"/tmp","prefixe":"__a__","garderRecentes":"30","garderJours":1})",
         "invalid argument 'garderRecentes' for command 'elaguer_generations': expected a non-negative integer"},
        {"elaguer_generations", R"({"dossier":"/tmp","prefixe":"__a__","garderRecentes":30})",
         "invalid argument 'garderJours' for command 'elaguer_generations': expected a non-negative integer"},
    };
    for (const RejectedCall& c : cases) EXPECT_EQ(error(c.command, c.args), c.expected) << c.args;
}

// Checking happens before the command runs: a byte out of range leaves neither the target nor its
// temporary file.
TEST_F(ArgumentChecks, RejectedCallTouchesNothing) {
    const fs::path target = home.root() / "out.bin";
    const std::string args = R"({"chemin":)" + json_quote(target.string()) + R"(,"octets":[1,2,256]})";
    error("ecrire_fichier", args);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target.string() + ".ecriture-tmp"));

    // Pruning with a bad count deletes nothing.
    const fs::path backups = home.root() / "backups";
    // Forty backups with names following one pattern; a refused negative garderJours must leave
    // all 40 in place.
    for (int i = 0; i < 40; ++i) write_file(backups / ("K__a__2024-01-01_10h00m" + std::to_string(10 + i) + ".zip"), "z");
    error("elaguer_generations",
          R"({"dossier":)" + json_quote(backups.string()) + R"(,"prefixe":"__a__","garderRecentes":1,"garderJours":-1})");
    EXPECT_EQ(sorted_names(backups).size(), 40u);
}

// A folder that does not exist yields 0, and 3.0 passes as a count because it is a whole number.
TEST_F(ArgumentChecks, WholeNumbersAndOptionalTextsAreAccepted) {
    const fs::path backups = home.root() / "none";
    // 3.0 is the number 3 in JSON; absent and null optional texts both mean "none".
    EXPECT_EQ(ok("elaguer_generations",
                 R"({"dossier":)" + json_quote(backups.string()) + R"(,"prefixe":"p","garderRecentes":3.0,"garderJours":0})"),
              json::value(0u));
    // An absent optional text and an explicit null must produce the same answer.
    EXPECT_EQ(ok("chemin_coffre", R"({"sousDossier":"a"})"), ok("chemin_coffre", R"({"sousDossier":"a","racine":null})"));
    // Keys the command does not declare are ignored.
    EXPECT_EQ(ok("lire_espace_durable", R"({"extra":1})"), json::value(nullptr));
}

// An empty prefix is refused before the folder is read, so both files in it remain.
TEST_F(ArgumentChecks, AnEmptyPrunePrefixIsRefused) {
    const fs::path backups = home.root() / "backups";
    write_file(backups / "other__b__2024-01-01.zip", "z");
    write_file(backups / "other__b__2024-01-02.zip", "z");
    EXPECT_EQ(error("elaguer_generations",
                    R"({"dossier":)" + json_quote(backups.string()) + R"(,"prefixe":"","garderRecentes":0,"garderJours":0})"),
              "invalid argument 'prefixe' for command 'elaguer_generations': expected a non-empty text");
    EXPECT_EQ(sorted_names(backups).size(), 2u);
}

// dispatch_raw passes the bytes beside the JSON object, so a byte argument can arrive without a
// JSON array.
TEST_F(ArgumentChecks, RawBytesTravelBesideTheArguments) {
    const fs::path target = home.root() / "raw.bin";
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 250, 255};
    json::object args{{"chemin", target.string()}};
    auto written = core::dispatch_raw("ecrire_fichier", args, &bytes, services);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(read_file(target), std::string("\0\1\2\xFA\xFF", 5));

    // Giving the same byte argument both inline and as raw bytes is refused, not merged.
    json::object doubled{{"chemin", target.string()}, {"octets", json::array{1}}};
    auto twice = core::dispatch_raw("ecrire_fichier", doubled, &bytes, services);
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error(),
              "invalid argument 'octets' for command 'ecrire_fichier': given twice (inline and as raw bytes)");

    // Raw bytes sent to a command with no byte argument are refused, and the command does not run,
    // so no link is opened.
    auto unexpected = core::dispatch_raw("ouvrir_lien", json::object{{"url", "https://x"}}, &bytes, services);
    ASSERT_FALSE(unexpected.ok());
    EXPECT_EQ(unexpected.error(), "invalid argument 'octets' for command 'ouvrir_lien': this command takes no bytes");
    EXPECT_TRUE(services.opened.empty());
}

// Through dispatch_raw the document comes back as a byte vector in the answer variant; through the
// JSON path the same bytes arrive as a number array.
TEST_F(ArgumentChecks, RawAnswerKeepsDocumentBytesOutOfJson) {
    ok("ecrire_document_coffre", R"({"sousDossier":"P__d_1","nom":"a.bin","octets":[9,8,7]})");
    auto answer = core::dispatch_raw("lire_document_coffre", json::object{{"sousDossier", "P__d_1"}, {"nom", "a.bin"}},
                                     nullptr, services);
    ASSERT_TRUE(answer.ok()) << answer.error();
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&answer.value());
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{9, 8, 7}));
    EXPECT_EQ(ok("lire_document_coffre", R"({"sousDossier":"P__d_1","nom":"a.bin"})"), json::parse("[9,8,7]"));
}

}  // namespace
}  // namespace kermela::test

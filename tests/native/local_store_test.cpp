// The local store's database and its command family: what a batch keeps and in which order,
// that a batch is kept whole or not at all (out of room half-way, or the process killed
// half-way), the one-time migration, the second process refused with a clear text, and the
// files it cannot use.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/local_store.h"
#include "core/store_commands.h"
#include "test_support.h"

namespace kermela::test {
namespace {

namespace json = boost::json;
using core::StoreEntry;

class LocalStoreTest : public ::testing::Test {
protected:
    LocalStoreTest() : services(home.root() / "fake-trash"), access(core::store_in_data_folder(services)) {}

    fs::path file() const { return home.data() / core::kStoreFolderName / core::kStoreFileName; }

    // A command through the declared table, JSON text in and out.
    core::Result<std::string> call(std::string_view name, std::string_view args) {
        return core::dispatch_store_json(name, args, access);
    }
    json::value ok(std::string_view name, std::string_view args) {
        auto r = call(name, args);
        EXPECT_TRUE(r.ok()) << name << " " << args << ": " << (r.ok() ? "" : r.error());
        return r.ok() ? json::parse(r.value()) : json::value();
    }
    std::string error(std::string_view name, std::string_view args) {
        auto r = call(name, args);
        EXPECT_FALSE(r.ok()) << name << " " << args << " unexpectedly succeeded";
        return r.ok() ? "" : r.error();
    }
    // The whole content as the page receives it at start.
    json::value content() { return ok("magasin:lire_tout", "{}"); }

    TempHome home;
    RecordingServices services;
    core::StoreAccess access;
};

// kermela-invoke in a child process with the same (temporary) environment: a second process.
ChildRun invoke(const fs::path& scratch, const std::string& name, const std::string& args) {
    return run_child(scratch, {KERMELA_INVOKE_PATH, name, args});
}

TEST_F(LocalStoreTest, ArgumentsAreCheckedAndNamedLikeEveryOtherCommand) {
    struct Case {
        const char* command;
        const char* args;
        const char* error;
    };
    const Case cases[] = {
        {"magasin:ecrire_lot", "{}",
         "invalid argument 'ecritures' for command 'magasin:ecrire_lot': expected a list of [text, text] pairs, got nothing"},
        {"magasin:ecrire_lot", R"({"ecritures":{"a":"1"}})",
         "invalid argument 'ecritures' for command 'magasin:ecrire_lot': expected a list of [text, text] pairs, got an object"},
        {"magasin:ecrire_lot", R"({"ecritures":[["a","1"],["b",2]]})",
         "invalid argument 'ecritures' for command 'magasin:ecrire_lot': expected a list of [text, text] pairs, element 1 holds a text and a number"},
        {"magasin:ecrire_lot", R"({"ecritures":[["a","1","x"]]})",
         "invalid argument 'ecritures' for command 'magasin:ecrire_lot': expected a list of [text, text] pairs, element 0 has 3 values"},
        {"magasin:ecrire_lot", R"({"ecritures":["a"]})",
         "invalid argument 'ecritures' for command 'magasin:ecrire_lot': expected a list of [text, text] pairs, element 0 is a text"},
        {"magasin:ecrire_lot", R"({"ecritures":[["a",null]]})",
         "invalid argument 'ecritures' for command 'magasin:ecrire_lot': expected a list of [text, text] pairs, element 0 holds a text and null"},
        {"magasin:ecrire_lot", R"({"ecritures":[],"retraits":["a",1]})",
         "invalid argument 'retraits' for command 'magasin:ecrire_lot': expected a list of texts or null, got an array"},
        {"magasin:migrer", R"({"entrees":"{}"})",
         "invalid argument 'entrees' for command 'magasin:migrer': expected a list of [text, text] pairs, got a text"},
        {"magasin:ecrire_lot", "[]", "invalid arguments for command 'magasin:ecrire_lot': expected a JSON object, got an array"},
        {"magasin:lire_tout", "{", "invalid arguments for command 'magasin:lire_tout': not valid JSON (incomplete JSON)"},
        {"magasin:vider", "{}", "unknown command 'magasin:vider'"},
    };
    for (const Case& c : cases) EXPECT_EQ(error(c.command, c.args), c.error) << c.command << " " << c.args;
    // A refused call writes nothing, not even the part before the faulty element.
    EXPECT_EQ(content(), json::parse(R"({"entrees":[],"migre":false})"));
}

TEST_F(LocalStoreTest, ABatchKeepsFirstWriteOrderValuesAsGivenAndSurvivesAReopen) {
    // Any text the page may hold: empty, accents, a NUL, a large case file.
    const std::string large(300000, 'x');
    const json::array writes{json::array{"orvane:dossier:d_1", "{\"libelle\":\"Zoé\"}"},
                             json::array{"orvane:bac", "{}"},
                             json::array{"", "vide"},
                             json::array{"nul", std::string("a\0b", 3)},
                             json::array{"gros", large}};
    ok("magasin:ecrire_lot", json::serialize(json::object{{"ecritures", writes}}));
    // A known key keeps its place when rewritten; a removed key leaves; a new key goes last.
    ok("magasin:ecrire_lot", R"({"ecritures":[["orvane:dossier:d_2","deux"],["orvane:bac","{\"ids\":[]}"]],
                                 "retraits":["", "absente"]})");

    const json::array expected{json::array{"orvane:dossier:d_1", "{\"libelle\":\"Zoé\"}"},
                               json::array{"orvane:bac", "{\"ids\":[]}"},
                               json::array{"nul", std::string("a\0b", 3)},
                               json::array{"gros", large},
                               json::array{"orvane:dossier:d_2", "deux"}};
    EXPECT_EQ(content().at("entrees"), expected);

    access.close();
    EXPECT_EQ(content().at("entrees"), expected);
    EXPECT_EQ(content().at("migre"), false);
}

TEST_F(LocalStoreTest, AKeyWrittenAndRemovedInOneBatchIsRemoved) {
    ok("magasin:ecrire_lot", R"({"ecritures":[["a","1"],["b","2"]]})");
    ok("magasin:ecrire_lot", R"({"ecritures":[["a","3"]],"retraits":["a"]})");
    EXPECT_EQ(content().at("entrees"), json::parse(R"([["b","2"]])"));
}

// Fills the database to just below a small page limit, then shows that a batch that runs out
// of room half-way leaves nothing of itself: not its first writes, not its updates.
TEST(LocalStoreRoom, ABatchThatRunsOutOfRoomHalfWayLeavesNoneOfIt) {
    TempHome home;
    const fs::path file = home.data() / "magasin.sqlite";
    auto store = core::LocalStore::open(file, {.max_pages = 40});
    ASSERT_TRUE(store) << store.error();
    const std::string record(20000, 'r');
    const std::vector<StoreEntry> before{{"orvane:dossier:d_1", record}, {"orvane:bac", "{\"ids\":[\"d_1\"]}"}};
    ASSERT_TRUE(store.value()->write_batch(before, {}));

    // The record of d_2 and the index that lists it: the record fits, the second one does not.
    const std::vector<StoreEntry> batch{{"orvane:bac", "{\"ids\":[\"d_1\",\"d_2\",\"d_3\"]}"},
                                        {"orvane:dossier:d_2", record},
                                        {"orvane:dossier:d_3", std::string(200000, 'z')}};
    const std::vector<std::string> removals{"orvane:dossier:d_1"};
    auto failed = store.value()->write_batch(batch, removals);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("full"), std::string::npos) << failed.error();

    auto after = store.value()->read_all();
    ASSERT_TRUE(after);
    EXPECT_EQ(after.value().entries, before);

    // The store is still usable, and the same batch without the oversized record lands whole.
    ASSERT_TRUE(store.value()->write_batch(std::span(batch).first(2), removals));
    store.value().reset();
    auto reopened = core::LocalStore::open(file);
    ASSERT_TRUE(reopened);
    const std::vector<StoreEntry> expected{batch[0], batch[1]};
    EXPECT_EQ(reopened.value()->read_all().value().entries, expected);
}

TEST(LocalStoreRoom, AMigrationThatRunsOutOfRoomIsNotMarkedDoneAndCanBeRetried) {
    TempHome home;
    const fs::path file = home.data() / "magasin.sqlite";
    auto store = core::LocalStore::open(file, {.max_pages = 30});
    ASSERT_TRUE(store);
    const std::vector<StoreEntry> old{{"orvane:bac", "{}"}, {"orvane:dossier:d_1", std::string(400000, 'r')}};
    ASSERT_FALSE(store.value()->migrate(old));
    auto after = store.value()->read_all();
    EXPECT_TRUE(after.value().entries.empty());
    EXPECT_FALSE(after.value().migrated);
    store.value().reset();

    auto roomy = core::LocalStore::open(file);
    auto added = roomy.value()->migrate(old);
    ASSERT_TRUE(added) << added.error();
    EXPECT_EQ(added.value(), 2u);
    EXPECT_TRUE(roomy.value()->read_all().value().migrated);
}

TEST_F(LocalStoreTest, TheMigrationAddsOnlyMissingKeysOnceAndIsThenRefused) {
    // Written since the database exists: newer than anything the older media hold.
    ok("magasin:ecrire_lot", R"({"ecritures":[["orvane:bac","nouveau"]]})");
    EXPECT_EQ(ok("magasin:migrer", R"({"entrees":[["orvane:dossier:d_1","un"],["orvane:bac","ancien"],
                                                    ["orvane:snap:d_1:5","instantané"]]})"),
              2);
    EXPECT_EQ(content(), json::parse(R"({"entrees":[["orvane:bac","nouveau"],["orvane:dossier:d_1","un"],
                                                    ["orvane:snap:d_1:5","instantané"]],"migre":true})"));

    // A second migration (a reload, a second copy of the page) can never bring older data back.
    EXPECT_EQ(error("magasin:migrer", R"({"entrees":[["orvane:dossier:d_1","vieux"],["orvane:avant:d_1","x"]]})"),
              core::kAlreadyMigrated);
    EXPECT_EQ(content().at("entrees").as_array().size(), 3u);
    EXPECT_EQ(content().at("entrees").at(1), json::parse(R"(["orvane:dossier:d_1","un"])"));
}

TEST_F(LocalStoreTest, ASecondProcessIsRefusedWithAClearTextUntilTheFirstEnds) {
    ok("magasin:ecrire_lot", R"({"ecritures":[["orvane:bac","1"]]})");

    const fs::path scratch = home.root() / "scratch";
    for (const char* command : {"magasin:lire_tout", "magasin:ecrire_lot"}) {
        const ChildRun second = invoke(scratch, command, R"({"ecritures":[["orvane:bac","2"]]})");
        EXPECT_EQ(second.exit_code, 1) << command;
        EXPECT_EQ(second.err, core::store_in_use_text(file()) + "\n") << command;
        EXPECT_EQ(second.out, "");
    }
    EXPECT_EQ(content().at("entrees"), json::parse(R"([["orvane:bac","1"]])"));

    // Once this process lets go, the other one is served.
    access.close();
    const ChildRun after = invoke(scratch, "magasin:lire_tout", "{}");
    EXPECT_EQ(after.exit_code, 0) << after.err;
    EXPECT_EQ(json::parse(after.out), json::parse(R"({"entrees":[["orvane:bac","1"]],"migre":false})"));
}

TEST_F(LocalStoreTest, TheFirstCallAfterTheOtherProcessEndsOpensTheStore) {
    ASSERT_TRUE(core::local_store_path(services));
    auto held = core::LocalStore::open(file());
    ASSERT_TRUE(held);
    EXPECT_EQ(error("magasin:lire_tout", "{}"), core::store_in_use_text(file()));
    held.value().reset();
    EXPECT_EQ(content(), json::parse(R"({"entrees":[],"migre":false})"));
}

// A process killed during a large batch (the batch takes far longer than the wait before
// the kill, so the kill lands inside it) leaves the store as it was before the batch,
// and releases it: the next process opens it at once.
TEST(LocalStoreKill, AProcessKilledHalfWayThroughABatchLeavesNoneOfItAndFreesTheStore) {
    TempHome home;
    const fs::path file = home.data() / "magasin.sqlite";
    const std::vector<StoreEntry> before{{"orvane:bac", "avant"}};
    {
        auto store = core::LocalStore::open(file);
        ASSERT_TRUE(store && store.value()->write_batch(before, {}));
    }
    std::vector<StoreEntry> batch{{"orvane:bac", "après"}};
    for (int i = 0; i < 300000; ++i) batch.emplace_back("cle:" + std::to_string(i), std::string(100, 'v'));

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = core::LocalStore::open(file);
        if (!store) ::_exit(3);
        const char go = 'g';
        (void)!::write(ready[1], &go, 1);
        (void)store.value()->write_batch(batch, {});
        ::_exit(0);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the batch ended before the kill: make it larger";

    auto store = core::LocalStore::open(file);
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ(store.value()->read_all().value().entries, before);
}

TEST(LocalStoreFiles, FilesItCannotUseAreRefusedAndLeftAsTheyAre) {
    TempHome home;
    const fs::path not_a_database = home.data() / "autre.sqlite";
    const std::string text(8192, 't');
    write_file(not_a_database, text);
    auto refused = core::LocalStore::open(not_a_database);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("not a database"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find(not_a_database.string()), std::string::npos) << refused.error();
    EXPECT_EQ(read_file(not_a_database), text);

    // Made by a newer version of the program: not read, not changed.
    const fs::path newer = home.data() / "nouveau.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x); PRAGMA user_version = 2;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string newer_bytes = read_file(newer);
    auto too_new = core::LocalStore::open(newer);
    ASSERT_FALSE(too_new);
    EXPECT_NE(too_new.error().find("version plus récente"), std::string::npos) << too_new.error();
    EXPECT_EQ(read_file(newer), newer_bytes);

    // The folder is not created by open: a missing one is an error, not a stray file.
    EXPECT_FALSE(core::LocalStore::open(home.data() / "absent" / "m.sqlite"));
    EXPECT_FALSE(fs::exists(home.data() / "absent"));
}

TEST_F(LocalStoreTest, TheDataFolderIsMadeWhenMissingAndAnUnnamedOneIsUnknownPath) {
    fs::remove_all(home.data());
    EXPECT_EQ(content(), json::parse(R"({"entrees":[],"migre":false})"));
    EXPECT_TRUE(fs::exists(file()));
    access.close();

    services.unknown[core::UserFolder::data] = true;
    EXPECT_EQ(error("magasin:lire_tout", "{}"), "unknown path");
    services.unknown[core::UserFolder::data] = false;

    // A file where the folder should be: the system's text, and nothing written.
    fs::remove_all(home.data());
    write_file(home.data(), "fichier");
    EXPECT_EQ(error("magasin:lire_tout", "{}"), std::make_error_code(std::errc::not_a_directory).message());
}

}  // namespace
}  // namespace kermela::test

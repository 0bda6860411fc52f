// retrouver_coffres: finding vault roots by their case-file folders' markers.
#include "core/vault_discovery.h"
#include "test_support.h"

namespace kermela::test {
namespace {

namespace json = boost::json;

class Discovery : public CommandTest {
protected:
    void mark(const fs::path& case_folder) { write_file(case_folder / ".coffre-dossier.json", "{}"); }
    json::value found() { return ok("retrouver_coffres", "{}"); }
    json::array paths(std::initializer_list<fs::path> list) {
        json::array a;
        for (const auto& p : list) a.emplace_back(p.string());
        return a;
    }
};

TEST_F(Discovery, FindsTheDefaultVaultOnceHoweverManyFolders) {
    for (const char* key : {"A__d_1", "B__d_2", "C__d_3"}) mark(home.default_vault() / key);
    EXPECT_EQ(found(), paths({home.default_vault()}));
}

TEST_F(Discovery, SearchesThreeLevelsBelowEachPlace) {
    mark(home.documents() / "a" / "b" / "X__d_1");       // case-file folder at depth 3: found
    mark(home.documents() / "a" / "b" / "c" / "Y__d_2");  // depth 4 below Documents, 5 below home
    mark(home.home() / "p" / "q" / "r" / "s" / "Z__d_3");   // depth 5 below home
    EXPECT_EQ(found(), paths({home.documents() / "a" / "b"}));
}

TEST_F(Discovery, PassesOverApplicationAndHiddenFolders) {
    for (const char* skipped : {"Library", "AppData", "node_modules", ".cache"})
        mark(home.home() / skipped / "v" / "K__d_1");
    mark(home.home() / "Sauvegardes" / "Z__d_9");
    EXPECT_EQ(found(), paths({home.home() / "Sauvegardes"}));
}

TEST_F(Discovery, AMarkerDirectlyInAPlaceNamesItsParent) {
    mark(home.home() / "Desktop");
    EXPECT_EQ(found(), paths({home.home()}));
}

TEST_F(Discovery, LooksInCloudFoldersAndInTheHomeFolder) {
    mark(home.home() / "Dropbox" / "coffre" / "A__d_1");
    mark(home.home() / "Google Drive" / "x" / "coffre" / "B__d_2");
    mark(home.home() / "Downloads" / "v" / "C__d_3");
    EXPECT_EQ(found(), paths({home.home() / "Downloads" / "v", home.home() / "Dropbox" / "coffre",
                              home.home() / "Google Drive" / "x" / "coffre"}));
}

TEST_F(Discovery, AFolderReachedFromTwoPlacesIsListedOnce) {
    // Documents/orvane/documents/K is depth 3 from Documents and depth 4 from home; a vault
    // at Documents/v is depth 1 and 2: found from Documents only, as home passes over Documents.
    mark(home.documents() / "v" / "K__d_1");
    EXPECT_EQ(found(), paths({home.documents() / "v"}));
}

TEST_F(Discovery, NothingFoundIsAnEmptyList) {
    EXPECT_EQ(found(), json::array());
    fs::remove_all(home.home());
    EXPECT_EQ(found(), json::array());
}

TEST_F(Discovery, TheEntryBudgetEndsTheSearch) {
    for (int i = 0; i < 50; ++i) write_file(home.documents() / "aaa" / ("f" + std::to_string(i)), "");
    mark(home.home() / "zzz" / "K__d_1");
    EXPECT_EQ(core::retrouver_coffres(services, {3, 10000}), std::vector<std::string>{(home.home() / "zzz").string()});
    EXPECT_TRUE(core::retrouver_coffres(services, {3, 20}).empty());
}

// Below a place, a linked folder is searched only when it leads somewhere inside that place
// and not back above itself; the places themselves may be links (a cloud folder often is).
TEST_F(Discovery, LinkedFoldersAreFollowedOnlyInsideTheirPlace) {
    // Out of the place: not followed.
    const fs::path outside = home.root() / "ailleurs";
    mark(outside / "coffre" / "A__d_1");
    mark(home.root() / "Z__d_5");
    fs::create_directories(home.documents());
    fs::create_directory_symlink(outside, home.documents() / "vers-ailleurs");
    fs::create_directory_symlink(home.root(), home.home() / "vers-la-racine");
    // Inside the home folder: followed.
    mark(home.home() / "Archives" / "2023" / "B__d_2");
    fs::create_directory_symlink(home.home() / "Archives" / "2023", home.home() / "Recent");
    // Back to the folder holding the link, or above it: the same vaults again, not followed.
    mark(home.documents() / "v" / "C__d_3");
    fs::create_directory_symlink(home.documents(), home.documents() / "boucle");
    fs::create_directory_symlink(home.documents() / "v", home.documents() / "v" / "ici");
    // A cloud place that is itself a link is searched.
    mark(home.root() / "cloud" / "nuage" / "D__d_4");
    fs::create_directory_symlink(home.root() / "cloud", home.home() / "Dropbox");

    EXPECT_EQ(found(), paths({home.home() / "Archives" / "2023", home.documents() / "v",
                              home.home() / "Dropbox" / "nuage", home.home() / "Recent"}));
}

}  // namespace
}  // namespace kermela::test

// Pruning dated backup generations: which ones go, and the deletions on disk.
#include "core/generations.h"
#include "test_support.h"

namespace kermela::test {
namespace {

const std::string kPrefix = "__d_1__";

// A generation name as the backup writes it: person, prefix, time stamp.
std::string generation(int day, int second, std::string_view extension = ".zip") {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "2024-%02d-%02d_10h00m%02d", 1 + day / 28, 1 + day % 28, second);
    return "Dupont" + kPrefix + stamp + std::string(extension);
}

std::vector<std::string> same_day(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(generation(0, i));
    return names;
}

TEST(GenerationsPolicy, FortyOnOneDayLoseTheTenOldest) {
    auto doomed = core::generations_to_delete(same_day(40), kPrefix, {30, 120});
    std::sort(doomed.begin(), doomed.end());
    std::vector<std::string> oldest(same_day(10));
    EXPECT_EQ(doomed, oldest);
}

TEST(GenerationsPolicy, ThirtyOneDaysKeepTheOldestAsTheOnlyOneOfItsDay) {
    std::vector<std::string> names;
    for (int d = 0; d < 31; ++d) names.push_back(generation(d, 0));
    EXPECT_TRUE(core::generations_to_delete(names, kPrefix, {30, 120}).empty());
}

TEST(GenerationsPolicy, NoMoreThanTheRecentCountDeletesNothing) {
    EXPECT_TRUE(core::generations_to_delete(same_day(30), kPrefix, {30, 0}).empty());
}

TEST(GenerationsPolicy, OnlyMatchingZipFilesAreCandidates) {
    std::vector<std::string> names = same_day(3);
    names.push_back("Dupont" + kPrefix + "2023-01-01_00h00m00.ZIP");       // counts, oldest
    names.push_back("Dupont" + kPrefix + "2022-01-01_00h00m00.zip.tmp");   // not a zip
    names.push_back("Dupont__d_2__2021-01-01_00h00m00.zip");               // another case file
    names.push_back("Dupont__D_1__2021-01-01_00h00m00.zip");               // prefix is case-sensitive
    const auto doomed = core::generations_to_delete(names, kPrefix, {1, 0});
    std::set<std::string> d(doomed.begin(), doomed.end());
    EXPECT_EQ(d, (std::set<std::string>{generation(0, 0), generation(0, 1), "Dupont" + kPrefix + "2023-01-01_00h00m00.ZIP"}));
}

TEST(GenerationsPolicy, DaysKeepTheNewestOfEachMostRecentDay) {
    // Two per day over five days; keep 1 recent and 3 days: the newest overall plus the
    // newest of the three most recent days.
    std::vector<std::string> names;
    for (int d = 0; d < 5; ++d)
        for (int s = 0; s < 2; ++s) names.push_back(generation(d, s));
    const auto doomed = core::generations_to_delete(names, kPrefix, {1, 3});
    std::set<std::string> kept(names.begin(), names.end());
    for (const auto& n : doomed) kept.erase(n);
    EXPECT_EQ(kept, (std::set<std::string>{generation(4, 1), generation(3, 1), generation(2, 1)}));
}

TEST(GenerationsPolicy, ShortOrCutSuffixesDoNotStopThePruning) {
    std::vector<std::string> names = {"a" + kPrefix + "x.zip",                    // no day: shorter than ten
                                      "a" + kPrefix + "2024-01-0\u00e9_rest.zip",  // tenth byte inside a character
                                      "a" + kPrefix + "2024-01-02_00h00m00.zip"};
    const auto doomed = core::generations_to_delete(names, kPrefix, {0, 5});
    EXPECT_EQ(doomed, std::vector<std::string>{"a" + kPrefix + "x.zip"});
}

TEST(GenerationsPolicy, TheLastOccurrenceOfThePrefixGivesTheSuffix) {
    // The person's name holds the prefix too; the time stamp after the last one orders them.
    const std::vector<std::string> names = {"z" + kPrefix + "b" + kPrefix + "2024-01-01_00h00m00.zip",
                                            "a" + kPrefix + "2024-01-02_00h00m00.zip"};
    EXPECT_EQ(core::generations_to_delete(names, kPrefix, {1, 0}), std::vector<std::string>{names[0]});
}

class Pruning : public CommandTest {
protected:
    fs::path folder() const { return home.root() / "Sauvegardes"; }
    boost::json::value prune(std::uint64_t recent, std::uint64_t days) {
        return ok("elaguer_generations", R"({"dossier":)" + json_quote(folder().string()) + R"(,"prefixe":)" +
                                             json_quote(kPrefix) + R"(,"garderRecentes":)" + std::to_string(recent) +
                                             R"(,"garderJours":)" + std::to_string(days) + "}");
    }
};

TEST_F(Pruning, DeletesTheOldestAndAnswersTheCount) {
    for (const auto& n : same_day(40)) write_file(folder() / n, "zip");
    write_file(folder() / "Martin__d_2__2020-01-01_00h00m00.zip", "another person's");
    write_file(folder() / "notes.txt", "not a generation");
    EXPECT_EQ(prune(30, 120), boost::json::value(10u));
    EXPECT_EQ(sorted_names(folder()).size(), 32u);
    EXPECT_FALSE(fs::exists(folder() / generation(0, 9)));
    EXPECT_TRUE(fs::exists(folder() / generation(0, 10)));
    EXPECT_TRUE(fs::exists(folder() / "Martin__d_2__2020-01-01_00h00m00.zip"));
}

TEST_F(Pruning, AMissingFolderOrAFileAnswersZero) {
    EXPECT_EQ(prune(0, 0), boost::json::value(0u));
    write_file(folder(), "a file");
    EXPECT_EQ(prune(0, 0), boost::json::value(0u));
}

TEST_F(Pruning, FoldersNamedLikeGenerationsAreNotDeleted) {
    fs::create_directories(folder() / generation(0, 0));
    write_file(folder() / generation(0, 1), "zip");
    EXPECT_EQ(prune(0, 0), boost::json::value(1u));
    EXPECT_TRUE(fs::is_directory(folder() / generation(0, 0)));
}

// Links in the backup folder never make the pruning reach outside it: a link to a file
// elsewhere is no generation (it neither counts nor goes), and deleting a link that stays
// inside removes the link alone.
TEST_F(Pruning, LinksNeverLetThePruningReachOutside) {
    const fs::path outside = home.root() / "ailleurs";
    for (int s = 0; s < 3; ++s) write_file(folder() / generation(0, s), "zip");
    write_file(outside / "newest.zip", "outside, newest");
    write_file(outside / "oldest.zip", "outside, oldest");
    fs::create_directories(outside / "dossier.zip");
    write_file(outside / "dossier.zip" / "inside.txt", "outside, in a folder");
    // Named like the newest and the oldest generations, and like a folder of them.
    fs::create_symlink(outside / "newest.zip", folder() / generation(5, 0));
    fs::create_symlink(outside / "oldest.zip", folder() / ("Dupont" + kPrefix + "2023-01-01_00h00m00.zip"));
    fs::create_directory_symlink(outside / "dossier.zip", folder() / generation(6, 0));
    fs::create_symlink(home.root() / "nulle-part.zip", folder() / generation(7, 0));
    // An old generation reached through a link inside the folder.
    fs::create_symlink(folder() / generation(0, 0), folder() / ("Dupont" + kPrefix + "2023-06-01_00h00m00.zip"));

    // Of the four files inside (three generations and the inner link), the newest stays.
    EXPECT_EQ(prune(1, 0), boost::json::value(3u));
    EXPECT_EQ(read_file(outside / "newest.zip"), "outside, newest");
    EXPECT_EQ(read_file(outside / "oldest.zip"), "outside, oldest");
    EXPECT_EQ(read_file(outside / "dossier.zip" / "inside.txt"), "outside, in a folder");
    EXPECT_TRUE(fs::exists(folder() / generation(0, 2)));
    for (int s : {0, 1}) EXPECT_FALSE(fs::exists(folder() / generation(0, s)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder() / ("Dupont" + kPrefix + "2023-06-01_00h00m00.zip"))));
    for (const std::string& link : {generation(5, 0), "Dupont" + kPrefix + "2023-01-01_00h00m00.zip", generation(6, 0),
                                    generation(7, 0)})
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder() / link))) << link;
}

}  // namespace
}  // namespace kermela::test

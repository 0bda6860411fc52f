// renommer_coffre and migrer_coffre_par_id, both resting on the folder move and merge.
#include "core/free_name.h"
#include "core/vault_move.h"
#include "test_support.h"

namespace kermela::test {
namespace {

// An index of 0 returns the name unchanged. Any other index inserts "_n" before the extension
// found by separer_extension, so ".profil" takes its suffix at the end and "scan.2024.jpg" keeps
// "scan.2024" as its stem.
TEST(FreeName, CandidatesFollowTheStemAndExtension) {
    EXPECT_EQ(core::candidate_name("releve.pdf", 0), "releve.pdf");
    EXPECT_EQ(core::candidate_name("releve.pdf", 2), "releve_2.pdf");
    EXPECT_EQ(core::candidate_name("notes", 1), "notes_1");
    EXPECT_EQ(core::candidate_name(".profil", 1), ".profil_1");
    EXPECT_EQ(core::candidate_name("scan.2024.jpg", 3), "scan.2024_3.jpg");
    const std::set<std::string> taken = {"a.txt", "a_1.txt", "a_3.txt"};
    // With a.txt and a_1.txt taken, the answer is a_2.txt. It is the lowest free index, not one
    // past the highest taken (a_3.txt).
    EXPECT_EQ(core::first_free_name("a.txt", [&](const std::string& n) { return taken.count(n) > 0; }), "a_2.txt");
}

class FolderMove : public CommandTest {
protected:
    fs::path vault() const { return home.default_vault(); }
    // json_quote escapes both names, so keys holding quotes or backslashes still produce valid
    // arguments.
    std::string rename(std::string_view from, std::string_view to) {
        return R"({"ancien":)" + json_quote(from) + R"(,"nouveau":)" + json_quote(to) + "}";
    }
};

TEST_F(FolderMove, MovingAMissingFolderSucceedsAndCreatesNothing) {
    // A source that does not exist is not an error. Not even the documents folder gets created.
    ok("renommer_coffre", rename("Old__d_1", "New__d_1"));
    EXPECT_FALSE(fs::exists(home.documents()));
}

TEST_F(FolderMove, RenamesWhenTheTargetIsFree) {
    write_file(vault() / "Old__d_1" / "a.pdf", "A");
    ok("renommer_coffre", rename("Old__d_1", "New__d_1"));
    EXPECT_EQ(read_file(vault() / "New__d_1" / "a.pdf"), "A");
    EXPECT_FALSE(fs::exists(vault() / "Old__d_1"));
}

TEST_F(FolderMove, MergeKeepsEveryDocumentUnderAFreeName) {
    const fs::path s = vault() / "S__d_1", t = vault() / "T__d_1";
    write_file(s / "facture.pdf", "from S");
    write_file(s / ".coffre-dossier.json", "S marker");
    write_file(s / "notes", "S notes");
    write_file(t / "facture.pdf", "T0");
    write_file(t / "facture_1.pdf", "T1");
    write_file(t / "notes", "T notes");
    write_file(t / ".coffre-dossier.json", "T marker");
    // The target exists, so this is a merge. facture.pdf finds facture and facture_1 taken and
    // lands as facture_2.pdf. notes lands as notes_1. S's marker is not carried, so T's marker is
    // untouched and no .coffre-dossier_1.json appears. The emptied S is removed.
    ok("renommer_coffre", rename("S__d_1", "T__d_1"));
    EXPECT_EQ(read_file(t / "facture_2.pdf"), "from S");
    EXPECT_EQ(read_file(t / "facture.pdf"), "T0");
    EXPECT_EQ(read_file(t / "notes_1"), "S notes");
    EXPECT_EQ(read_file(t / ".coffre-dossier.json"), "T marker");
    EXPECT_FALSE(fs::exists(s));
    EXPECT_EQ(sorted_names(t), (std::vector<std::string>{".coffre-dossier.json", "facture.pdf", "facture_1.pdf",
                                                         "facture_2.pdf", "notes", "notes_1"}));
}

TEST_F(FolderMove, MergeDropsLeftoversOfInterruptedWrites) {
    const fs::path s = vault() / "S__d_1", t = vault() / "T__d_1";
    write_file(s / "facture.pdf", "from S");
    write_file(s / "facture.pdf.ecriture-tmp", "left by a killed write in S");
    write_file(s / "rapport.ecriture-tmp.pdf", "the person's own");
    write_file(t / "facture.pdf", "T0");
    write_file(t / "facture.pdf.ecriture-tmp", "left by a killed write in T");
    // Only a name ending in ".ecriture-tmp" counts as a leftover, so rapport.ecriture-tmp.pdf
    // moves as an ordinary document. S's facture.pdf lands as facture_1.pdf because T's leftover
    // does not take that name.
    ok("renommer_coffre", rename("S__d_1", "T__d_1"));
    // S's leftover is not carried over under a free name, where it would belong to nothing;
    // T's own leftover is T's affair, for the next write of its target.
    EXPECT_EQ(sorted_names(t), (std::vector<std::string>{"facture.pdf", "facture.pdf.ecriture-tmp", "facture_1.pdf",
                                                         "rapport.ecriture-tmp.pdf"}));
    EXPECT_EQ(read_file(t / "facture.pdf.ecriture-tmp"), "left by a killed write in T");
    EXPECT_EQ(read_file(t / "facture_1.pdf"), "from S");
    EXPECT_FALSE(fs::exists(s));
}

TEST_F(FolderMove, MergeCarriesSubFoldersToo) {
    const fs::path s = vault() / "S", t = vault() / "T";
    write_file(s / "scans" / "p1.png", "P1");
    write_file(t / "scans" / "other.png", "O");
    // A clashing sub-folder is moved whole under a free name, scans_1. It is not merged into T's
    // scans.
    ok("renommer_coffre", rename("S", "T"));
    EXPECT_EQ(read_file(t / "scans_1" / "p1.png"), "P1");
    EXPECT_EQ(read_file(t / "scans" / "other.png"), "O");
    EXPECT_FALSE(fs::exists(s));
}

TEST_F(FolderMove, TheRootIsNeverMovedIntoOneOfItsOwnFolders) {
    write_file(vault() / "loose.pdf", "L");
    write_file(vault() / "A__d_1" / "a.pdf", "A");
    write_file(vault() / "B__d_2" / "b.pdf", "B");
    // A blank `ancien` names the root itself; B__d_2 exists (merge) and C__d_3 does not (rename).
    for (const char* target : {"B__d_2", "C__d_3"}) {
        EXPECT_EQ(error("renommer_coffre", rename("  ", target)),
                  "d\u00e9placement impossible : le dossier cible se trouve dans le dossier \u00e0 d\u00e9placer");
        EXPECT_EQ(read_file(vault() / "loose.pdf"), "L");
        EXPECT_EQ(read_file(vault() / "A__d_1" / "a.pdf"), "A");
        EXPECT_EQ(sorted_names(vault() / "B__d_2"), std::vector<std::string>{"b.pdf"});
    }
    EXPECT_FALSE(fs::exists(vault() / "C__d_3"));
}

TEST_F(FolderMove, ALinkedSpellingOfTheSameFolderIsLeftAlone) {
    write_file(vault() / "A__d_1" / "a.pdf", "A");
    fs::create_directory_symlink(vault() / "A__d_1", vault() / "Alias");
    // Alias and A__d_1 are the same folder, so the call succeeds and moves nothing. If it did
    // move, a.pdf would have been re-placed as a_1.pdf.
    ok("renommer_coffre", rename("Alias", "A__d_1"));
    EXPECT_EQ(sorted_names(vault() / "A__d_1"), std::vector<std::string>{"a.pdf"});
}

TEST_F(FolderMove, AFolderIntoTheRootMergesItsDocumentsThere) {
    write_file(vault() / "A__d_1" / "a.pdf", "A");
    write_file(vault() / "a.pdf", "root");
    // An empty nouveau names the root, and the usual free-name rule applies: the clash with the
    // root's a.pdf gives a_1.pdf.
    ok("renommer_coffre", rename("A__d_1", ""));
    EXPECT_EQ(read_file(vault() / "a_1.pdf"), "A");
    EXPECT_EQ(read_file(vault() / "a.pdf"), "root");
}

TEST_F(FolderMove, WhatTheMergeCannotCarryKeepsTheSourceFolder) {
    const fs::path s = vault() / "S", t = vault() / "T";
    write_file(s / "a.pdf", "A");
    fs::create_directories(t);
    // A name longer than the target allows once "_1" is added cannot be moved; it stays in S.
    const std::string longest(255, 'x');
    write_file(s / longest, "long");
    write_file(t / longest, "other");
    ok("renommer_coffre", rename("S", "T"));
    EXPECT_EQ(read_file(t / "a.pdf"), "A");
    EXPECT_EQ(read_file(s / longest), "long");
    EXPECT_EQ(read_file(t / longest), "other");
}

class Migration : public FolderMove {
protected:
    std::string migrate(std::string_view id, std::string_view target, std::optional<std::string> old_label = {}) {
        std::string args = R"({"id":)" + json_quote(id) + R"(,"cleCible":)" + json_quote(target);
        // ancienLibelle is added only when given, so tests can exercise the call without it.
        if (old_label) args += R"(,"ancienLibelle":)" + json_quote(*old_label);
        return args + "}";
    }
};

TEST_F(Migration, FindsTheFolderByItsIdSuffix) {
    write_file(vault() / "Ancien Nom__d_42" / "a.pdf", "A");
    write_file(vault() / "Autre__d_7" / "b.pdf", "B");
    // The folder whose name ends in the id after the double underscore is renamed to cleCible. A
    // folder with another id is left in place.
    ok("migrer_coffre_par_id", migrate("d_42", "Nouveau Nom__d_42"));
    EXPECT_EQ(read_file(vault() / "Nouveau Nom__d_42" / "a.pdf"), "A");
    EXPECT_FALSE(fs::exists(vault() / "Ancien Nom__d_42"));
    EXPECT_TRUE(fs::exists(vault() / "Autre__d_7" / "b.pdf"));
}

TEST_F(Migration, TheTargetItselfIsPassedOverAndAnotherSameIdFolderMergesIntoIt) {
    write_file(vault() / "Nom__d_42" / "a.pdf", "target");
    write_file(vault() / "Vieux__d_42" / "a.pdf", "old");
    // The folder already named cleCible is not treated as a source. The other d_42 folder merges
    // into it, with the a.pdf clash resolved to a_1.pdf.
    ok("migrer_coffre_par_id", migrate("d_42", "Nom__d_42"));
    EXPECT_EQ(read_file(vault() / "Nom__d_42" / "a.pdf"), "target");
    EXPECT_EQ(read_file(vault() / "Nom__d_42" / "a_1.pdf"), "old");
    EXPECT_FALSE(fs::exists(vault() / "Vieux__d_42"));
}

TEST_F(Migration, FallsBackToTheFormerLabel) {
    write_file(vault() / "Dupont" / "a.pdf", "A");
    // No folder carries d_9, so the folder named by ancienLibelle is the one moved.
    ok("migrer_coffre_par_id", migrate("d_9", "Dupont__d_9", "Dupont"));
    EXPECT_EQ(read_file(vault() / "Dupont__d_9" / "a.pdf"), "A");
    EXPECT_FALSE(fs::exists(vault() / "Dupont"));
}

TEST_F(Migration, NothingToDoSucceeds) {
    write_file(vault() / "Dupont__d_9" / "a.pdf", "A");
    // Each no-op succeeds: a former label equal to the target, an absent label, and no label at
    // all. The vault must be left as it was.
    ok("migrer_coffre_par_id", migrate("d_9", "Dupont__d_9", "Dupont__d_9"));  // former label is the target
    ok("migrer_coffre_par_id", migrate("d_9", "Dupont__d_9", "Absent"));
    ok("migrer_coffre_par_id", migrate("d_9", "Dupont__d_9"));
    EXPECT_EQ(sorted_names(vault()), std::vector<std::string>{"Dupont__d_9"});
    // A racine that does not exist is not created by the search.
    ok("migrer_coffre_par_id", R"({"id":"d_1","cleCible":"X__d_1","racine":)" + json_quote((home.root() / "nowhere").string()) + "}");
    EXPECT_FALSE(fs::exists(home.root() / "nowhere"));
}

TEST_F(Migration, FilesWithTheSuffixAreNotFolders) {
    write_file(vault() / "piece__d_5", "a file, not a folder");
    // Only directories match the suffix. The file is neither moved nor the cause of an empty
    // target folder.
    ok("migrer_coffre_par_id", migrate("d_5", "P__d_5"));
    EXPECT_EQ(read_file(vault() / "piece__d_5"), "a file, not a folder");
    EXPECT_FALSE(fs::exists(vault() / "P__d_5"));
}

TEST_F(Migration, WithoutADocumentsFolderItIsUnknownPath) {
    // Both commands resolve the default root through the documents folder, so marking it unknown
    // makes both fail with "unknown path".
    services.unknown[core::UserFolder::documents] = true;
    EXPECT_EQ(error("migrer_coffre_par_id", migrate("d_1", "A__d_1")), "unknown path");
    EXPECT_EQ(error("renommer_coffre", rename("a", "b")), "unknown path");
}

}  // namespace
}  // namespace kermela::test

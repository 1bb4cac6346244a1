/*
 * Exercises keeping dated copies of a save's files together with its preference store, and putting
 * one such set back. Data files, the live SQLite store and the backups share one temporary folder,
 * so a test changes the live state after Keep and sees whether Restore undoes it. CompleteSets
 * lists the usable sets, newest first. Other tests spoil a set, stage a half-done restore that
 * ResumeRestore must finish, or hold saves.
 */
#include "platform/persistence/BackupSets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/persistence/DataFolder.h"
#include "tests/platform_persistence/FileContent.h"
#include "tests/support/TempFolder.h"

namespace persistence_test {
namespace {

namespace fs = std::filesystem;
using engine::BackupSets;
using engine::PreferenceStore;

constexpr engine::LocalDateTime kNoon{2026, 12, 24, 12, 0, 0};

class BackupSetsTest : public ::testing::Test {
protected:
    fs::path At(const std::string& name) const { return folder.Path() / name; }
    engine::LocalDateTime Minute(int m) const { return {2026, 12, 24, 12, m, 0}; }

    // The folder comes first because the members below are built from its path, and it is
    // destroyed last, after the store has let go of its file.
    dalvony_test::TempFolder folder;
    engine::DataFolder data{folder.Path()};
    PreferenceStore prefs{folder.Path() / "preferences.sqlite"};
    BackupSets backups{data, {"/a", "/b"}};
};

TEST_F(BackupSetsTest, ARestoreBringsBackEveryFileAndTheStoreOfOneSet) {
    WriteFile(At("a"), "first a");
    prefs.SetInt("money", 10);
    prefs.SetString("name", "farm");
    // No file b exists yet, so a listed file that is missing must not make Keep fail.
    ASSERT_TRUE(backups.Keep(prefs, kNoon));

    // One change of each kind follows: a file rewritten, a file added, and keys changed, deleted
    // and added. A restore that merely copied the set over the live state would leave b and
    // "extra" behind.
    WriteFile(At("a"), "second a");
    WriteFile(At("b"), "second b");
    prefs.SetInt("money", 99);
    prefs.DeleteKey("name");
    prefs.SetFloat("extra", 1.5f);

    const std::vector<BackupSets::Set> sets = backups.CompleteSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].savedAt, kNoon);
    ASSERT_TRUE(backups.Restore(sets[0], prefs));
    EXPECT_EQ(ReadFile(At("a")), "first a");
    EXPECT_FALSE(fs::exists(At("b"))) << "the set had no b: the save had none then";
    EXPECT_EQ(prefs.All(),
              (std::vector<std::pair<std::string, engine::PrefValue>>{{"money", 10}, {"name", "farm"}}));
    // The restored store is the game's own file, still in use and written as before.
    prefs.SetInt("money", 11);
    EXPECT_EQ(prefs.GetInt("money"), 11);
    // A write-ahead log beside the copy would mean that part of its data could live outside the
    // copied file.
    EXPECT_FALSE(fs::exists(sets[0].folder / "preferences.sqlite-wal")) << "a set is a plain store file";
}

TEST_F(BackupSetsTest, OnlyTheNewestFiveSetsAreKept) {
    // Seven sets are made and five kept, so minutes 1 and 2 drop out and the list runs from 7 down
    // to 3.
    for (int minute = 1; minute <= 7; ++minute) {
        WriteFile(At("a"), "a at " + std::to_string(minute));
        ASSERT_TRUE(backups.Keep(prefs, Minute(minute)));
    }
    const std::vector<BackupSets::Set> sets = backups.CompleteSets();
    ASSERT_EQ(sets.size(), BackupSets::kKept);
    EXPECT_EQ(sets.front().savedAt, Minute(7));
    EXPECT_EQ(sets.back().savedAt, Minute(3));
    EXPECT_EQ(backups.ReadFile(sets.front(), "/a"), "a at 7");
    // The folders on disk are counted too, since the list alone could not tell a deleted set from
    // one merely left out.
    std::size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(At("backups"))) folders += entry.is_directory();
    EXPECT_EQ(folders, BackupSets::kKept);
}

// Each way a set can be left unfinished by a stop (or spoilt later) keeps it from being used, and the
// next backup clears it away.
TEST_F(BackupSetsTest, ASetThatIsNotCompleteIsNeverUsed) {
    // "older" is shorter than the saved "older a", but "older A" has the same length, so comparing
    // sizes alone would miss that case.
    const std::vector<std::pair<std::string, std::function<void(const fs::path& set)>>> cases = {
        {"no manifest yet", [](const fs::path& set) { fs::remove(set / BackupSets::kManifest); }},
        {"a file cut short", [](const fs::path& set) { WriteFile(set / "a", "older"); }},
        {"a file changed", [](const fs::path& set) { WriteFile(set / "a", "older A"); }},
        {"the store copy gone", [](const fs::path& set) { fs::remove(set / BackupSets::kStoreCopy); }},
        {"a manifest cut short",
         [](const fs::path& set) {
             const std::string manifest = ReadFile(set / BackupSets::kManifest);
             WriteFile(set / BackupSets::kManifest, manifest.substr(0, manifest.size() / 2));
         }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        // A new folder for each case starts the set numbering again, which is why the second set
        // is set-000002 every time.
        dalvony_test::TempFolder other;
        engine::DataFolder otherData(other.Path());
        PreferenceStore otherPrefs(other.Path() / "preferences.sqlite");
        BackupSets sets(otherData, {"/a"});
        WriteFile(other.Path() / "a", "older a");
        ASSERT_TRUE(sets.Keep(otherPrefs, Minute(1)));
        WriteFile(other.Path() / "a", "newer a");
        ASSERT_TRUE(sets.Keep(otherPrefs, Minute(2)));
        // The front is the newest set, from minute 2, so the one from minute 1 must remain usable.
        spoil(sets.CompleteSets().front().folder);

        const std::vector<BackupSets::Set> complete = sets.CompleteSets();
        ASSERT_EQ(complete.size(), 1u);
        EXPECT_EQ(complete[0].savedAt, Minute(1));
        ASSERT_TRUE(sets.Keep(otherPrefs, Minute(3)));
        // Minutes 1 and 3 are left.
        EXPECT_EQ(sets.CompleteSets().size(), 2u);
        EXPECT_FALSE(fs::exists(other.Path() / "backups" / "set-000002")) << "the spoilt set is cleared away";
    }
}

TEST_F(BackupSetsTest, ARestoreStoppedHalfwayIsFinishedAtTheNextStart) {
    WriteFile(At("a"), "kept a");
    WriteFile(At("b"), "kept b");
    prefs.SetInt("money", 5);
    ASSERT_TRUE(backups.Keep(prefs, kNoon));
    const BackupSets::Set set = backups.CompleteSets().front();
    // What a stop after the first file leaves: the note, one file restored, the rest not.
    WriteFile(At("backups") / BackupSets::kRestoring, set.folder.filename().string());
    // File a still holds its kept content, so b and the store are what the resumed restore has to
    // bring back.
    WriteFile(At("b"), "newer b");
    prefs.SetInt("money", 50);

    const std::optional<BackupSets::Set> resumed = backups.ResumeRestore(prefs);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->savedAt, kNoon);
    EXPECT_EQ(ReadFile(At("b")), "kept b");
    EXPECT_EQ(prefs.GetInt("money"), 5);
    // If the note stayed, the next start would restore again over newer saves.
    EXPECT_FALSE(fs::exists(At("backups") / BackupSets::kRestoring));
    EXPECT_FALSE(backups.ResumeRestore(prefs)) << "nothing left to finish";
}

TEST_F(BackupSetsTest, NothingIsKeptOrRestoredWhileSavingIsHeld) {
    WriteFile(At("a"), "a");
    ASSERT_TRUE(backups.Keep(prefs, kNoon));
    // The hold comes after a successful Keep, so a usable set exists and the refusals below are
    // due to the hold.
    data.HoldSaves("a test holds them");
    EXPECT_FALSE(backups.Keep(prefs, Minute(5)));
    EXPECT_FALSE(backups.Restore(backups.CompleteSets().front(), prefs));
    EXPECT_EQ(backups.CompleteSets().size(), 1u);
}

TEST_F(BackupSetsTest, AContentFromElsewhereIsKeptAsASetLikeAnyOther) {
    engine::SaveContent imported;
    imported.files = {{"/a", "imported a"}};
    // The values cover an integer, a float and a string that is not valid UTF-8, so text has to
    // pass through as raw bytes.
    imported.preferences = {{"money", 77}, {"ratio", 0.25f}, {"name", std::string("\xff\x01", 2)}};
    ASSERT_TRUE(backups.Keep(imported, kNoon));
    ASSERT_TRUE(backups.Restore(backups.CompleteSets().front(), prefs));
    EXPECT_EQ(ReadFile(At("a")), "imported a");
    // The store lists its entries by key, so "name" comes before "ratio" although it was given
    // last.
    EXPECT_EQ(prefs.All(), (std::vector<std::pair<std::string, engine::PrefValue>>{
                               {"money", 77}, {"name", std::string("\xff\x01", 2)}, {"ratio", 0.25f}}));
}

}  // namespace
}  // namespace persistence_test

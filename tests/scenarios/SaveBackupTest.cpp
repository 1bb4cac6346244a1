// The save kept from loss, played through the runner: a damaged file brings back the newest sound
// backup whole (and the player is told from when), an unusable backup leaves today's set-aside, and
// the save code carries a game to a fresh folder while a bad code changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "platform/persistence/BackupSets.h"
#include "platform/persistence/SaveCode.h"
#include "platform/ui/Text.h"
#include "presentation/PopUp.h"
#include "presentation/PopupInfo.h"
#include "services/SaveKeeper.h"
#include "services/SaveTransfer.h"
#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

namespace fs = std::filesystem;

// A small farm at work: calves bred, fed and milked, a truck on the road.
constexpr const char* kFarmAtWork = R"(call TutorialPanel.CloseTutorial
pref int IsMilkingUnlock 1
pref int IsMeatFactoryUnlock 1
call BottomHUD.OnClickBlackCowButton
frames 90
call BottomHUD.OnClickBlackCowButton
frames 240
call CharacterHandler.SendAllCowToMilking
frames 120
state
)";

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every file under the folder with its bytes, but the diagnostic log and the store's shared-memory
// index, which reading changes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && name != "dalvony.log" && !name.ends_with("-shm"))
            files[name] = Text(entry.path());
    }
    return files;
}

std::vector<fs::path> SetAside(const fs::path& folder, const std::string& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(file + ".damaged-")) found.push_back(entry.path());
    return found;
}

// The game as the state line tells it, without what only tells the time of the run.
nlohmann::json Game(nlohmann::json state) {
    for (const char* key : {"time", "frame", "clock", "visible"}) state.erase(key);
    state["prefs"].erase("GameQuitTime");
    return state;
}

// What the save holds: the store, the stations, the farm's records and the trucks.
nlohmann::json Farm(const nlohmann::json& state) {
    nlohmann::json farm = Game(state);
    farm.erase("money");  // the balance the session read at its start; the store's is in the prefs
    farm.erase("gems");
    farm.erase("popUp");  // the message box on screen is not part of the save
    return farm;
}

// The message box on screen, as "title: text"; empty when there is none.
std::string MessageBox() {
    dalvony::PopUp* popUp = dalvony::PopUp::Instance();
    engine::GameObject* box = popUp ? popUp->Box() : nullptr;
    auto* info = box ? box->GetComponent<dalvony::PopupInfo>() : nullptr;
    if (!info || !info->title || !info->description) return {};
    return info->title->text + ": " + info->description->text;
}

// The runner in this process, so that a test can look at the game between commands.
struct Runner {
    explicit Runner(const fs::path& data) : runner({.dataRoot = data, .seed = 1}, out) {}
    nlohmann::json Run(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            std::string error;
            EXPECT_TRUE(runner.Execute(line, error)) << line << ": " << error;
        }
        std::string last, line;
        for (std::istringstream printed(out.str()); std::getline(printed, line);) last = line;
        return last.empty() ? nlohmann::json() : nlohmann::json::parse(last);
    }
    std::ostringstream out;
    dalvony::ScenarioRunner runner;
};

TEST(SaveBackupTest, ADamagedFileBringsBackTheNewestSoundBackupWholeAndThePlayerIsToldFromWhen) {
    TempFolder data;
    ASSERT_EQ(PlayScript(data.Path(), kFarmAtWork).exitCode, 0);
    // A later session with more money; its quit keeps the newest backup.
    const ScriptRun later = PlayScript(data.Path(), "pref text mf_gamecurrency 0.9,6\nframes 30\nstate\n");
    ASSERT_EQ(later.exitCode, 0);
    const fs::path newest = data.Path() / "backups" / "set-000002";
    ASSERT_TRUE(fs::exists(newest / "complete"));

    // A sound file changed since, and a damaged one: the restore takes neither, the set is whole.
    Write(data.Path() / "WalkingCharacterData", R"({"walkingCharacterList":[]})");
    Write(data.Path() / "CountDataPath", "{\"cow_in_feeding\": 2, \"truncat");
    {
        Runner restart(data.Path());
        const nlohmann::json state = restart.Run("frames 2\nstate\n");
        EXPECT_EQ(Farm(state), Farm(later.states.back()));
        EXPECT_EQ(state["money"], "0.9,6") << "the later session's money, from the store of the backup";
        EXPECT_EQ(MessageBox(), "Save restored: " + dalvony::RestoredSaveText({2026, 1, 1, 8, 0, 0}))
            << "the backup was kept when the later session ended, on the headless clock";
        // Until this session's own save points write them, the files are the backup's.
        for (const char* file : {"mf_UpgradeData", "CountDataPath", "WalkingCharacterData", "AllTruckData"}) {
            if (fs::exists(newest / file)) {
                EXPECT_EQ(Text(data.Path() / file), Text(newest / file)) << file;
            }
        }
    }
    const std::vector<fs::path> aside = SetAside(data.Path(), "CountDataPath");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Text(aside[0]), "{\"cow_in_feeding\": 2, \"truncat");
    EXPECT_TRUE(SetAside(data.Path(), "WalkingCharacterData").empty())
        << "a sound file is replaced, not set aside";
}

TEST(SaveBackupTest, ADamagedStoreIsRestoredFromTheBackupsToo) {
    TempFolder data;
    const ScriptRun played = PlayScript(data.Path(), kFarmAtWork);
    ASSERT_EQ(played.exitCode, 0);
    Write(data.Path() / "preferences.sqlite", std::string(4096, '\x5a'));
    fs::remove(data.Path() / "preferences.sqlite-wal");
    const ScriptRun restored = PlayScript(data.Path(), "state\n");
    ASSERT_EQ(restored.states.size(), 1u);
    EXPECT_EQ(restored.states[0]["money"], played.states.back()["money"]);
    EXPECT_EQ(restored.states[0]["counts"], played.states.back()["counts"]);
}

// Without a backup that is sound, the damaged file is set aside as it always was and its part of the
// game starts again; a backup cut short by a stop is never taken, an older complete one is.
TEST(SaveBackupTest, OnlyACompleteSoundBackupIsEverRestored) {
    struct Case {
        std::string what;
        bool keepOlder;     // a first session, whose complete backup is older
        std::string spoil;  // what happens to the newest backup: no manifest, or a damaged copy
        bool restored;
    };
    const std::vector<Case> cases = {
        {"no older backup, the newest unfinished", false, "unfinished", false},
        {"no older backup, the newest holds the damage too", false, "damaged copy", false},
        {"an older complete backup", true, "unfinished", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        if (c.keepOlder) {
            ASSERT_EQ(PlayScript(data.Path(), kFarmAtWork).exitCode, 0);
        }
        const ScriptRun first =
            PlayScript(data.Path(), std::string(c.keepOlder ? "" : kFarmAtWork) + "state\n");
        ASSERT_EQ(PlayScript(data.Path(), "pref text mf_gamecurrency 0.7,7\nstate\n").exitCode, 0);
        const fs::path newest = data.Path() / "backups" / (c.keepOlder ? "set-000003" : "set-000002");
        ASSERT_TRUE(fs::exists(newest / "complete"));
        if (!c.keepOlder) fs::remove_all(data.Path() / "backups" / "set-000001");
        if (c.spoil == "unfinished") fs::remove(newest / "complete");
        if (c.spoil == "damaged copy") Write(newest / "mf_UpgradeData", "[1, 2");
        Write(data.Path() / "mf_UpgradeData", "[1, 2");

        const ScriptRun after = PlayScript(data.Path(), "state\n");
        ASSERT_EQ(after.states.size(), 1u);
        const std::vector<fs::path> aside = SetAside(data.Path(), "mf_UpgradeData");
        ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept for inspection either way";
        if (c.restored) {
            EXPECT_EQ(after.states[0]["money"], first.states.back()["money"]) << "the older backup, whole";
            EXPECT_EQ(after.states[0]["stations"], first.states.back()["stations"]);
        } else {
            EXPECT_EQ(after.states[0]["money"], "0.7,7") << "nothing restored: the store is as it was";
            EXPECT_EQ(after.states[0]["stations"]["feedingData"]["currentLevel"], 0)
                << "the levels start again";
        }
    }
}

TEST(SaveBackupTest, AnExportedCodeImportedOnAFreshFolderGivesTheSameGame) {
    TempFolder first, fresh;
    // The session ends right after the export, so its last save is the code's.
    Runner(first.Path()).Run(std::string(kFarmAtWork) + "call SettingPanel.OnClickExportSave\n");
    const std::string code = Text(first.Path() / "save-code.txt");
    ASSERT_TRUE(code.starts_with("dalvony-save 1 "));
    const nlohmann::json original = Runner(first.Path()).Run("state\n");

    fs::copy_file(first.Path() / "save-code.txt", fresh.Path() / "save-code.txt");
    const nlohmann::json imported =
        Runner(fresh.Path()).Run("call SettingPanel.OnClickImportSave\nrestart\nstate\n");
    EXPECT_EQ(Game(imported), Game(original));
}

TEST(SaveBackupTest, ThePlayerIsToldWhereTheCodeWentAndThatItWasImported) {
    TempFolder data;
    Runner player(data.Path());
    player.Run("call SettingPanel.OnClickImportSave\nframes 1\n");
    EXPECT_EQ(MessageBox(),
              "Import save: The save code was not imported: there is none on the clipboard or in "
              "save-code.txt. Nothing was changed.");
    player.Run("call SettingPanel.OnClickExportSave\nframes 1\n");
    EXPECT_EQ(MessageBox(),
              "Export save: Your save code is on the clipboard and in save-code.txt in the game's data "
              "folder.");
    // The clipboard's code first; the game leaves the farm, takes the code and loads the farm again.
    player.Run("call SettingPanel.OnClickImportSave\nframes 300\nstate\n");
    EXPECT_EQ(MessageBox(),
              "Import save: The save code was imported. The save it replaced is kept among the backups.");
}

// Each bad code is refused with its reason before anything is written: the data folder stays the same
// to the byte, backups included.
TEST(SaveBackupTest, ABadCodeChangesNothing) {
    TempFolder data;
    ASSERT_EQ(
        PlayScript(data.Path(), std::string(kFarmAtWork) + "call SettingPanel.OnClickExportSave\n").exitCode,
        0);
    const std::string code = Text(data.Path() / "save-code.txt");
    std::string oneByte = code;
    oneByte[code.size() / 2] = oneByte[code.size() / 2] == 'A' ? 'B' : 'A';
    engine::SaveContent outside;
    outside.files = {{"/../elsewhere", "{}"}};
    engine::SaveContent damaged;
    damaged.files = {{"/mf_UpgradeData", R"({"breedingData": 3})"}};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"one byte changed", oneByte},
        {"cut short", code.substr(0, code.size() * 2 / 3)},
        {"a newer version", "dalvony-save 9" + code.substr(14)},
        {"garbage", "cows! \x01\x02\xff"},
        {"a file outside the save", engine::EncodeSaveCode(outside)},
        {"a damaged save file", engine::EncodeSaveCode(damaged)},
    };
    const engine::Clock clock = engine::Clock::Frozen({2026, 2, 1, 9, 0, 0});
    const engine::DataFolder folder(data.Path());
    engine::PreferenceStore prefs(data.Path() / "preferences.sqlite");
    dalvony::SaveKeeper keeper(folder, prefs, clock);
    const auto before = Snapshot(data.Path());
    const auto preferences = prefs.All();
    for (const auto& [what, bad] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(keeper.ImportCode(bad).empty());
        EXPECT_EQ(Snapshot(data.Path()), before);
        EXPECT_EQ(prefs.All(), preferences);
    }
    EXPECT_EQ(keeper.ImportCode(code), "") << "the code itself is sound";
}

}  // namespace
}  // namespace dalvony_test

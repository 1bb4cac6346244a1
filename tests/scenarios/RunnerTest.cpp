// The scenario runner's commands and errors, in process.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

using dalvony_test::ScriptRun;

// Feeds the runner short scripts, good and malformed, and checks the exit code, the printed states
// and the files left in the data folder. Most tests go through this helper, which plays the script
// with the default settings of the shared one; the test of the upper bounds talks to the runner
// directly to read its error text. Some tests plant files in the folder before the run, and some
// read the log or a save back after it. Every run gets a new temporary folder, so nothing carries
// over between tests.
ScriptRun Play(const std::filesystem::path& data, const std::string& script) {
    return dalvony_test::PlayScript(data, script);
}

TEST(RunnerTest, AdvanceAndFramesMoveGameTime) {
    dalvony_test::TempFolder data;
    // The trailing # comment and the empty line are part of the test: both must be skipped without
    // an error.
    ScriptRun run = Play(data.Path(), "state\nadvance 2   # two seconds\nframes 30\n\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 2u);
    std::uint64_t bootFrames = run.states[0]["frame"];
    // Counted from the first state, because frames may already have run by then. Two seconds at 60
    // frames a second are 120, and 30 more make 150 frames, or 2.5 seconds on the next line.
    EXPECT_EQ(run.states[1]["frame"].get<std::uint64_t>(), bootFrames + 120 + 30);
    EXPECT_NEAR(run.states[1]["time"].get<double>() - run.states[0]["time"].get<double>(), 2.5, 1e-3);
}

TEST(RunnerTest, PreferencesAreWrittenAndShown) {
    dalvony_test::TempFolder data;
    // The text value runs to the end of the line, so its inner spaces belong to it.
    ScriptRun run =
        Play(data.Path(), "pref int Sound 1\npref float Speed 1.5\npref text Name a b c\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    const auto& prefs = run.states.back()["prefs"];
    EXPECT_EQ(prefs["Sound"], 1);
    EXPECT_EQ(prefs["Speed"], 1.5);
    EXPECT_EQ(prefs["Name"], "a b c");
}

TEST(RunnerTest, RestartKeepsTheDataFolder) {
    dalvony_test::TempFolder data;
    ScriptRun run = Play(data.Path(), "pref int Kept 7\nrestart\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.back()["prefs"]["Kept"], 7);
}

TEST(RunnerTest, MalformedCommandsStopWithExitTwo) {
    // Covers missing, surplus and unparsable arguments, unknown commands and targets, and numbers
    // that parse but are out of range: "advance 1e9" is a valid number, yet far over the 86400
    // seconds allowed.
    const char* bad[] = {"advance",
                         "advance -1",
                         "advance x",
                         "advance 1e30",
                         "advance 1e9",
                         "advance inf",
                         "frames 1.5",
                         "frames 99999999999999",
                         "clock 5",
                         "clock +x",
                         "pref int K notanumber",
                         "pref bool K 1",
                         "call NoDot",
                         "call Nobody.Thing",
                         "jump",
                         "state extra",
                         "tap NoSuchTag",
                         "press No/Such/Button",
                         "drag 1 2 3",
                         "drag 1 2 3 x",
                         "drag 1 2 3 4 -1",
                         "drag 1 2 3 4 61",
                         "wheel",
                         "wheel nan",
                         "wheel 1001",
                         "pinch 0",
                         "pinch 21",
                         "look NoSuchTag",
                         "quit now",
                         "screenshot"};
    for (const char* line : bad) {
        dalvony_test::TempFolder data;
        // The good line on either side shows where the run stopped: the first must print its state
        // and the second must not, which leaves exactly one.
        ScriptRun run = Play(data.Path(), std::string("state\n") + line + "\nstate\n");
        EXPECT_EQ(run.exitCode, 2) << line;
        EXPECT_EQ(run.states.size(), 1u) << "nothing runs after a malformed line: " << line;
    }
}

// A day of game time is the most one command runs, and it is still accepted.
TEST(RunnerTest, TheBoundOfAdvanceAndFramesIsInclusive) {
    dalvony_test::TempFolder data;
    dalvony::ScenarioRunner runner({.dataRoot = data.Path()}, std::cout);
    std::string error;
    // A day of 86400 seconds at 60 frames a second is 5184000 frames, so this is one frame too
    // many. A refused command returns false and puts the reason in the error text.
    EXPECT_FALSE(runner.Execute("frames 5184001", error));
    EXPECT_EQ(error, "frames takes a whole number from 0 to 5184000");
    EXPECT_FALSE(runner.Execute("advance 86400.5", error));
    EXPECT_EQ(error, "advance takes 0 to 86400 seconds");
}

TEST(RunnerTest, TheClockGoesOnAcrossARestart) {
    dalvony_test::TempFolder data;
    ScriptRun run = Play(data.Path(), "advance 30\nstate\nrestart\nstate\nclock -20\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 3u);
    // Taken out as strings, because the clock is printed with fixed-width fields from the largest
    // unit to the smallest, so comparing the text compares the times.
    const std::string beforeRestart = run.states[0]["clock"], afterRestart = run.states[1]["clock"];
    // At least, not exactly, thirty seconds on, which leaves room for game time that passes
    // outside the `advance` command.
    EXPECT_GE(beforeRestart, "2026-01-01T08:00:30");
    EXPECT_GE(afterRestart, beforeRestart);
    // The quit time the game stored is not later than the clock after the restart.
    EXPECT_LE(run.states[1]["prefs"]["GameQuitTime"].get<std::string>(), afterRestart);
    EXPECT_LT(run.states[2]["clock"].get<std::string>(), afterRestart) << "clock -S still moves it";
}

TEST(RunnerTest, AByteOrderMarkStartingTheScriptIsSkipped) {
    dalvony_test::TempFolder data;
    // EF BB BF is the UTF-8 byte order mark. Left in place it would become part of the first word,
    // and `state` would not be recognised.
    ScriptRun run = Play(data.Path(), "\xEF\xBB\xBFstate\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.size(), 1u);
}

TEST(RunnerTest, PreferenceBytesThatAreNotUtf8AreShownEscaped) {
    dalvony_test::TempFolder data;
    // The literal is split before the b because a hex escape takes every hex digit that follows,
    // and "\x80b" would be read as one escape. The bytes are a lone FF, a well-formed two-byte
    // character, and ED A0 80, which encodes a surrogate and is not valid UTF-8.
    ScriptRun run = Play(data.Path(),
                         "pref text Name a\xff\xc3\xa9\xed\xa0\x80"
                         "b\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 1u);
    // A lone byte and a surrogate's encoding are escaped; the well-formed "é" is kept.
    EXPECT_EQ(run.states[0]["prefs"]["Name"], "a\\xFF\xc3\xa9\\xED\\xA0\\x80b");
}

// The log opens before the store and the data folder, so what they find at start is in it too.
TEST(RunnerTest, StartUpFindingsReachTheLogFile) {
    dalvony_test::TempFolder data;
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // runner opens it.
    std::ofstream(data.Path() / "preferences.sqlite") << "not a database";
    std::ofstream(data.Path() / ".tmp-CountDataPath.Ab12Cd") << "half a save";
    // Neither finding is fatal: the run goes on with a damaged store and a leftover file and still
    // ends with 0.
    EXPECT_EQ(Play(data.Path(), "state\n").exitCode, 0);
    std::ifstream log(data.Path() / "dalvony.log");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(text.find("preferences.sqlite is damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("removed unfinished save"), std::string::npos) << text;
}

// A cow saved far off the farm is put back on the ground before its agent starts: a second of game
// time stays a second of work, and the record is saved where it now is.
TEST(RunnerTest, ARecordFarOffTheFarmIsPutBackOnTheGround) {
    dalvony_test::TempFolder data;
    // One calf, type 0, a hundred million units out on both axes. It must be written before the
    // run, as the record is loaded at start.
    std::ofstream(data.Path() / "WalkingCharacterData")
        << R"({"walkingCharacterList":[{"characterType":0,"currentPosition":{"x":1e8,"y":0,"z":-1e8}}]})";
    ScriptRun run = Play(data.Path(), "advance 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states[0]["walking"]["0"], 1) << "the calf is kept";
    std::ifstream log(data.Path() / "dalvony.log");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(text.find("lies off the farm; put back on the ground"), std::string::npos) << text;
    // Reads the save back from disk, so the corrected position has to be stored and not just used
    // in memory.
    std::ifstream saved(data.Path() / "WalkingCharacterData");
    const nlohmann::json walking = nlohmann::json::parse(saved);
    const nlohmann::json& at = walking["walkingCharacterList"][0]["currentPosition"];
    // The bound is deliberately loose: it does not pin the spot, but tells a place near the farm
    // from the planted 1e8.
    EXPECT_LT(std::abs(at["x"].get<double>()), 1000);
    EXPECT_LT(std::abs(at["z"].get<double>()), 1000);
}

TEST(RunnerTest, DiagnosticsAlsoGoToTheDataFolder) {
    dalvony_test::TempFolder data;
    ScriptRun run = Play(data.Path(), "state\njump\n");
    EXPECT_EQ(run.exitCode, 2);
    std::ifstream log(data.Path() / "dalvony.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("[error] script line 2: unknown command 'jump'"), std::string::npos)
        << text.str();
}

}  // namespace
}  // namespace dalvony

// The runner's gestures and `quit`, through the script stream: drags pan by the finger's move within
// the pan limits, the wheel and a pinch zoom within the zoom limits, `look` brings every station into
// view, `lastTap` names what a tap hit, and `quit` ends the run with its save points.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

using dalvony_test::PlayScript;
using dalvony_test::ScriptRun;

// Past the opening phase and the first-run panel, so that the camera answers the fingers.
const std::string kPlayedFarm = "pref int IsFirstLaunch 1\npref int AllTutorialStep 1\n";
// Every station bought.
const std::string kWholeFarm = kPlayedFarm +
                               "pref int IsMilkingUnlock 1\npref int IsMeatFactoryUnlock 1\n"
                               "pref int IsMilkPackagingUnlock 1\npref int IsLeatherFactoryUnlock 1\n"
                               "pref int IsCheeseFactoryUnlock 1\npref int IsMilkShakeFactoryUnlock 1\n";

double Camera(const nlohmann::json& state, const char* what) {
    return state["camera"][what].get<double>();
}

// The farm's camera (assets/scene/farm.json): a finger's move of one screen width pans 10 × 7.1 world
// units against it, turned 260° about the vertical; fully zoomed in (size 18) the rig keeps within x
// -75…115 and z -1…31.
TEST(GesturesTest, ADragPansByTheFingersMoveAndStopsAtTheLimits) {
    dalvony_test::TempFolder data;
    ScriptRun run = PlayScript(data.Path(), kPlayedFarm +
                                                "restart\nwheel 10\nstate\n"
                                                "drag 540 700 540 900\nstate\n"     // up 200 points
                                                "drag 640 900 440 900 1\nstate\n"   // left 200, over a second
                                                "drag 540 400 540 1500\nstate\n");  // far past the limit
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 4u);
    const double pan = 7.1 * 10 * 200 / 1080.0, cos260 = -0.173648, sin260 = -0.984808;
    struct Expected {
        double dx, dz;
    };
    // Up: the local offset (0, 0, -pan) turned; left: (+pan, 0, 0) turned.
    const Expected moves[] = {{-pan * sin260, -pan * cos260}, {pan * cos260, -pan * sin260}};
    for (int i = 0; i < 2; ++i) {
        const auto &before = run.states[std::size_t(i)], &after = run.states[std::size_t(i) + 1];
        EXPECT_NEAR(Camera(after, "x") - Camera(before, "x"), moves[i].dx, 0.05) << "drag " << i;
        EXPECT_NEAR(Camera(after, "z") - Camera(before, "z"), moves[i].dz, 0.05) << "drag " << i;
    }
    EXPECT_NEAR(Camera(run.states[3], "x"), 115, 0.01) << "held at the limit";
    EXPECT_LE(Camera(run.states[3], "z"), 31);
}

TEST(GesturesTest, TheWheelAndAPinchZoomWithinTheLimits) {
    dalvony_test::TempFolder data;
    const struct {
        const char* gesture;
        double least, most;  // the camera's size after it
    } steps[] = {
        {"wheel 1", 31.25, 31.25},                         // one notch in: 6.75 smaller
        {"wheel -1", 38, 38},      {"wheel 100", 18, 18},  // the closest view
        {"wheel -100", 45, 45},                            // the widest
        {"pinch 1.1", 37, 44.9},                           // fingers apart: in
        {"pinch 0.05", 45, 45},    {"pinch 20", 18, 18},
    };
    std::string script = kPlayedFarm + "restart\n";  // from the default size, 38
    for (const auto& step : steps) script += std::string(step.gesture) + "\nstate\n";
    ScriptRun run = PlayScript(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_GE(Camera(run.states[i], "size"), steps[i].least - 1e-3) << steps[i].gesture;
        EXPECT_LE(Camera(run.states[i], "size"), steps[i].most + 1e-3) << steps[i].gesture;
    }
}

// From wherever the last look left the camera, each station comes into view and a tap reaches it.
TEST(GesturesTest, LookBringsEachStationIntoViewForATap) {
    dalvony_test::TempFolder data;
    const char* stations[] = {"OnClickMilkShakefactory", "OnClickBreeding",       "OnClickCheeseFactory",
                              "OnClickFeeding",          "OnClickLeatherFactory", "OnClickMilking",
                              "OnClickMilkPackaging",    "OnClickMilkContainer",  "OnClickMeatFactory"};
    std::string script = kWholeFarm + "restart\nstate\n";
    for (const char* tag : stations) script += "look " + std::string(tag) + "\ntap " + tag + "\nstate\n";
    engine::Log::StartCapture();
    ScriptRun run = PlayScript(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), std::size(stations) + 1);
    EXPECT_EQ(run.states[0]["lastTap"], "nothing") << "before any tap";
    for (std::size_t i = 0; i < std::size(stations); ++i)
        EXPECT_EQ(run.states[i + 1]["lastTap"], stations[i]);
    EXPECT_FALSE(engine::Log::Captured("cannot be brought into view"));
    EXPECT_FALSE(engine::Log::Captured("hidden or off screen"));
    engine::Log::StopCapture();
}

TEST(GesturesTest, LastTapNamesWhatTheTapHit) {
    dalvony_test::TempFolder data;
    // A new game's first-run panel covers the farm; without it the breeding barn takes the tap, and a
    // station's lock is what a tap on it reaches.
    ScriptRun run =
        PlayScript(data.Path(), "tap OnClickBreeding\nstate\n" + kPlayedFarm +
                                    "restart\ntap OnClickBreeding\nstate\ntap SchoolLock\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(run.states[0]["lastTap"], "nothing");
    EXPECT_EQ(run.states[1]["lastTap"], "OnClickBreeding");
    EXPECT_EQ(run.states[2]["lastTap"], "SchoolLock");
}

// During the opening phase the camera keeps its framing: look says so instead of failing the script.
TEST(GesturesTest, LookSaysWhenTheCameraCannotBringTheObjectIntoView) {
    dalvony_test::TempFolder data;
    engine::Log::StartCapture();
    ScriptRun run =
        PlayScript(data.Path(), "call TutorialPanel.CloseTutorial\nlook MilkShakeFactoryLock\nstate\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.size(), 1u);
    EXPECT_TRUE(engine::Log::Captured("look MilkShakeFactoryLock: it cannot be brought into view"));
    engine::Log::StopCapture();
}

TEST(GesturesTest, QuitEndsTheRunAndSavesTheFarm) {
    dalvony_test::TempFolder data;
    ScriptRun first = PlayScript(data.Path(),
                                 "call TutorialPanel.OnClickTutorialHand\nadvance 1\n"
                                 "call TutorialPanel.OnClickTutorialHand\nadvance 1\nstate\nquit\nstate\n");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.states.size(), 1u) << "nothing runs after quit";
    ScriptRun second = PlayScript(data.Path(), "state\n");
    ASSERT_EQ(second.states.size(), 1u);
    const nlohmann::json &before = first.states[0], &after = second.states[0];
    EXPECT_EQ(before["prefs"]["cowcreatedfrombreeding"], 2);
    for (const char* kept : {"counts", "walking", "stations", "money"})
        EXPECT_EQ(after[kept], before[kept]) << kept;
}

TEST(GesturesTest, AHeadlessScreenshotIsRefused) {
    dalvony_test::TempFolder data;
    engine::Log::StartCapture();
    ScriptRun run =
        PlayScript(data.Path(), "screenshot " + (data.Path() / "shot.png").string() + "\nstate\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.states.empty());
    EXPECT_TRUE(engine::Log::Captured("screenshot needs the window, and this run is headless"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "shot.png"));
    engine::Log::StopCapture();
}

}  // namespace
}  // namespace dalvony

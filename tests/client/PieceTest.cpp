// The client's pieces that need no window: poses, frame statistics, the synthesised sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundSynth.h"
#include "platform/backend/sdl/FrameStats.h"
#include "platform/backend/sdl/MeshCache.h"
#include "platform/backend/sdl/Pose.h"
#include "platform/backend/sdl/SpriteShape.h"
#include "platform/core/Math.h"
#include "tests/client/TestFarm.h"

namespace dalvony_test {
namespace {

using namespace engine;

// Several names hold more than one motion word, and the more specific pose has to win:
// "CowBoy_Walk With Hay" is Carry although it contains "Walk", and "WalkAndEat" is neither plain
// Walk nor Eat. The whistling flag turns an "Idle" state into Whistle, while a name with no known
// motion, or an empty one, gives None.
TEST(PoseTest, StateNamesOfTheFarmPickTheirMotion) {
    struct Case {
        const char* state;
        bool whistling;
        PoseKind expected;
    };
    const Case cases[] = {
        {"BabyCrawlingAnim", false, PoseKind::Walk},
        {"CowBoy_Walk", false, PoseKind::Walk},
        {"WalkAndEat", false, PoseKind::WalkAndEat},
        {"WalkAndEat_1", false, PoseKind::WalkAndEat},
        {"Eat", false, PoseKind::Eat},
        {"Idle_3", false, PoseKind::Idle},
        {"CowBoy_Walk With Hay", false, PoseKind::Carry},
        {"Cow Boy Hay Pickup", false, PoseKind::Pickup},
        {"Idle", true, PoseKind::Whistle},
        {"Whistle", false, PoseKind::Whistle},
        {"Dollar_Anim_3", false, PoseKind::None},
        {"", false, PoseKind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(PoseForState(c.state, c.whistling), c.expected) << c.state;
}

TEST(PoseTest, PhaseWrapsAndFiguresStartingTogetherAreOutOfStep) {
    // A very large time must still give a phase from 0 up to, but not including, a full turn.
    PoseParams late = MakePose(PoseKind::Walk, 1e6, 1, 7);
    EXPECT_GE(late.phase, 0);
    EXPECT_LT(late.phase, 2 * kPi);
    // Only the last argument differs, so it alone has to shift the phase.
    EXPECT_NE(MakePose(PoseKind::Walk, 3, 1, 1).phase, MakePose(PoseKind::Walk, 3, 1, 2).phase);
    // Speed 0 freezes the motion.
    EXPECT_EQ(MakePose(PoseKind::Walk, 1, 0, 5).phase, MakePose(PoseKind::Walk, 9, 0, 5).phase);
}

// The order in which words are tried matters, because some contain others: "clock" contains "lock"
// but must draw a Clock, and "UpgradeArrow" must become ArrowUp before the plain arrow can claim
// it. Names that match nothing, the empty one included, fall back to Rectangle.
TEST(SpriteTest, NamesPickTheirDrawingByTheFirstWordTheyContain) {
    struct Case {
        const char* name;
        SpriteShape expected;
    };
    const Case cases[] = {
        {"coin", SpriteShape::Coin},
        {"Icon_Money", SpriteShape::Coin},
        {"gem_icon", SpriteShape::Gem},
        {"BabyIcon", SpriteShape::Calf},
        {"hand", SpriteShape::Hand},
        {"lock_bg", SpriteShape::Lock},
        {"UpgradeArrow", SpriteShape::ArrowUp},
        {"arrow", SpriteShape::Arrow},
        {"store", SpriteShape::Store},
        {"ManagerIcon", SpriteShape::Person},
        {"settings", SpriteShape::Gear},
        {"sound_on", SpriteShape::Speaker},
        {"music_off", SpriteShape::Music},
        {"vibration", SpriteShape::Vibration},
        {"TimeTravel", SpriteShape::Clock},
        {"clock", SpriteShape::Clock},
        {"video", SpriteShape::Video},
        {"button_green", SpriteShape::Button},
        {"FillBg", SpriteShape::Bar},
        {"panel", SpriteShape::Panel},
        {"switch_on", SpriteShape::SwitchOn},
        {"switch_off", SpriteShape::SwitchOff},
        {"", SpriteShape::Rectangle},
        {"unknown", SpriteShape::Rectangle},
    };
    for (const Case& c : cases) EXPECT_EQ(ShapeForSprite(c.name), c.expected) << c.name;
}

TEST(SpriteTest, IconsSwitchedOffAreStruckThroughButNotTheirSwitches) {
    EXPECT_TRUE(SpriteStruckThrough("sound_off"));
    EXPECT_TRUE(SpriteStruckThrough("Haptic_Off"));
    EXPECT_FALSE(SpriteStruckThrough("sound_on"));
    // A switch has a drawing of its own for the off state, so a stroke through it would be wrong.
    EXPECT_FALSE(SpriteStruckThrough("switch_off"));
    // Ending in the letters "off" is not enough; here they are part of a longer word.
    EXPECT_FALSE(SpriteStruckThrough("takeoff"));
}

TEST(WindingTest, NormalsTellWhichFacesAreTurnedAway) {
    Mesh box = BoxMesh({1, 1, 1}, Color::White());
    EXPECT_EQ(WindingOf(box), Winding::CounterClockwise);
    Mesh reversed = box;
    // Swapping two corners of a triangle reverses its winding while the vertex normals stay as
    // they were, so each face now disagrees with its normal.
    for (std::size_t t = 0; t < reversed.indices.size(); t += 3)
        std::swap(reversed.indices[t + 1], reversed.indices[t + 2]);
    EXPECT_EQ(WindingOf(reversed), Winding::Clockwise);
    Mesh mixed = box;
    // Reverses the first triangle alone, which leaves the mesh with both windings.
    std::swap(mixed.indices[1], mixed.indices[2]);
    EXPECT_EQ(WindingOf(mixed), Winding::Mixed);
    Mesh noNormals = box;
    // With zero normals there is nothing to compare the triangles with, so the answer has to be
    // Mixed rather than a guess at one side.
    for (Vertex& v : noNormals.vertices) v.normal = {};
    EXPECT_EQ(WindingOf(noNormals), Winding::Mixed);
}

TEST(FrameStatsTest, MedianAndNinetyFifthPercentileByNearestRank) {
    FrameStats stats;
    EXPECT_EQ(stats.Summary().frames, 0);
    // Added from largest to smallest, so the percentiles come out right only if the summary orders
    // the samples itself.
    for (int i = 100; i >= 1; --i) stats.Add(double(i));
    FrameTimeSummary s = stats.Summary();
    EXPECT_EQ(s.frames, 100);
    // Nearest rank picks a real sample: rank 0.5 × 100 = 50 holds the value 50, where averaging
    // the two middle samples would give 50.5. The mean below is 5050 / 100 = 50.5.
    EXPECT_DOUBLE_EQ(s.medianMs, 50);
    EXPECT_DOUBLE_EQ(s.p95Ms, 95);
    EXPECT_DOUBLE_EQ(s.meanMs, 50.5);
    EXPECT_DOUBLE_EQ(s.maxMs, 100);
}

TEST(SoundSynthTest, EveryClipOfTheSceneIsAudibleAndInRange) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {{"TapSound", 0.03f, 0.3f}, {"cow0", 0.5f, 2.5f},      {"cow1", 0.5f, 2.5f},
                          {"cow2", 0.5f, 2.5f},      {"cow3", 0.5f, 2.5f},      {"cow4", 0.5f, 2.5f},
                          {"levelUp", 0.4f, 2.0f},   {"confettie", 0.5f, 3.0f}, {"bgMusic", 10.0f, 60.0f}};
    auto clips = SynthesiseClips(22050);
    // The sizes must match, so a clip added to the synthesiser needs a row in the table above as
    // well.
    EXPECT_EQ(clips.size(), std::size(cases));
    for (const Case& c : cases) {
        // Stops the test on a missing name, since the lookup with at() below would throw.
        ASSERT_TRUE(clips.count(c.name)) << c.name;
        const SoundClip& clip = clips.at(c.name);
        EXPECT_GE(clip.Seconds(), c.minSeconds) << c.name;
        EXPECT_LE(clip.Seconds(), c.maxSeconds) << c.name;
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        // The lower bound catches a clip that is silent or nearly so, the upper one samples beyond
        // full scale.
        EXPECT_GT(peak, 0.2f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
    }
    // A second synthesis must repeat the first sample for sample, so any noise in a clip has to
    // come from a fixed seed.
    EXPECT_EQ(SynthesiseClips(22050).at("cow3").samples, clips.at("cow3").samples);
    // The lengths registered before the clips are made are the lengths they come out at.
    for (const ClipRecipe& recipe : ClipRecipes())
        EXPECT_EQ(recipe.SecondsAt(22050), clips.at(std::string(recipe.name)).Seconds()) << recipe.name;
}

TEST(SoundSynthTest, FiveCowsSoundDifferent) {
    auto clips = SynthesiseClips(22050);
    // Starting at a + 1 compares each pair once and no cow with itself: 4 + 3 + 2 + 1 = 10 pairs.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_NE(clips.at("cow" + std::to_string(a)).samples,
                      clips.at("cow" + std::to_string(b)).samples);
}

}  // namespace
}  // namespace dalvony_test

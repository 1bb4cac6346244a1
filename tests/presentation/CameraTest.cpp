// The camera: pan limits that follow the zoom, centring on a target within them, one-finger pan,
// pinch and wheel zoom.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "presentation/PanZoom.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Drives the camera of a fully booted game through injected input or direct calls, steps time, and
// reads back the rig's position and the orthographic size. A smaller size is a closer view. Two
// controllers share that camera: DragCamera2D moves the rig and derives its pan limits from the
// size, and PanZoom changes the size. Tests that set the size by hand and then read the limits
// call SetCurrentClampLimit first. Movements take time, so a test runs the game past their
// duration before it checks the result.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    engine::Vec3 Rig() { return game.Find("OrtrhoCamera").transform().Position(); }
    dalvony::DragCamera2D& Drag() { return game.CameraController(); }

    // Must stay above the game, which is built from its path; members are destroyed in reverse
    // order, so the folder also outlives the game.
    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(CameraTest, PanLimitsFollowTheZoom) {
    dalvony::DragCamera2D& d = Drag();
    struct Case {
        float size;
        // The controller's "y" limits bound the rig's world z, so they are called Z here.
        float minX, maxX, minZ, maxZ;
    };
    // Halfway between the sizes the limits must be halfway too, which pins the interpolation as
    // linear: limits of 10 and 30 at the two ends would give 20.
    const float mid = (d.minFov + d.maxFov) / 2;
    const Case cases[] = {
        {d.minFov, d.min_xLimit_AtMaxZoom, d.max_xLimit_AtMaxZoom, d.min_yLimit_AtMaxZoom,
         d.max_yLimit_AtMaxZoom},
        {d.maxFov, d.min_xLimit_AtMinZoom, d.max_xLimit_AtMinZoom, d.min_yLimit_AtMinZoom,
         d.max_yLimit_AtMinZoom},
        {mid, (d.min_xLimit_AtMaxZoom + d.min_xLimit_AtMinZoom) / 2,
         (d.max_xLimit_AtMaxZoom + d.max_xLimit_AtMinZoom) / 2,
         (d.min_yLimit_AtMaxZoom + d.min_yLimit_AtMinZoom) / 2,
         (d.max_yLimit_AtMaxZoom + d.max_yLimit_AtMinZoom) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        game.Camera().orthographicSize = c.size;
        d.SetCurrentClampLimit();
        EXPECT_FLOAT_EQ(d.min_xLimit, c.minX);
        EXPECT_FLOAT_EQ(d.max_xLimit, c.maxX);
        EXPECT_FLOAT_EQ(d.min_yLimit, c.minZ);
        EXPECT_FLOAT_EQ(d.max_yLimit, c.maxZ);
    }
}

TEST_F(CameraTest, CentringClampsOnlyTheAxesAskedFor) {
    dalvony::DragCamera2D& d = Drag();
    game.Camera().orthographicSize = d.maxFov;
    const engine::Vec3 farAway{500, 0, 500};
    // The first flag clamps z and the second x. Here only x is held to its limit, while z goes all
    // the way to the target plus the camera's offset.
    d.MoveCameraForCenter(farAway, {}, 0.1f, false, true);
    // Twice the move's 0.1 seconds, so the rig has arrived.
    game.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Rig().x, d.max_xLimit_AtMinZoom);
    EXPECT_FLOAT_EQ(Rig().y, dalvony::DragCamera2D::CAMERA_Y_POSITION);
    EXPECT_FLOAT_EQ(Rig().z, farAway.z + d.distance.z);

    bool arrived = false;
    d.MoveCameraForCenter(
        farAway, [&] { arrived = true; }, 0.1f, true, true);
    // The same far target with both flags set: z now stops at its limit, and the callback has to
    // have run by the end.
    game.RunSeconds(0.2f);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(Rig().z, d.max_yLimit_AtMinZoom);
}

TEST_F(CameraTest, OneFingerPansWithinTheLimits) {
    engine::Input& input = engine::Input::Get();
    const engine::Vec3 before = Rig();
    const engine::Vec2 start{540, 900};
    input.InjectPointerDown(start);
    // A frame between press and movement lets the game see the finger go down at its starting
    // point.
    game.Step();
    // Sixty frames of 20 pixels make a drag of 1200 pixels to the right.
    for (int i = 1; i <= 60; ++i) {
        input.InjectPointerMove(start + engine::Vec2{float(i) * 20, 0});
        game.Step();
    }
    // Held still, the rig settles on its clamped pan target.
    game.RunSeconds(2);
    // Read before the finger lifts, so nothing the release may set off is included.
    const engine::Vec3 moved = Rig();
    input.InjectPointerUp(start + engine::Vec2{1200, 0});
    game.Step();
    EXPECT_NE(moved.x, before.x);
    dalvony::DragCamera2D& d = Drag();
    // The smaller of the pair is taken as the lower bound, so the check does not depend on
    // min_xLimit being below max_xLimit. The same goes for z.
    EXPECT_GE(moved.x, std::min(d.min_xLimit, d.max_xLimit) - 0.01f);
    EXPECT_LE(moved.x, std::max(d.min_xLimit, d.max_xLimit) + 0.01f);
    EXPECT_GE(moved.z, std::min(d.min_yLimit, d.max_yLimit) - 0.01f);
    EXPECT_LE(moved.z, std::max(d.min_yLimit, d.max_yLimit) + 0.01f);
}

TEST_F(CameraTest, PinchAndWheelZoomWithinTheBoundsOneStepAtATime) {
    auto& zoom = *game.Find("OrtrhoCamera").GetComponent<dalvony::PanZoom>();
    engine::Camera& camera = game.Camera();
    // Starting halfway leaves room on both sides, so a bound cannot cut the pinch short and spoil
    // the exact comparison.
    camera.orthographicSize = (zoom.zoomOutMin + zoom.zoomOutMax) / 2;
    const float start = camera.orthographicSize;

    // Fingers apart: closer in.
    engine::Input& input = engine::Input::Get();
    input.InjectTouchDown(0, {400, 900});
    input.InjectTouchDown(1, {600, 900});
    game.Step();
    // Each finger moves 10 pixels outwards, so the gap grows from 200 to 220 and the size must
    // shrink by 20 times the pinch factor.
    input.InjectTouchMove(0, {390, 900});
    input.InjectTouchMove(1, {610, 900});
    game.Step();
    input.InjectTouchUp(0, {390, 900});
    input.InjectTouchUp(1, {610, 900});
    game.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, start - 20 * zoom.pinchFactor);

    // The wheel far out stops at the bound.
    for (int i = 0; i < 40; ++i) {
        input.InjectScroll(-100);
        // Each step needs time to finish, because scrolling during a movement is ignored.
        game.RunSeconds(0.25f);
    }
    EXPECT_FLOAT_EQ(camera.orthographicSize, zoom.zoomOutMax);

    // No step starts while the camera is moving.
    Drag().MoveCameraForCenter({0, 0, 0}, {}, 1, true, true);
    // The view is at its widest, where scrolling in would normally shrink the size. The move lasts
    // a full second and only about 0.3 pass here, so an unchanged size shows that the scroll was
    // dropped.
    input.InjectScroll(100);
    game.Step();
    game.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, zoom.zoomOutMax);
}

TEST_F(CameraTest, AFewWheelNotchesGoFromTheWidestViewToTheClosest) {
    auto& zoom = *game.Find("OrtrhoCamera").GetComponent<dalvony::PanZoom>();
    engine::Camera& camera = game.Camera();
    camera.orthographicSize = zoom.zoomOutMax;
    engine::Input& input = engine::Input::Get();
    input.InjectPointerMove({540, 900});  // the mouse over the farm
    int notches = 0;
    // The cap of 10 keeps the loop from running forever if the wheel stops having an effect; the
    // real limit is the 4 checked below.
    while (camera.orthographicSize > zoom.zoomOutMin && notches < 10) {
        input.InjectScroll(input.ScrollPerNotch());
        game.RunSeconds(0.25f);
        ++notches;
    }
    EXPECT_FLOAT_EQ(camera.orthographicSize, zoom.zoomOutMin);
    EXPECT_LE(notches, 4);
}

// A wheel turned over a panel is the panel's: the store scrolls, the farm behind keeps its zoom.
TEST_F(CameraTest, TheWheelOverAPanelScrollsItAndLeavesTheFarmsZoomAlone) {
    auto& zoom = *game.Find("OrtrhoCamera").GetComponent<dalvony::PanZoom>();
    engine::Camera& camera = game.Camera();
    // Away from both bounds, a zoom in either direction would show.
    camera.orthographicSize = (zoom.zoomOutMin + zoom.zoomOutMax) / 2;
    const float start = camera.orthographicSize;
    engine::Input& input = engine::Input::Get();
    game.Hud().OnClickStore();
    game.RunSeconds(0.6f);
    const std::string viewport = "Canvas/Panels/StorePanel/StoreContent/Viewport";
    const auto* content = game.Find(viewport + "/WholeContent").GetComponent<engine::RectTransform>();
    // The pointer decides who gets the wheel, so it has to be over the viewport before the scroll
    // is injected.
    input.InjectPointerMove(game.ScreenPointOfUi(viewport));
    input.InjectScroll(-input.ScrollPerNotch());
    game.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, start);
    EXPECT_GT(content->anchoredPosition.y, 0) << "the store scrolled down";

    game.Hud().OnClickCloseStore();
    game.RunSeconds(0.4f);
    input.InjectPointerMove({540, 900});
    // The very notch that scrolled the store, now over the farm: the different result comes from
    // the pointer's place and the closed panel alone.
    input.InjectScroll(-input.ScrollPerNotch());
    game.RunSeconds(0.3f);
    EXPECT_GT(camera.orthographicSize, start) << "over the farm the wheel zooms out";
}

// Where the camera's ray through a screen point meets the ground.
engine::Vec3 GroundUnder(engine::Camera& camera, engine::Vec2 screen) {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    // The ground is the plane y = 0, so the distance t solves origin.y + t * direction.y = 0. From
    // a height of 65 with direction.y at -0.5, t is 130. The ray must not run level, or this
    // divides by zero.
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

TEST_F(CameraTest, TheGroundFollowsTheFingerAlongTheFarmAtTheDefaultZoom) {
    game.Camera().orthographicSize = game.Farm().defaultFOV;
    // The milking area in the middle of the screen, far from the pan limits.
    game.Find("OrtrhoCamera").transform().SetPosition(Drag().distance + engine::Vec3{-16, 65, 0});
    game.Step();
    engine::Input& input = engine::Input::Get();
    const engine::Vec2 from{540, 700}, to{540, 1100};
    // Remembers the ground point under the finger at the press. If the pan is true to scale, the
    // same point lies under the finger at the end of the drag.
    const engine::Vec3 grabbed = GroundUnder(game.Camera(), from);
    input.InjectPointerDown(from);
    game.Step();
    for (int i = 1; i <= 20; ++i) {
        // Twenty moves of 20 pixels each, from y 700 up to 1100.
        input.InjectPointerMove(from + (to - from) * (float(i) / 20));
        game.Step();
    }
    game.RunSeconds(2);  // held still: the camera settles
    const engine::Vec3 underFinger = GroundUnder(game.Camera(), to);
    input.InjectPointerUp(to);
    game.Step();
    // Within a few percent of the 400-pixel drag (about 16 m of ground).
    EXPECT_NEAR(underFinger.x, grabbed.x, 0.8f);
    // 0.8 is 5 percent of those 16 metres.
    EXPECT_NEAR(underFinger.z, grabbed.z, 0.8f);
}

TEST_F(CameraTest, EveryStationCanBePannedBetweenTheBarsAtEveryZoom) {
    dalvony::DragCamera2D& d = Drag();
    engine::Camera& camera = game.Camera();
    // Screen y grows upwards, so a rectangle's y is its lower edge. The free strip runs from the
    // upper edge of the bottom bar to the lower edge of the top bar.
    const float top = game.Find("Canvas/TopHUD").GetComponent<engine::RectTransform>()->ScreenRect()->y;
    const engine::Rect bottomBar =
        *game.Find("Canvas/BottomHUD").GetComponent<engine::RectTransform>()->ScreenRect();
    const float bottom = bottomBar.y + bottomBar.height;
    const char* stations[] = {
        "Farm/Stations/Breeding/Building",         "Farm/Stations/Feeding/Building",
        "Farm/Stations/Milking/Building",          "Farm/Stations/MilkContainer/Tank",
        "Farm/Stations/MeatFactory/Building",      "Farm/Stations/MilkPackaging/Building",
        "Farm/Stations/LeatherFactory/Building",   "Farm/Stations/CheeseFactory/Building",
        "Farm/Stations/MilkShakeFactory/Building", "Farm/Stations/SuperMarket/Building",
    };
    for (float size : {d.minFov, game.Farm().defaultFOV, d.maxFov}) {
        camera.orthographicSize = size;
        // The limits depend on the size just set by hand and would otherwise still be those of the
        // previous size.
        d.SetCurrentClampLimit();
        for (const char* station : stations) {
            SCOPED_TRACE(std::string(station) + " at size " + std::to_string(size));
            const engine::Vec3 at = game.Find(station).transform().Position();
            // As near as the limits let the camera come to centring the station.
            engine::Vec3 rig = at + d.distance;
            // std::clamp requires its lower bound not to exceed its upper one, so the limits are
            // put in order first.
            rig.x =
                std::clamp(rig.x, std::min(d.min_xLimit, d.max_xLimit), std::max(d.min_xLimit, d.max_xLimit));
            rig.z =
                std::clamp(rig.z, std::min(d.min_yLimit, d.max_yLimit), std::max(d.min_yLimit, d.max_yLimit));
            // Placed directly and measured without a step in between, so the controller cannot
            // move the rig before the station is projected.
            game.Find("OrtrhoCamera").transform().SetPosition({rig.x, 65, rig.z});
            const engine::Vec2 shown = game.ScreenPointOf(at);
            EXPECT_GT(shown.y, bottom);
            EXPECT_LT(shown.y, top);
            EXPECT_GT(shown.x, 0);
            EXPECT_LT(shown.x, float(engine::Screen::Width()));
        }
    }
}

}  // namespace
}  // namespace dalvony_test

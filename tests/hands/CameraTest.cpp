// The camera: pan limits that follow the zoom, centring on a target within them, one-finger pan,
// pinch and wheel zoom.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "presentation/PanZoom.h"
#include "tests/hands/HandsGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The boot is checked first because the two calls after it work on the running scene. They
    // clear away the first run and the opening, which would otherwise be in the way of the
    // gestures.
    void SetUp() override {
        ASSERT_TRUE(game.Booted());
        game.SkipFirstRun();
        game.EndOpeningPhase();
    }
    engine::Vec3 Rig() { return game.Find("OrtrhoCamera").transform().Position(); }
    dalvony::DragCamera2D& Drag() { return game.CameraController(); }

    TempFolder folder;
    // Declared after the folder, so that it is destroyed first and can still write there while it
    // quits.
    HandsGame game{folder.Path()};
};

TEST_F(CameraTest, PanLimitsFollowTheZoom) {
    dalvony::DragCamera2D& d = Drag();
    // The controller's y limits bound the rig's z, so the expected values are named after the
    // world axis.
    struct Case {
        float size;
        float minX, maxX, minZ, maxZ;
    };
    // Halfway between the two sizes each limit is expected halfway between its two ends: a limit
    // of -10 at one end and -4 at the other would have to be -7 here.
    const float mid = (d.minFov + d.maxFov) / 2;
    // The smallest size goes with the limits at maximum zoom, since a smaller orthographic size
    // shows less of the farm.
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
        // The limits are worked out from the camera's present size, so the size has to be set
        // before this call.
        d.SetCurrentClampLimit();
        EXPECT_FLOAT_EQ(d.min_xLimit, c.minX);
        EXPECT_FLOAT_EQ(d.max_xLimit, c.maxX);
        EXPECT_FLOAT_EQ(d.min_yLimit, c.minZ);
        EXPECT_FLOAT_EQ(d.max_yLimit, c.maxZ);
    }
}

TEST_F(CameraTest, CentringClampsOnlyTheAxesAskedFor) {
    dalvony::DragCamera2D& d = Drag();
    // Fully zoomed out, so the limits that apply are the ones named AtMinZoom.
    game.Camera().orthographicSize = d.maxFov;
    const engine::Vec3 farAway{500, 0, 500};
    // The last argument asks for the clamp on x and the one before it for the clamp on z. So x
    // stops at its limit here, while z goes all the way to the target plus the camera's offset.
    d.MoveCameraForCenter(farAway, {}, 0.1f, false, true);
    // Twice the 0.1 s that the move takes, so the rig has arrived when it is looked at.
    game.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Rig().x, d.max_xLimit_AtMinZoom);
    EXPECT_FLOAT_EQ(Rig().y, dalvony::DragCamera2D::CAMERA_Y_POSITION);
    EXPECT_FLOAT_EQ(Rig().z, farAway.z + d.distance.z);

    bool arrived = false;
    d.MoveCameraForCenter(
        farAway, [&] { arrived = true; }, 0.1f, true, true);
    // The callback writes to a local of this test, so the move has to end while the test still
    // runs; 0.2 s is enough for that.
    game.RunSeconds(0.2f);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(Rig().z, d.max_yLimit_AtMinZoom);
}

TEST_F(CameraTest, OneFingerPansWithinTheLimits) {
    engine::Input& input = engine::Input::Get();
    const engine::Vec3 before = Rig();
    const engine::Vec2 start{540, 900};
    input.InjectPointerDown(start);
    game.Step();
    // Sixty moves of 20 pixels, one per frame, carry the finger from x = 540 to 1740, so that the
    // pan is pushed on until the limits matter.
    for (int i = 1; i <= 60; ++i) {
        input.InjectPointerMove(start + engine::Vec2{float(i) * 20, 0});
        game.Step();
    }
    // Held still, the rig settles on its clamped pan target.
    game.RunSeconds(2);
    const engine::Vec3 moved = Rig();
    // Lifted exactly where the last move ended, 540 + 1200, so the release adds no distance of its
    // own.
    input.InjectPointerUp(start + engine::Vec2{1200, 0});
    game.Step();
    // Without this the range checks below would also pass for a rig that never moved.
    EXPECT_NE(moved.x, before.x);
    dalvony::DragCamera2D& d = Drag();
    // Taking the smaller and the larger of the pair makes the check independent of which limit is
    // the lower number. The 0.01 leaves room for a rig still settling.
    EXPECT_GE(moved.x, std::min(d.min_xLimit, d.max_xLimit) - 0.01f);
    EXPECT_LE(moved.x, std::max(d.min_xLimit, d.max_xLimit) + 0.01f);
    EXPECT_GE(moved.z, std::min(d.min_yLimit, d.max_yLimit) - 0.01f);
    EXPECT_LE(moved.z, std::max(d.min_yLimit, d.max_yLimit) + 0.01f);
}

TEST_F(CameraTest, PinchAndWheelZoomWithinTheBoundsOneStepAtATime) {
    auto& zoom = *game.Find("OrtrhoCamera").GetComponent<dalvony::PanZoom>();
    engine::Camera& camera = game.Camera();
    // The middle of the range leaves room on both sides, so the pinch is not cut off by a bound.
    camera.orthographicSize = (zoom.zoomOutMin + zoom.zoomOutMax) / 2;
    const float start = camera.orthographicSize;

    // Fingers apart: closer in.
    engine::Input& input = engine::Input::Get();
    // The fingers start 200 pixels apart and end 220 apart. The 20 gained, times the pinch factor,
    // is what the size has to shrink by.
    input.InjectTouchDown(0, {400, 900});
    input.InjectTouchDown(1, {600, 900});
    game.Step();
    input.InjectTouchMove(0, {390, 900});
    input.InjectTouchMove(1, {610, 900});
    game.Step();
    input.InjectTouchUp(0, {390, 900});
    input.InjectTouchUp(1, {610, 900});
    // Time for the zoom step to finish before the size is read.
    game.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, start - 20 * dalvony::PanZoom::kPinchFactor);

    // The wheel far out stops at the bound.
    for (int i = 0; i < 40; ++i) {
        // A negative scroll zooms out. Each round waits 0.25 s so that one step can end before the
        // next is asked for; sent all at once, most of them would find a step under way.
        input.InjectScroll(-100);
        game.RunSeconds(0.25f);
    }
    EXPECT_FLOAT_EQ(camera.orthographicSize, zoom.zoomOutMax);

    // No step starts while the camera is moving.
    Drag().MoveCameraForCenter({0, 0, 0}, {}, 1, true, true);
    // This scroll would zoom in if it were accepted. The move lasts one second and only about 0.3
    // s are run, so the camera is still on its way when the size is checked.
    input.InjectScroll(100);
    game.Step();
    game.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, zoom.zoomOutMax);
}

}  // namespace
}  // namespace dalvony_test

/*
 * Checks a camera's conversions between world, screen and clip space against values worked out by
 * hand or against each other. Cameras are made at a given pose on a portrait screen of 1080 ×
 * 1920, then asked for rays, screen points and matrices. The remaining tests cover which camera
 * counts as the main one and how odd screen sizes and view settings are handled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Log.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

class CameraTest : public RuntimeWorld {
protected:
    Camera& MakeCamera(Vec3 position, Vec3 euler, bool orthographic = true) {
        GameObject& o = scene.CreateObject("Main Camera");
        // Tagged, so it is preferred over an untagged camera by Camera::Main().
        o.SetTag(Camera::kMainCameraTag);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        c.orthographic = orthographic;
        return c;
    }
};

// Distance from a point to the line of a ray.
float DistanceToRay(const Ray& ray, Vec3 p) {
    // Takes away the part of the offset that runs along the ray and measures what is left. This
    // needs a direction of unit length, and treats the ray as a line without ends.
    const Vec3 d = p - ray.origin;
    return (d - ray.direction * Dot(d, ray.direction)).Length();
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, TopDownOrthographicRaysFallStraightDown) {
    // A pitch of 90° looks straight down, so the depth of the near plane is taken off the height
    // of 65.
    Camera& cam = MakeCamera({10, 65, 20}, {90, 0, 0});
    const Ray centre = cam.ScreenPointToRay({540, 960});
    ExpectNear(centre.direction, {0, -1, 0});
    ExpectNear(centre.origin, {10, 65 - cam.nearClipPlane, 20});
    // Portrait 1080×1920: 5 units up and 5 × 1080 / 1920 across from the centre; screen up is world +z.
    const Ray corner = cam.ScreenPointToRay({1080, 1920});
    // 5 × 0.5625 = 2.8125, so the corner lies at x = 12.8125 and z = 20 + 5 = 25.
    ExpectNear(corner.origin, {10 + 5 * 0.5625f, 65 - cam.nearClipPlane, 25});

    cam.orthographicSize = 10;
    // The size is half the height of the view: at 10 the lower left corner is at x = 10 - 5.625 =
    // 4.375 and z = 20 - 10 = 10.
    ExpectNear(cam.ScreenPointToRay({0, 0}).origin, {10 - 10 * 0.5625f, 65 - cam.nearClipPlane, 10});
}

TEST_F(CameraTest, WorldToScreenAndBackMeetTheSamePoint) {
    struct Case {
        const char* name;
        bool orthographic;
        Vec3 euler;
    };
    const Case cases[] = {{"orthographic, down", true, {90, 0, 0}},
                          {"orthographic, tilted", true, {50, 30, 0}},
                          {"perspective, tilted", false, {35, -20, 5}}};
    const Vec3 points[] = {{0, 0, 0}, {4, 1, 7}, {-12, 0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& cam = MakeCamera({0, 40, -30}, c.euler, c.orthographic);
        cam.orthographicSize = 30;
        for (Vec3 p : points) {
            const Vec3 screen = cam.WorldToScreenPoint(p);
            // z carries the depth in front of the camera, which ScreenToWorldPoint needs below to
            // find the point and not just its ray.
            EXPECT_GT(screen.z, 0);
            const Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
            EXPECT_LT(DistanceToRay(ray, p), 1e-2f);
            ExpectNear(cam.ScreenToWorldPoint(screen), p, 1e-2f);
        }
        // Each case makes its own camera, so the old one is removed and a frame run before the
        // next.
        scene.Destroy(cam.gameObject());
        Step();
    }
}

TEST_F(CameraTest, RendererMatricesAgreeWithScreenPoints) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& cam = MakeCamera({3, 20, -10}, {40, 15, 0}, orthographic);
        // Read from right to left: world to camera first, then the projection.
        const Matrix4 toClip = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{5, 2, 8}}) {
            const Vec3 device = toClip.TransformPoint(p);
            const Vec3 screen = cam.WorldToScreenPoint(p);
            // Device coordinates run from -1 to 1 across the screen, so 0 must land on pixel 540
            // of 1080.
            EXPECT_NEAR((device.x * 0.5f + 0.5f) * 1080, screen.x, 0.05f);
            EXPECT_NEAR((device.y * 0.5f + 0.5f) * 1920, screen.y, 0.05f);
        }
        const Vec3 forward = cam.transform().Forward();
        const Vec3 eye = cam.transform().Position();
        // Depth goes from -1 on the near plane to 1 on the far plane, the range OpenGL uses.
        EXPECT_NEAR(toClip.TransformPoint(eye + forward * cam.nearClipPlane).z, -1, 1e-3);
        EXPECT_NEAR(toClip.TransformPoint(eye + forward * cam.farClipPlane).z, 1, 1e-3);
        scene.Destroy(cam.gameObject());
        Step();
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject& ui = scene.CreateObject("UI Camera");
    Camera& uiCamera = ui.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &uiCamera) << "any camera rather than none";
    Camera& main = MakeCamera({}, {});
    EXPECT_EQ(Camera::Main(), &main);
    // The tag alone is not enough; with its object inactive the camera is passed over for the
    // untagged one.
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &uiCamera);
}

TEST_F(CameraTest, ScreenSizeChangesTheViewAndRejectsNonsense) {
    Camera& cam = MakeCamera({0, 65, 0}, {90, 0, 0});
    Screen::SetSize(1920, 1080);
    // The height of the view stays at 5 units either way and the width follows the aspect: 5 ×
    // 1920 / 1080 is about 8.89.
    ExpectNear(cam.ScreenPointToRay({1920, 540}).origin, {5 * 1920.0f / 1080.0f, 65 - cam.nearClipPlane, 0});
    Log::StartCapture();
    // A size with a zero or negative side is logged and dropped whole, so both old values must
    // still stand.
    Screen::SetSize(0, 1080);
    Screen::SetSize(800, -1);
    EXPECT_EQ(Log::StopCapture().size(), 2u);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
}

TEST_F(CameraTest, BrokenViewSettingsStillGiveFiniteRays) {
    Camera& cam = MakeCamera({0, 65, 0}, {90, 0, 0});
    // The corner is asked for because there the size enters the origin; at the centre it would
    // cancel out.
    for (float size : {0.0f, -3.0f, NAN, INFINITY}) {
        cam.orthographicSize = size;
        const Ray ray = cam.ScreenPointToRay({1080, 1920});
        EXPECT_TRUE(std::isfinite(ray.origin.x) && std::isfinite(ray.origin.z)) << size;
    }
    cam.orthographic = false;
    cam.fieldOfView = NAN;
    EXPECT_TRUE(std::isfinite(cam.ScreenPointToRay({0, 0}).direction.x));
}

}  // namespace
}  // namespace engine::testing

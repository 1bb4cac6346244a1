/*
 * Draws a small farm in a window and judges it by pixels read back and by the client's draw
 * counters. A test changes the current scene, calls Render for a picture, then turns world points
 * into image points and checks colour or brightness there. Tests that compare two pictures keep
 * the camera still, so a difference comes from the objects. The counters describe the latest
 * drawing, so they are read right after Render.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/animation/Animator.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using namespace engine;

TEST_F(ClientTest, DrawsTheFarmsColoursWhereTheyBelong) {
    FrameImage image = Render();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // The points are the middles of the red and blue boxes, so the pixel falls on whichever face
    // covers the middle from the camera.
    EXPECT_TRUE(Reddish(PixelOfWorld(image, {0, 1, 0})));
    EXPECT_TRUE(Bluish(PixelOfWorld(image, {-6, 1, 4})));
    for (Vec3 ground : {Vec3{5, 0, -5}, Vec3{-10, 0, -3}, Vec3{4, 0, 6}})
        EXPECT_TRUE(Greenish(PixelOfWorld(image, ground)));
}

TEST_F(ClientTest, FlatShadingGivesEachFaceItsOwnTone) {
    FrameImage image = Render();
    Rgb top = PixelOfWorld(image, {0, 2, 0});
    Rgb front = PixelOfWorld(image, {1, 1, 0});  // faces the camera's side (+x)
    Rgb side = PixelOfWorld(image, {0, 1, 1});   // faces +z
    // The three points lie on faces of one red box, so a gap of more than 15 in brightness can
    // only come from the shading.
    EXPECT_GT(std::abs(top.Brightness() - front.Brightness()), 15);
    EXPECT_GT(std::abs(front.Brightness() - side.Brightness()), 15);
    EXPECT_TRUE(Reddish(top) && Reddish(front) && Reddish(side));
}

TEST_F(ClientTest, BlobShadowDarkensTheGroundBesideAnObject) {
    FrameImage image = Render();
    int open = PixelOfWorld(image, {5, 0, -5}).Brightness();
    int darkest = open;
    // The box reaches 1 unit from its middle, so 1.3 is ground just outside it. The -x side is
    // left out because the box itself hides that ground from the camera.
    for (Vec3 beside : {Vec3{1.3f, 0, 0}, Vec3{0, 0, 1.3f}, Vec3{0, 0, -1.3f}, Vec3{1.1f, 0, 1.1f}})
        darkest = std::min(darkest, PixelOfWorld(image, beside).Brightness());
    // The darkest sample must be over 7% below open ground. Since it starts at the open value,
    // finding no darker spot fails the test.
    EXPECT_LT(darkest, open * 0.93);
}

TEST_F(ClientTest, HundredsOfTheSameModelCostOneDrawCall) {
    // A grid of 20 by 20 at a spacing of 1.2: i = 399 gives column 19 and row 19, so x and z are
    // both 10.8.
    for (int i = 0; i < 400; ++i)
        AddModel(engine.CurrentScene(), "TestBox", {float(i % 20) * 1.2f - 12, 0, float(i / 20) * 1.2f - 12});
    Render();
    // Ground, boxes, shadows.
    EXPECT_EQ(client->Stats().drawCalls, 3);
    // The 400 new boxes join the ground and the farm's two boxes. An object counts as either drawn
    // or culled, and shadows add nothing to the sum.
    EXPECT_EQ(client->Stats().instances + client->Stats().culled, 403);
    EXPECT_GT(client->Stats().instances, 200);
}

TEST_F(ClientTest, ObjectsOutsideTheViewAreNotSent) {
    Render();
    int shown = client->Stats().instances;
    AddModel(engine.CurrentScene(), "TestBox", {0, 0, 300});
    AddModel(engine.CurrentScene(), "TestBox", {-300, 0, 0});
    // This box starts at the centre, in view, so it accounts for the one extra instance while the
    // two far boxes account for the culled pair.
    GameObject& edge = AddModel(engine.CurrentScene(), "TestBox", {0, 0, 0});
    Render(1);
    EXPECT_EQ(client->Stats().instances, shown + 1);
    EXPECT_EQ(client->Stats().culled, 2);
    // Half in view is in view.
    Vec3 right = farm.camera->ScreenToWorldPoint({float(Screen::Width()), float(Screen::Height()) / 2, 100});
    // Keeping x and z but setting y to 0 shifts the box only up or down in the picture, so its
    // middle stays on the right edge. A test of the middle alone could drop it.
    edge.transform().SetPosition({right.x, 0, right.z});
    Render(1);
    EXPECT_EQ(client->Stats().instances, shown + 1);
}

TEST_F(ClientTest, WalkingFigureMovesWhileAStandingOneDoesNot) {
    GameObject& standing = AddModel(engine.CurrentScene(), "TestFigure", {4, 0, -4});
    GameObject& walking = AddModel(engine.CurrentScene(), "TestFigure", {-4, 0, -6});
    walking.AddComponent<Animator>().AddState("BabyCrawlingAnim", 1.0f);
    // Samples brightness on a 21 by 21 grid, 3 pixels apart, around a point 0.7 above the figure's
    // base. The lists are compared exactly, so one changed sample counts as movement.
    auto region = [&](const FrameImage& image, Vec3 centre) {
        std::vector<int> pixels;
        Vec2 c = ImagePoint(centre + Vec3{0, 0.7f, 0});
        for (int dy = -30; dy <= 30; dy += 3)
            for (int dx = -30; dx <= 30; dx += 3)
                pixels.push_back(PixelAt(image, int(c.x) + dx, int(c.y) + dy).Brightness());
        return pixels;
    };
    FrameImage first = Render();
    FrameImage later = Render(10);
    EXPECT_EQ(region(first, standing.transform().Position()), region(later, standing.transform().Position()));
    EXPECT_NE(region(first, walking.transform().Position()), region(later, walking.transform().Position()));
}

TEST_F(ClientTest, ConfettiFliesWhileTheEffectIsAliveAndIsGoneAfter) {
    GameObject& object = engine.CurrentScene().CreateObject("Confetti");
    object.transform().SetPosition({5, 0, -5});
    auto& confetti = object.AddComponent<ParticleSystem>();
    // Emission ends after 0.5 seconds and a particle lives 1 second, so the last one is gone 1.5
    // seconds after Play.
    confetti.duration = 0.5f;
    confetti.startLifetime = 1;
    confetti.maxParticles = 60;
    confetti.Stop(true, ParticleStopBehavior::StopEmittingAndClear);  // it played on waking
    // Pixels around the effect that differ from the farm without it.
    FrameImage before = Render();
    auto changed = [&](const FrameImage& image) {
        int count = 0;
        Vec2 c = ImagePoint({5, 0, -5});
        for (int dy = -150; dy <= 20; dy += 2)
            for (int dx = -120; dx <= 120; dx += 2) {
                Rgb a = PixelAt(before, int(c.x) + dx, int(c.y) + dy),
                    b = PixelAt(image, int(c.x) + dx, int(c.y) + dy);
                // A sample counts once if any channel differs, with no tolerance. The rest of the
                // scene must therefore draw identically for the later count to return to 0.
                count += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return count;
    };
    confetti.Play();
    EXPECT_GT(changed(Render(20)), 20);
    EXPECT_EQ(changed(Render(120)), 0);
    EXPECT_FALSE(confetti.IsAlive());
}

TEST_F(ClientTest, ModelWithIndicesPastItsVerticesIsSkippedAndLogged) {
    Mesh broken = BoxMesh({1, 1, 1}, kRed);
    // BoxMesh makes 24 vertices, so 9999 is far out of range. Three indices are added to keep
    // whole triangles, leaving the range as the only error.
    broken.indices.push_back(9999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    engine.Resources().RegisterModel("Broken", broken);
    AddModel(engine.CurrentScene(), "Broken", {3, 0, 3});
    AddModel(engine.CurrentScene(), "NoSuchModel", {3, 0, -3});
    // Capture starts after the model is registered and placed, so the message has to come from
    // drawing.
    Log::StartCapture();
    FrameImage image = Render();
    EXPECT_TRUE(Log::Captured("indices out of range"));
    Log::StopCapture();
    // This is the middle of where the broken box would stand. Ground colour there shows that the
    // whole model was skipped, not just its bad triangle.
    EXPECT_TRUE(Greenish(PixelOfWorld(image, {3, 0.5f, 3})));
}

TEST_F(ClientTest, ScreenshotIsAPngOfTheWindow) {
    FrameImage image = Render();
    TempFolder folder;
    auto path = folder.Path() / "shot.png";
    ASSERT_TRUE(WritePng(path, image));
    std::ifstream in(path, std::ios::binary);
    // Zeros mean that a file too short to fill the header fails the checks below.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    auto bigEndian = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    // PNG keeps width at byte 16 and height at byte 20, highest byte first: 0, 0, 2, 28 gives 2 *
    // 256 + 28 = 540.
    EXPECT_EQ(bigEndian(16), 540);
    EXPECT_EQ(bigEndian(20), 960);
    // A folder that does not exist makes the write return false; it is not created.
    EXPECT_FALSE(WritePng(folder.Path() / "missing" / "shot.png", image));
}

}  // namespace
}  // namespace dalvony_test

/*
 * Places UI rectangles by anchors, pivot, offset and size and compares where they end up on screen
 * with sums worked out by hand. A rectangle is resolved against its parent, up to the root canvas,
 * which then maps it to pixels either by a window scale or through the camera. Rectangles are read
 * straight after a change, without a step, so new parents, canvases, scales and window sizes must
 * show at once. The last test covers value limits of groups, images and scrollbars.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

class UILayoutTest : public RuntimeWorld {
protected:
    GameObject& ScreenCanvas() {
        GameObject& canvas = CreateUIObject(scene, "Canvas", nullptr);
        canvas.AddComponent<Canvas>();
        return canvas;
    }
    // The size is added to the span between the anchors: it is the full size where the anchors
    // meet, and a margin where they are apart. The pivot is the point of the element that the
    // position places.
    RectTransform& Element(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                           Vec2 size) {
        RectTransform& r = *CreateUIObject(scene, "element", &parent).GetComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return r;
    }
};

TEST_F(UILayoutTest, AnchorsPivotAndSizePlaceElementsOnTheReferenceScreen) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // In the first case the anchor is the screen centre (540, 960), and half the size comes off:
    // 540 - 100 = 440 and 960 - 50 = 910. The stretched case spans 1080 by 1920, so its negative
    // size leaves 1040 by 1820, with margins of 20 and 50 on each side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
        {"bottom-left button", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {120, 80}, {20, 30, 120, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        {"slid down out of view",
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0},
         {0, -1000},
         {1080, 300},
         {0, -1000, 1080, 300}},
    };
    GameObject& canvas = ScreenCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& r = Element(canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        // An element may have no rectangle at all, so this must hold before the next line reads
        // the value.
        ASSERT_TRUE(r.ScreenRect());
        EXPECT_EQ(*r.ScreenRect(), c.expected);
    }
}

TEST_F(UILayoutTest, ScreenCanvasScalesTheReferenceLayoutToTheWindow) {
    struct Case {
        int width, height;
        float scale;
    };
    // The blend of width and height ratios (geometric, half and half).
    const Case cases[] = {{1080, 1920, 1}, {540, 960, 0.5f}, {1080, 1080, 0.75f}, {2160, 1920, 1.41421356f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The screen size outlives the engine, so the base fixture resets it both before and after
        // a test; a size set here does not leak into the next one.
        Screen::SetSize(c.width, c.height);
        GameObject& canvas = ScreenCanvas();
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-5);
        // A top-right badge keeps its reference size and margin, scaled.
        RectTransform& badge = Element(canvas, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
        const Rect r = *badge.ScreenRect();
        // At 540 wide the scale is 0.5, so the 10-unit margin becomes 5 pixels and the right edge
        // sits at 535.
        EXPECT_NEAR(r.x + r.width, float(c.width) - 10 * c.scale, 1e-3);
        EXPECT_NEAR(r.height, 50 * c.scale, 1e-3);
        scene.Destroy(canvas);
        Step();
    }
}

TEST_F(UILayoutTest, NestingScaleAndTransformOffsetsCompose) {
    GameObject& canvas = ScreenCanvas();
    RectTransform& panel = Element(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& bar = Element(panel.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 40});
    // The panel covers x 340 to 740 and y 760 to 1160. The bar spans its width less 20, giving 380
    // from x = 350, and starts 10 above its bottom edge, at 770.
    EXPECT_EQ(*bar.ScreenRect(), (Rect{350, 770, 380, 40}));
    // A punch or pop-in scales the panel around its pivot, children included.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Distances from the pivot (540, 960) are halved: the left edge goes from 190 away to 95, so
    // 540 - 95 = 445, and the bottom likewise, 960 - 95 = 865.
    EXPECT_EQ(*bar.ScreenRect(), (Rect{445, 865, 190, 20}));
    // Position tweens move the transform: it adds to the anchored position.
    panel.transform().SetLocalScale(Vec3::One());
    panel.transform().SetLocalPosition({0, 300, 0});
    EXPECT_EQ(*bar.ScreenRect(), (Rect{350, 1070, 380, 40}));
}

TEST_F(UILayoutTest, ObjectsOutsideACanvasHaveNoPlace) {
    GameObject& loose = CreateUIObject(scene, "loose", nullptr);
    GameObject& child = CreateUIObject(scene, "child", &loose);
    EXPECT_FALSE(child.GetComponent<RectTransform>()->ScreenRect());
    EXPECT_EQ(child.GetComponent<RectTransform>()->RootCanvas(), nullptr);
}

// What a rectangle keeps of its parents and its canvas follows new parents, new canvases and a new
// window size.
TEST_F(UILayoutTest, PlaceFollowsNewParentsCanvasesAndScreenSize) {
    GameObject& loose = CreateUIObject(scene, "loose", nullptr);
    RectTransform& badge = Element(loose, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    // Asking before there is a canvas matters: an answer of "no place" that was kept from here
    // would show up as a failure once the canvas is added.
    EXPECT_FALSE(badge.ScreenRect());
    Canvas& own = loose.AddComponent<Canvas>();
    EXPECT_EQ(badge.RootCanvas(), &own);
    EXPECT_EQ(*badge.ScreenRect(), (Rect{970, 1860, 100, 50}));
    GameObject& other = ScreenCanvas();
    RectTransform& panel = Element(other, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 300});
    // The anchored position and size are kept, so the badge takes the same place in its new
    // parent's corner. The panel's top right is (400, 500), giving 400 - 10 - 100 = 290 and 500 -
    // 10 - 50 = 440.
    badge.gameObject().SetParent(&panel.gameObject(), false);
    EXPECT_EQ(badge.RootCanvas(), other.GetComponent<Canvas>());
    EXPECT_EQ(*badge.ScreenRect(), (Rect{290, 440, 100, 50}));
    Screen::SetSize(540, 960);
    // Half the window in both directions means a scale of 0.5, which halves position and size
    // alike.
    EXPECT_EQ(*badge.ScreenRect(), (Rect{145, 220, 50, 25}));
}

// A fill bar over a cow: a world canvas lying flat under a camera that looks straight down.
TEST_F(UILayoutTest, WorldCanvasIsSeenThroughTheCamera) {
    GameObject& camObject = scene.CreateObject("Main Camera");
    camObject.SetTag(Camera::kMainCameraTag);
    camObject.transform().SetPosition({0, 65, 0});
    camObject.transform().SetEulerAngles({90, 0, 0});
    // This is half the height of the view, so the screen shows 20 world units from bottom to top,
    // or 96 pixels per unit at 1920.
    camObject.AddComponent<Camera>().orthographicSize = 10;

    GameObject& cow = scene.CreateObject("Cow");
    cow.transform().SetPosition({2, 0, 4});
    GameObject& canvas = CreateUIObject(scene, "Canvas", &cow);
    canvas.transform().SetLocalPosition({0, 2, 0});
    canvas.transform().SetLocalEulerAngles({90, 0, 0});
    // Layout units become centimetres: the 200 by 50 canvas below is 2 m by 0.5 m in the world.
    canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    canvas.GetComponent<RectTransform>()->sizeDelta = {200, 50};
    // Anchors at opposite corners with no extra size make the fill match the canvas exactly, so
    // its corners are the canvas's corners.
    RectTransform& fill = Element(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    const auto corners = *fill.WorldCorners();
    EXPECT_NEAR(corners[0].x, 1, 1e-4);      // bottom-left: 1 m left of the cow...
    EXPECT_NEAR(corners[0].z, 3.75f, 1e-4);  // ...and a quarter metre towards the bottom of the screen
    EXPECT_NEAR(corners[2].x, 3, 1e-4);
    EXPECT_NEAR(corners[2].y, 2, 1e-4);
    // 20 world units over 1920 pixels: the 2 m bar is 192 pixels wide, centred 2 m right of centre.
    const Rect onScreen = *fill.ScreenRect();
    EXPECT_NEAR(onScreen.width, 192, 1e-2);
    EXPECT_NEAR(onScreen.Center().x, 540 + 2 * 96, 1e-2);
    // The cow stands at z = 4, and the camera's downward look turns world z into screen height:
    // 960 + 384 = 1344.
    EXPECT_NEAR(onScreen.Center().y, 960 + 4 * 96, 1e-2);
}

TEST_F(UILayoutTest, GroupsAndWidgetValuesStayInRange) {
    GameObject& canvas = ScreenCanvas();
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& panel = CreateUIObject(scene, "panel", &canvas);
    CanvasGroup& inner = panel.AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(panel), 0.25f);
    inner.alpha = NAN;
    // An alpha that is not a number counts as 0, so the panel vanishes instead of passing NAN on
    // to everything under it.
    EXPECT_EQ(CanvasGroup::CombinedAlpha(panel), 0);
    inner.SetEnabled(false);
    // A disabled group drops out of the product, bad value included, and only the canvas's 0.5 is
    // left.
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(panel), 0.5f);

    Image& image = panel.AddComponent<Image>();
    // Fill is limited to 0 to 1 when it is read, and NAN draws as empty. The first pair is spelled
    // out because the bare braces after it take their type from it.
    for (auto [amount, drawn] : {std::pair{0.3f, 0.3f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}}) {
        image.fillAmount = amount;
        EXPECT_EQ(image.EffectiveFill(), drawn);
    }
    Scrollbar& bar = panel.AddComponent<Scrollbar>();
    bar.SetValue(1.5f);
    EXPECT_EQ(bar.Value(), 1);
    bar.SetValue(NAN);
    // Unlike the image's fill, a NAN here is ignored and the last good value stays, which is the 1
    // that 1.5 was limited to.
    EXPECT_EQ(bar.Value(), 1);
    bar.SetValue(0.25f);
    EXPECT_EQ(bar.Value(), 0.25f);
}

}  // namespace
}  // namespace engine::testing

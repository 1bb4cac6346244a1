/*
 * Checks the test farm's HUD by the pixels it draws and the clicks its button counts. A change to
 * a widget shows only in a frame rendered after it, so the tests change, render and then read.
 * Widget rectangles are in screen coordinates with y up, and y is flipped before the image is
 * read. The tests that make their own widgets hide the farm's button and bar first and hang the
 * new ones on the same canvas.
 */
#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <vector>
#include "tests/client/ClientFixture.h"

namespace dalvony_test {
namespace {

using namespace engine;

class HudTest : public ClientTest {
protected:
    // Samples 15% in from the left edge: for a button 400 wide that starts at x = 340, that is x =
    // 400.
    Rgb ButtonPixel(const FrameImage& image) {
        Rect r = *farm.button->GetComponent<RectTransform>()->ScreenRect();
        // Below the label, on the button's face.
        return PixelAt(image, int(r.x + r.width * 0.15f),
                       int(float(Screen::Height()) - (r.y + r.height * 0.5f)));
    }
    Vec2 ButtonPoint() const { return WindowPointOf(*client, farm.button->gameObject()); }
};

TEST_F(HudTest, ButtonClickedWithSdlMouseEventsCallsItsListener) {
    Render();
    PushMouseButton(*client, true, ButtonPoint());
    Render(1);
    EXPECT_EQ(farm.clicks, 0);  // a click needs the release
    PushMouseButton(*client, false, ButtonPoint());
    Render(1);
    EXPECT_EQ(farm.clicks, 1);
}

TEST_F(HudTest, PressOnTheButtonReleasedElsewhereIsNoClick) {
    Render();
    PushMouseButton(*client, true, ButtonPoint());
    Render(1);
    // Window coordinates run down from the top, so this is near the window's top left corner.
    PushMouseButton(*client, false, {20, 20});
    Render(1);
    EXPECT_EQ(farm.clicks, 0);
}

TEST_F(HudTest, ButtonShowsItsColourAndItsStates) {
    Rgb normal = ButtonPixel(Render());
    EXPECT_TRUE(Orangeish(normal));

    PushMouseButton(*client, true, ButtonPoint());
    Rgb pressed = ButtonPixel(Render(1));
    // The margin is on the three channels summed: from a normal 510, the pressed face may be 479
    // at most.
    EXPECT_LT(pressed.Brightness(), normal.Brightness() - 30);
    // The release and the frame after it end the pressed state, so the next colour shows the
    // disabled state alone.
    PushMouseButton(*client, false, ButtonPoint());
    Render(1);

    farm.button->interactable = false;
    Rgb disabled = ButtonPixel(Render(1));
    EXPECT_NE(disabled.Brightness(), normal.Brightness());
    EXPECT_FALSE(Orangeish(disabled) && disabled.Brightness() == normal.Brightness());
}

TEST_F(HudTest, CanvasGroupAlphaFadesTheWholeHud) {
    Rgb shown = ButtonPixel(Render());
    // The group sits on the button's parent, so the button has to fade without any change of its
    // own.
    auto& group = farm.button->gameObject().Parent()->AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Rgb half = ButtonPixel(Render(1));
    group.alpha = 0;
    Rgb hidden = ButtonPixel(Render(1));
    EXPECT_TRUE(Orangeish(shown));
    EXPECT_FALSE(Orangeish(hidden));
    // Half alpha must differ in blue from both ends, so a group that merely switched between shown
    // and hidden would fail.
    EXPECT_GT(std::abs(half.b - hidden.b), 5);
    EXPECT_GT(std::abs(half.b - shown.b), 5);
}

TEST_F(HudTest, EverySpriteDrawsInsideItsOwnBox) {
    const char* names[] = {"coin",  "gem",     "calf",   "calf_brown", "autoclick", "pinch", "hand",
                           "lock",  "upgrade", "arrow",  "star",       "close",     "store", "person",
                           "gear",  "sound",   "music",  "vibrate",    "clock",     "video", "truck",
                           "check", "plus",    "circle", "button",     "bar",       "panel", ""};
    GameObject& canvas = *farm.button->gameObject().Parent();
    farm.button->gameObject().SetActive(false);
    farm.bar->gameObject().SetActive(false);
    // The baseline, taken before the cells exist: whatever differs from it in the gallery frame
    // was drawn by a sprite.
    FrameImage empty = Render();
    constexpr int kColumns = 5;
    constexpr float kCell = 200;
    std::vector<Rect> cells;
    for (int i = 0; i < int(std::size(names)); ++i) {
        GameObject& cell = CreateUIObject(engine.CurrentScene(), names[i], &canvas);
        auto* rect = cell.GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        // Five cells to a row, counted from the canvas's top left: index 7 is column 2 of row 1,
        // at (540, -500). The step of 200 leaves 50 between boxes of 150, room for the margin
        // measured below.
        rect->anchoredPosition = {140 + float(i % kColumns) * kCell, -300 - float(i / kColumns) * kCell};
        rect->sizeDelta = {150, 150};
        cell.AddComponent<engine::Image>(names[i]);
        cells.push_back(*rect->ScreenRect());
    }
    FrameImage gallery = Render(1);
    // Counts the pixels that differ between the two frames in r widened by grow on each side. Row
    // y counts from the bottom, so on a screen 1920 high y = 0 reads image row 1919.
    auto changedIn = [&](Rect r, float grow) {
        int changed = 0;
        for (int y = int(r.y - grow); y < int(r.y + r.height + grow); ++y)
            for (int x = int(r.x - grow); x < int(r.x + r.width + grow); ++x) {
                Rgb a = PixelAt(empty, x, Screen::Height() - 1 - y),
                    b = PixelAt(gallery, x, Screen::Height() - 1 - y);
                changed += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return changed;
    };
    // Taking the count at 2 pixels from the count at 12 leaves the ring between them. A box of 150
    // by 150 pixels needs more than 1125 changed pixels inside and may have 37 in its ring.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Antialiased edges may reach a pixel or two beyond the box; nothing further.
        int inside = changedIn(cells[i], 0), around = changedIn(cells[i], 12) - changedIn(cells[i], 2);
        EXPECT_GT(inside, int(cells[i].width * cells[i].height * 0.05f)) << '"' << names[i] << '"';
        EXPECT_LE(around, int(cells[i].width) / 4) << '"' << names[i] << "\" spills out of its box";
    }
}

TEST_F(HudTest, TextWrapsBetweenWordsAndKeepsALongWordWhole) {
    farm.button->gameObject().SetActive(false);
    farm.bar->gameObject().SetActive(false);
    GameObject& canvas = *farm.button->gameObject().Parent();
    auto label = [&](const char* text, Vec2 at) -> GameObject& {
        GameObject& object = CreateUIObject(engine.CurrentScene(), text, &canvas);
        auto* rect = object.GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;
        // Narrow for text of size 60, so that wrapping is put to the test, and high enough for two
        // lines.
        rect->sizeDelta = {120, 300};
        object.AddComponent<engine::Text>(text, 60).color = Color::Hex(0x000000);
        return object;
    };
    label("1234567890", {300, 900});
    label("AB CD", {800, 900});
    FrameImage image = Render();
    // Height of the dark ink in the column around each label, in pixels.
    auto inkHeight = [&](float centreX) {
        // The two start past each other, so the first dark pixel found sets both.
        int top = image.height, bottom = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = int(centreX) - 150; x < int(centreX) + 150; ++x)
                if (PixelAt(image, x, y).Brightness() < 150) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top;
    };
    // Turns canvas units into pixels. On a screen 540 wide the scale is 0.5 and a line is 30
    // pixels, so one line must stay under 36 and two must exceed 45.
    float scale = float(Screen::Width()) / 1080;
    float line = 60 * scale;
    EXPECT_LT(inkHeight(300 * scale), line * 1.2f);  // one line, wider than its box
    EXPECT_GT(inkHeight(800 * scale), line * 1.5f);  // two lines
}

TEST_F(HudTest, HorizontalFillShowsOnlyTheFilledPart) {
    Rect r = *farm.bar->GetComponent<RectTransform>()->ScreenRect();
    // u runs from 0 at the bar's left edge to 1 at its right.
    auto at = [&](const FrameImage& image, float u) {
        return PixelAt(image, int(r.x + r.width * u), int(float(Screen::Height()) - r.Center().y));
    };
    FrameImage half = Render();
    EXPECT_TRUE(Bluish(at(half, 0.25f)));
    EXPECT_FALSE(Bluish(at(half, 0.75f)));
    // The amount stays the same, so the blue must change sides.
    farm.bar->fillOrigin = 1;  // from the right
    FrameImage fromRight = Render(1);
    EXPECT_FALSE(Bluish(at(fromRight, 0.25f)));
    EXPECT_TRUE(Bluish(at(fromRight, 0.75f)));
    farm.bar->fillAmount = 0;
    // This point was blue in the frame before, so losing it shows that the fill is empty.
    EXPECT_FALSE(Bluish(at(Render(1), 0.75f)));
}

}  // namespace
}  // namespace dalvony_test

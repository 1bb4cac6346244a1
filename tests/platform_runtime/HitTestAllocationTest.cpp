// A drag asks every frame whether the pointer is over the UI: once the hit test's lists have grown,
// asking allocates nothing, over a HUD of buttons and a herd's world bars that take no rays.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

class HitTestAllocationTest : public RuntimeWorld {
protected:
    HitTestAllocationTest() {
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag(Camera::kMainCameraTag);
        cam.transform().SetPosition({0, 65, 0});
        cam.transform().SetEulerAngles({90, 0, 0});
        cam.AddComponent<Camera>();
        GameObject& hud = CreateUIObject(scene, "HUD", nullptr);
        hud.AddComponent<Canvas>();
        for (int i = 0; i < 10; ++i) {
            GameObject& button = CreateUIObject(scene, "Button", &hud);
            auto* rect = button.GetComponent<RectTransform>();
            rect->anchorMin = rect->anchorMax = {0, 0};
            // Centres step by 100 from x = 50 and each square is 90 wide, so button 0 covers x 5
            // to 95, button 9 covers 905 to 995, and a 10-pixel gap separates neighbours.
            rect->anchoredPosition = {float(i) * 100 + 50, 100};
            rect->sizeDelta = {90, 90};
            button.AddComponent<Image>();
        }
        for (int i = 0; i < 100; ++i) {
            GameObject& bar = CreateUIObject(scene, "Bar", nullptr);
            // The remainder picks the column and the integer division the row: bar 37 lands at x =
            // 7 * 4 - 20 = 8 and z = 3 * 4 - 20 = -8.
            bar.transform().SetPosition({float(i % 10) * 4 - 20, 2, float(i / 10) * 4 - 20});
            bar.transform().SetEulerAngles({90, 0, 0});
            Canvas& canvas = bar.AddComponent<Canvas>();
            canvas.renderMode = RenderMode::WorldSpace;
            canvas.receivesRaycasts = false;
            bar.AddComponent<Image>();
        }
    }
};

TEST_F(HitTestAllocationTest, AskingAgainAllocatesNothing) {
    EventSystem& events = EventSystem::Get();
    // This ask has to come before the counter exists, since it is the one allowed to grow the
    // lists. Its point is the centre of button 0, so it also proves the HUD takes hits.
    ASSERT_TRUE(events.IsPointerOverUI({50, 100}));
    dalvony_test::CountAllocations counter;
    int over = 0;
    for (int frame = 0; frame < 60; ++frame) {
        over += events.IsPointerOverUI({float(frame) * 17, 100}) ? 1 : 0;
        over += events.ButtonAt({float(frame) * 17, 960}) ? 1 : 0;
    }
    EXPECT_EQ(counter.Count(), 0);
    // Without this the count could be zero just because nothing was hit. The sweep runs from x = 0
    // to 1003, and frame 1 at x = 17 is already on button 0.
    EXPECT_GT(over, 0);
}

}  // namespace
}  // namespace engine::testing

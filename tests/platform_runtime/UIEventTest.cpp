/*
 * Builds buttons on a screen canvas and checks which of them a screen point reaches and which of
 * them a press and release clicks. Hit queries go straight to the event system and need no step,
 * while clicks travel from injected input through engine steps to the button's listeners. Those
 * listeners append names to one shared string, so its contents show both which buttons fired and
 * in what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

class UIEventTest : public RuntimeWorld {
protected:
    // The canvas field is created before this body runs, as fields are initialised first.
    UIEventTest() { canvas.AddComponent<Canvas>(); }
    // A 200×100 button centred at the point, with its label.
    Button& MakeButton(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
        GameObject& o = CreateUIObject(scene, name, parent ? parent : &canvas);
        auto* rect = o.GetComponent<RectTransform>();
        // Both anchors sit in the canvas's bottom-left corner, so at the headless screen size the
        // anchored position is the same as the screen point used in the queries.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = centre;
        rect->sizeDelta = {200, 100};
        o.AddComponent<Image>();
        GameObject& label = CreateUIObject(scene, "Text", &o);
        label.GetComponent<RectTransform>()->StretchToParent();
        label.AddComponent<Text>(name);
        Button& b = o.AddComponent<Button>();
        // The name is captured by copy because the parameter is gone by the time a click arrives.
        // Capturing the fixture is fine, as it holds the string being appended to.
        b.onClick.AddListener([this, name] { clicks += name + ";"; });
        return b;
    }
    // Each event gets its own step, so the button under the press is settled before the release is
    // looked at.
    void Tap(Vec2 press, Vec2 release) {
        input.InjectPointerDown(press);
        Step();
        input.InjectPointerUp(release);
        Step();
    }

    GameObject& canvas = CreateUIObject(scene, "Canvas", nullptr);
    Input& input = Input::Get();
    EventSystem& events = EventSystem::Get();
    std::string clicks;
};

TEST_F(UIEventTest, RaycastSeesVisibleButtonsOnly) {
    struct Case {
        const char* name;
        std::function<void(Button&)> hide;
    };
    const Case cases[] = {
        {"object hidden", [](Button& b) { b.gameObject().SetActive(false); }},
        {"parent hidden", [](Button& b) { b.gameObject().Parent()->SetActive(false); }},
        {"group lets rays through",
         [](Button& b) { b.gameObject().Parent()->AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"graphics not targets",
         [](Button& b) {
             // The label covers the same area as the image, so both have to stop being targets;
             // either one left on would still catch the ray.
             b.GetComponent<Image>()->raycastTarget = false;
             b.gameObject().Child(0).GetComponent<Text>()->raycastTarget = false;
         }},
        {"canvas not listening",
         [](Button& b) { b.GetComponent<RectTransform>()->RootCanvas()->receivesRaycasts = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own panel, because some of them hide or change the button's parent.
        // The panel carries no graphic, which is why the point at y = 1200 inside it counts as
        // empty.
        GameObject& panel = CreateUIObject(scene, "panel", &canvas);
        panel.GetComponent<RectTransform>()->StretchToParent();
        Button& button = MakeButton("ok", {540, 960}, &panel);
        EXPECT_TRUE(events.IsPointerOverUI({540, 960}));
        // The button covers x 440 to 640 and y 910 to 1010, so this point is off centre but
        // inside.
        EXPECT_EQ(events.ButtonAt({560, 990}), &button) << "the label belongs to its button";
        EXPECT_FALSE(events.IsPointerOverUI({540, 1200}));
        c.hide(button);
        EXPECT_FALSE(events.IsPointerOverUI({540, 960}));
        EXPECT_EQ(events.ButtonAt({540, 960}), nullptr);
        // The last case switches off the shared canvas rather than the panel, so it must be put
        // back before another case could follow.
        canvas.GetComponent<Canvas>()->receivesRaycasts = true;
        scene.Destroy(panel);
        Step();
    }
}

// What the camera's tap handling relies on: over a HUD button the UI answers, beside it the world does.
TEST_F(UIEventTest, AButtonOverTheWorldIsSeenAndItsHiddenTwinIsNot) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.transform().SetPosition({0, 65, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    Camera& camera = cam.AddComponent<Camera>();
    GameObject& barn = scene.CreateObject("Barn");
    barn.SetTag("OnClickFeeding");
    barn.AddComponent<BoxCollider>(Vec3{8, 4, 8});
    MakeButton("upgrade", {540, 960});
    Button& hidden = MakeButton("hidden", {540, 900});
    hidden.gameObject().SetActive(false);

    // The camera looks straight down at the origin, and the screen centre maps there, so this ray
    // meets the barn whatever the UI does. The physics query does not know about buttons; callers
    // have to ask the event system separately.
    const auto worldHit = CollisionSystem::Get().Raycast(camera.ScreenPointToRay({540, 960}), 1000);
    ASSERT_TRUE(worldHit);
    EXPECT_EQ(worldHit->gameObject, &barn) << "the barn lies under the button";
    EXPECT_TRUE(events.IsPointerOverUI({540, 960}));
    // The visible button spans y 910 to 1010 and the hidden one 850 to 950, so 880 lies in the
    // hidden one alone.
    EXPECT_FALSE(events.IsPointerOverUI({540, 880})) << "only the hidden button is there";
    EXPECT_TRUE(CollisionSystem::Get().Raycast(camera.ScreenPointToRay({540, 880}), 1000));
}

TEST_F(UIEventTest, OnlyTheUILayerCountsAsOverUI) {
    Button& button = MakeButton("ok", {540, 960});
    for (GameObject* o : {&button.gameObject(), &button.gameObject().Child(0)}) o->SetLayer(0);
    // The image and its label are both still hit by the raycast. The layer is a filter applied by
    // the over-UI question, not by the raycast itself.
    EXPECT_EQ(events.RaycastAll({540, 960}).size(), 2u);
    EXPECT_FALSE(events.IsPointerOverUI({540, 960}));
}

TEST_F(UIEventTest, TopmostHitWinsBySiblingOrderAndSortingOrder) {
    MakeButton("below", {540, 960});
    Button& above = MakeButton("above", {600, 960});
    // The two buttons overlap from x = 500 to 640, and the one created later is the later sibling,
    // drawn and hit on top.
    EXPECT_EQ(events.ButtonAt({570, 960}), &above);
    EXPECT_EQ(events.RaycastAll({570, 960}).front(), &above.gameObject().Child(0)) << "label over its image";

    GameObject& overlay = CreateUIObject(scene, "Overlay", nullptr);
    overlay.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& popup = CreateUIObject(scene, "popup", &overlay);
    popup.GetComponent<RectTransform>()->StretchToParent();
    popup.AddComponent<Image>();  // a blocker with no button
    // The topmost hit decides alone: a plain image in front gives no button, and the search does
    // not go on to the buttons behind it.
    EXPECT_EQ(events.ButtonAt({570, 960}), nullptr);
    overlay.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(events.ButtonAt({570, 960}), &above);
}

TEST_F(UIEventTest, PointerClicksAButtonPressedAndReleasedOverIt) {
    MakeButton("left", {300, 500});
    MakeButton("right", {800, 500});
    Tap({300, 500}, {310, 520});
    EXPECT_EQ(clicks, "left;");
    Tap({300, 500}, {800, 500});
    EXPECT_EQ(clicks, "left;") << "released over another button";
    Tap({540, 1500}, {800, 500});
    EXPECT_EQ(clicks, "left;") << "pressed over nothing";
    input.InjectPointerDown({800, 500});
    Step();
    // The point (100, 100) is over neither button. Only where the press and the release land
    // matters, so leaving in between does not cancel the click.
    input.InjectPointerMove({100, 100});
    Step();
    input.InjectPointerUp({790, 490});
    Step();
    EXPECT_EQ(clicks, "left;right;") << "dragged off and back again";
}

TEST_F(UIEventTest, ClicksNeedAnInteractableButton) {
    struct Case {
        const char* name;
        std::function<void(Button&)> lock;
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }},
        {"group not interactable",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Button& button = MakeButton("b", {540, 960});
        c.lock(button);
        Tap({540, 960}, {540, 960});
        // The lock holds for clicks made from code as well as for taps, and the return value tells
        // the caller that nothing was run.
        EXPECT_FALSE(button.Click());
        EXPECT_EQ(clicks, "");
        scene.Destroy(button.gameObject());
        Step();
    }
}

TEST_F(UIEventTest, ProgrammaticClickCallsListenersInOrder) {
    Button& button = MakeButton("b", {540, 960});
    ClickEvent::ListenerId second = button.onClick.AddListener([this] { clicks += "second;"; });
    // Removing a listener while the list is being called must not disturb that call. On the second
    // click this runs again with an id that is already gone, which has no effect.
    button.onClick.AddListener([&] {
        clicks += "third;";
        button.onClick.RemoveListener(second);  // takes effect from the next click
    });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, "b;second;third;");
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, "b;second;third;b;third;");
    button.onClick.RemoveAllListeners();
    // A click on a usable button succeeds even with nobody listening, so the result speaks of the
    // button and not of its listeners.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(button.onClick.ListenerCount(), 0);
}

TEST_F(UIEventTest, AButtonGoneBeforeReleaseIsNotClicked) {
    Button& button = MakeButton("b", {540, 960});
    input.InjectPointerDown({540, 960});
    Step();
    EXPECT_EQ(events.PressedButton(), &button);
    // The event system remembers the pressed button across frames, so it has to let go of one
    // destroyed before the release. The reference must not be used from here on.
    scene.Destroy(button.gameObject());
    Step();
    input.InjectPointerUp({540, 960});
    Step();
    EXPECT_EQ(clicks, "");
}

}  // namespace
}  // namespace engine::testing

// Where a finger can act on the farm at the default zoom: every tappable object answers over an area a
// fingertip finds, and none hides under a HUD button at the framing the game starts with and returns to.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/collision/Collider.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "presentation/WorldTaps.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// A fingertip on the 1080-wide reference screen.
constexpr float kFingertip = 100;

float ReferencePixels(float screenPixels) {
    return screenPixels * 1080.0f / float(engine::Screen::Width());
}

class TapAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Booted());
        game.Step();
        game.Camera().orthographicSize = game.Farm().defaultFOV;
    }
    // The farm's objects that a tap acts on (the cows aside: they walk).
    std::vector<engine::GameObject*> Tappables() {
        std::set<std::string_view> tags;
        for (const dalvony::WorldTapAction& a : dalvony::WorldTapActions())
            if (a.tag != "Player") tags.insert(a.tag);
        std::vector<engine::GameObject*> found;
        for (engine::BoxCollider* box : game.Scene().FindObjectsOfType<engine::BoxCollider>(true))
            if (engine::GameObject& o = box->AsComponent().gameObject(); tags.contains(o.Tag()))
                found.push_back(&o);
        return found;
    }
    // Shows the object for one measure, as the game shows it in its own state; the rest as it was.
    std::vector<std::pair<engine::GameObject*, bool>> ShowWithParents(engine::GameObject& object) {
        std::vector<std::pair<engine::GameObject*, bool>> was;
        for (engine::GameObject* at = &object; at; at = at->Parent()) {
            was.push_back({at, at->ActiveSelf()});
            at->SetActive(true);
        }
        return was;
    }
    engine::GameObject* HitAt(engine::Vec2 screen) {
        auto hit = engine::CollisionSystem::Get().Raycast(game.Camera().ScreenPointToRay(screen), 1000);
        return hit ? hit->gameObject : nullptr;
    }
    // The run of screen pixels through `from` along `step` where the ray finds `object` first.
    float RunThrough(engine::GameObject& object, engine::Vec2 from, engine::Vec2 step) {
        float run = 0;
        for (float sign : {1.0f, -1.0f})
            for (int i = sign > 0 ? 0 : 1; i < 2000; ++i) {
                if (HitAt(from + step * (sign * float(i))) != &object) break;
                run += step.Length();
            }
        return run;
    }
    void Frame(engine::Vec3 rig) {
        game.Find("OrtrhoCamera").transform().SetPosition(rig);
        game.Step();
    }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(TapAreaTest, EveryTappableObjectAnswersOverAFingertipAtTheDefaultZoom) {
    const std::vector<engine::GameObject*> tappables = Tappables();
    ASSERT_GE(tappables.size(), 20u);
    for (engine::GameObject* object : tappables) {
        SCOPED_TRACE(object->Tag() + " at " + object->Name());
        const auto was = ShowWithParents(*object);
        const engine::Bounds b = object->GetComponent<engine::BoxCollider>()->WorldBounds();
        const engine::Vec3 centre = (b.min + b.max) * 0.5f;
        // Orthographic: the area is the same wherever the object is on screen; centre it.
        const engine::Vec3 rig = centre + game.CameraController().distance;
        Frame({rig.x, dalvony::DragCamera2D::CAMERA_Y_POSITION, rig.z});
        const engine::Vec2 at = game.ScreenPointOf(centre);
        EXPECT_GE(ReferencePixels(RunThrough(*object, at, {2, 0})), kFingertip);
        EXPECT_GE(ReferencePixels(RunThrough(*object, at, {0, 2})), kFingertip);
        for (auto [o, active] : was) o->SetActive(active);
    }
}

TEST_F(TapAreaTest, NothingTappableHidesUnderAHudButtonAtTheDefaultFraming) {
    // The framing of the game's start, which the camera also glides back to after the opening.
    dalvony::DragCamera2D& drag = game.CameraController();
    const engine::Vec3 start = game.Find("OrtrhoCamera").transform().Position();
    Frame({start.x, start.y, drag.min_yLimit_AtMinZoom});
    // Every button the bar shows once the opening is over.
    dalvony::CharacterHandler& farm = game.Farm();
    for (engine::GameObject* button : {farm.settingButton, farm.upgradeButton, farm.managerRequireButton})
        button->SetActive(true);
    game.Hud().ShowSecondaryButtonGroups(true);
    game.Step();
    std::set<std::string_view> tags;
    for (const dalvony::WorldTapAction& a : dalvony::WorldTapActions())
        if (a.tag != "Player") tags.insert(a.tag);
    for (engine::Button* button : game.Scene().FindObjectsOfType<engine::Button>()) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (!rect || !rect->ScreenRect()) continue;
        const engine::Rect r = *rect->ScreenRect();
        std::set<std::string> under;
        for (float y = r.y; y <= r.y + r.height; y += 8)
            for (float x = r.x; x <= r.x + r.width; x += 8)
                if (engine::GameObject* hit = HitAt({x, y}); hit && tags.contains(hit->Tag()))
                    under.insert(hit->Tag());
        for (const std::string& tag : under) ADD_FAILURE() << tag << " under " << button->gameObject().Name();
    }
}

}  // namespace
}  // namespace dalvony_test

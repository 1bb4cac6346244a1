// The HUD's layout as the window draws it, at the 1080×1920 reference and at 540×960, on the first-run
// screen, during the opening, on a farm with milking bought, with the upgrade panel up on a feeding
// and a factory page, and with the offline and level-up panels showing their longest texts (those two
// are checked within themselves: they cover the HUD on purpose): no two HUD graphics overlap unless one
// sits on the other (a child on its parent, a hand or a dim meant to cover), every text fits its box (as
// the renderer wraps it) and stays on the screen, and the farm's hints keep between the bars.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "farm/TutorialPanel.h"
#include "platform/backend/sdl/Client.h"
#include "platform/camera/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UIHandler.h"
#include "progression/LevelUpScript.h"
#include "progression/OffLinePanel.h"
#include "progression/UpgradeHandler.h"
#include "scene/SceneReferences.h"
#include "tests/client/GameWindowTest.h"

namespace dalvony_test {
namespace {

using engine::GameObject;
using engine::Rect;

// Graphics meant to lie over others: the hints' hands, the first-run panel's dim, the zoom hint, the
// level's badge on the end of its bar and the upgrade panel's tutorial hand on its button.
constexpr std::string_view kOverlays[] = {"TapOnBothBabyButtonTutorial",
                                          "upgradeButtonTutoHand",
                                          "zoomInZoomOutTutorial",
                                          "TutorialPanel",
                                          "Hand",
                                          "Badge",
                                          "TapHand"};
// Slack for antialiased edges and rounding, in pixels.
constexpr float kSlack = 1;

struct Shown {
    const GameObject* object;
    Rect rect;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = object.Parent(); at; at = at->Parent())
        if (at == &ancestor) return true;
    return false;
}

bool IsOverlay(const GameObject& object) {
    // A bar's fill lies in its bar, with the bar's text on it.
    if (const auto* image = object.GetComponent<engine::Image>();
        image && image->type == engine::ImageType::Filled)
        return true;
    for (const GameObject* at = &object; at; at = at->Parent())
        for (std::string_view name : kOverlays)
            if (at->Name() == name) return true;
    return false;
}

const engine::Canvas* CanvasOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent())
        if (const auto* canvas = at->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

std::string PathOf(const GameObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

class LayoutTest : public ::testing::WithParamInterface<engine::WindowSize>, public GameWindowTest {
protected:
    LayoutTest() : GameWindowTest(game, GetParam()) {}

    // The screen canvas's graphics the player sees now (only those in `within`, when given).
    std::vector<Shown> ShownGraphics(const GameObject* within) {
        std::vector<Shown> shown;
        std::vector<const engine::Graphic*> graphics;
        for (const engine::Image* image : game.Scene().FindObjectsOfType<engine::Image>())
            graphics.push_back(image);
        for (const engine::Text* text : game.Scene().FindObjectsOfType<engine::Text>())
            graphics.push_back(text);
        for (const engine::Graphic* graphic : graphics) {
            const GameObject& object = dynamic_cast<const engine::Component&>(*graphic).gameObject();
            if (within && &object != within && !IsUnder(object, *within)) continue;
            const auto* rect = object.GetComponent<engine::RectTransform>();
            const auto* text = object.GetComponent<engine::Text>();
            if (!rect || !rect->ScreenRect() || graphic->color.a <= 0 || (text && text->text.empty()))
                continue;
            if (engine::CanvasGroup::CombinedAlpha(object) <= 0) continue;
            const Rect r = *rect->ScreenRect();
            // Off the screen altogether: a sheet waiting below it.
            if (r.x >= float(engine::Screen::Width()) || r.y >= float(engine::Screen::Height()) ||
                r.x + r.width <= 0 || r.y + r.height <= 0)
                continue;
            const engine::Canvas* canvas = CanvasOf(object);
            if (!canvas || canvas->IsWorldSpace()) continue;
            shown.push_back({&object, *rect->ScreenRect()});
        }
        return shown;
    }

    void CheckHud(const char* moment, const GameObject* within = nullptr) {
        SCOPED_TRACE(moment);
        const std::vector<Shown> shown = ShownGraphics(within);
        ASSERT_FALSE(shown.empty());
        const float pixelsPerUnit = float(engine::Screen::Width()) / 1080.0f;
        const Rect screen{0, 0, float(engine::Screen::Width()), float(engine::Screen::Height())};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Shown& a = shown[i];
            // Full-screen layers (bars' parents, dims) hold the rest; only what sits in them is compared.
            const bool layer = a.rect.width >= screen.width && a.rect.height >= screen.height;
            if (const auto* text = a.object->GetComponent<engine::Text>()) {
                const engine::Vec2 block = client->TextBlock(*text, a.rect.width, pixelsPerUnit);
                EXPECT_LE(block.x, a.rect.width + kSlack)
                    << PathOf(*a.object) << " \"" << text->text << "\" is cut off";
                EXPECT_LE(block.y, a.rect.height + kSlack)
                    << PathOf(*a.object) << " \"" << text->text << "\" is cut off";
                EXPECT_TRUE(a.rect.x >= -kSlack && a.rect.y >= -kSlack &&
                            a.rect.x + a.rect.width <= screen.width + kSlack &&
                            a.rect.y + a.rect.height <= screen.height + kSlack)
                    << PathOf(*a.object) << " \"" << text->text << "\" leaves the screen";
            }
            if (layer || IsOverlay(*a.object)) continue;
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Shown& b = shown[j];
                const bool otherLayer = b.rect.width >= screen.width && b.rect.height >= screen.height;
                if (otherLayer || IsOverlay(*b.object)) continue;
                if (IsUnder(*a.object, *b.object) || IsUnder(*b.object, *a.object)) continue;
                EXPECT_FALSE(Overlap(a.rect, b.rect))
                    << PathOf(*a.object) << " overlaps " << PathOf(*b.object);
            }
        }
    }

    // The farm's hints that show: on the screen, clear of the bars.
    int CheckHints(const char* moment) {
        SCOPED_TRACE(moment);
        const Rect top = *game.Find("Canvas/TopHUD").GetComponent<engine::RectTransform>()->ScreenRect();
        const Rect bottom =
            *game.Find("Canvas/BottomHUD").GetComponent<engine::RectTransform>()->ScreenRect();
        int checked = 0;
        for (const dalvony::SceneReference& ref : dalvony::MainSceneReferences()) {
            if (ref.kind != dalvony::RefKind::HintText) continue;
            GameObject& hint = game.Find(ref.path);
            if (!hint.ActiveInHierarchy()) continue;
            ++checked;
            const Rect r = *hint.GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, -kSlack) << ref.field;
            EXPECT_LE(r.x + r.width, float(engine::Screen::Width()) + kSlack) << ref.field;
            EXPECT_GE(r.y, bottom.y + bottom.height - kSlack) << ref.field << " under the bottom bar";
            EXPECT_LE(r.y + r.height, top.y + kSlack) << ref.field << " under the top bar";
        }
        return checked;
    }

    RealGame game{GameSteps{}};
};

TEST_P(LayoutTest, TheHudFitsOnTheFirstRunScreenInTheOpeningAndWithMilkingBought) {
    Render(30);
    CheckHud("first run");

    auto& panel = *game.Find("Canvas/Panels/TutorialPanel").GetComponent<dalvony::TutorialPanel>();
    panel.CloseTutorial();
    game.Farm().CreateBlackCow();
    Render(60);
    CheckHud("opening");
    CheckHints("opening");

    game.Farm().CowCreatedFromBreeding.Set(12);
    game.EndOpeningPhase();
    game.SetMoney({1, 6});
    game.Farm().UnlockMilking();
    for (engine::GameObject* button :
         {game.Farm().settingButton, game.Farm().upgradeButton, game.Farm().managerRequireButton})
        button->SetActive(true);
    dalvony::UIHandler::Instance()->ShowSecondaryButtonGroups(true);
    // Every hint of the farm at once, wherever the camera is.
    for (const dalvony::SceneReference& ref : dalvony::MainSceneReferences())
        if (ref.kind == dalvony::RefKind::HintText) game.Find(ref.path).SetActive(true);
    Render(120);
    CheckHud("milking bought");
    EXPECT_EQ(CheckHints("milking bought"), 9);
}

TEST_P(LayoutTest, TheUpgradePanelFitsOnTheFeedingPageAndOnAFactoryPageWithTheWidestAmounts) {
    game.SkipFirstRun();
    game.Farm().CowCreatedFromBreeding.Set(12);
    game.EndOpeningPhase();
    game.SetMoney({1, 12});
    using H = dalvony::CharacterHandler;
    for (void (H::*unlock)() :
         {&H::UnlockMilking, &H::UnlockMeatFactory, &H::UnlockMilkPackaging, &H::UnlockLeatherFactory,
          &H::UnlockCheeseFactory, &H::UnlockMilkShakeFactory})
        (game.Farm().*unlock)();
    auto& upgrades = *dalvony::UpgradeHandler::Instance();
    upgrades.Start();  // every top button as a start with the chain bought shows them
    Render(200);

    upgrades.currentUpgradeToopen = dalvony::UpgradeType::Feeding;
    upgrades.OnClickUpgrade(dalvony::UpgradeType::Feeding);
    Render(60);
    ASSERT_TRUE(game.Shown("Canvas/Panels/UpgradePanel/Pages/FeedingPanel"));
    CheckHud("feeding page, with its tutorial hand");

    auto& leather = game.Store().LeatherFactoryInfo;
    leather.entryEarning = {0.88888, 200};
    leather.packingCapacity = {0.88888, 150};
    leather.currentLevelUpgradeCost = {0.88888, 300};
    upgrades.OnClickTopButton_LeatherFactoryPanel();
    Render(60);
    CheckHud("leather factory page, the widest amounts");

    leather.currentLevel = dalvony::Constants::MaxLimit_LeatherFactory - 1;
    upgrades.UpdateLeatherFactoryUpgradePanel();
    Render(40);
    CheckHud("leather factory page at its last level");
}

TEST_P(LayoutTest, TheOfflineAndLevelUpPanelsFitTheirLongestTexts) {
    game.SkipFirstRun();
    game.EndOpeningPhase();
    // A year away, and a farm at the top of the number range with a billion calves.
    game.Hud().comeBackTime = engine::TimeSpan::FromHours(8784) + engine::TimeSpan::FromMinutes(59);
    game.Hud().InvokeOffline();
    Render(30);
    ASSERT_TRUE(game.Shown("Canvas/Panels/OfflinePanel"));
    CheckHud("offline panel, a year away", &game.Find("Canvas/Panels/OfflinePanel"));
    game.Find("Canvas/Panels/OfflinePanel/Card/VideoNotAvailable").SetActive(true);
    game.Find("Canvas/Panels/OfflinePanel").GetComponent<dalvony::OffLinePanel>()->OnClickCollect();
    Render(120);

    game.Farm().CowCreatedFromBreeding.Set(999'999'999);
    game.Store().BreedingInfo.earningPerSecValue = {0.88888, 200};
    auto& level = *game.Find("Canvas/TopHUD/LevelBar").GetComponent<dalvony::LevelUpScript>();
    level.SetCurrentLevel(19'999'999);
    Render(60 + 4 * 60);
    ASSERT_TRUE(game.Shown("Canvas/Panels/LevelUpClaimPanel/Card/NoThanksButton"));
    game.Find("Canvas/Panels/LevelUpClaimPanel/Card/VideoNotAvailable").SetActive(true);
    CheckHud("level-up claim, the widest amounts", &game.Find("Canvas/Panels/LevelUpClaimPanel"));
}

std::string SizeName(const ::testing::TestParamInfo<engine::WindowSize>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, LayoutTest,
                         ::testing::Values(engine::WindowSize{540, 960}, engine::WindowSize{1080, 1920}),
                         SizeName);

}  // namespace
}  // namespace dalvony_test

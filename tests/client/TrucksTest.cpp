// Trucks in the window, as a player sees them come and go: a click on the meat queue sends a truck,
// the workers load it while its crates fill the bed, a tanker stands at the milk container under its
// fill bar, and the meat truck unloads at the supermarket with its earning text. Screenshots of the three
// moments go into the build folder: trucks_1_loading.png, trucks_2_fill_bar.png, trucks_3_supermarket.png.

#include <gtest/gtest.h>

#include <filesystem>

#include "farm/TutorialPanel.h"
#include "platform/backend/sdl/Client.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/collision/Collider.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/ui/Image.h"
#include "presentation/DragCamera2D.h"
#include "tests/client/ClientFixture.h"
#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::ExportTruckType;
using dalvony::PathStage;

class TrucksTest : public WindowTest {
protected:
    static constexpr float kCloseUp = 22;

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        {
            // A farm with every station bought, the first-run panel long closed.
            TruckGame earlier(folder.Path(), {.fleetStarted = true});
            ASSERT_TRUE(earlier.Booted());
            if (engine::GameObject* panel = earlier.Scene().Find("Canvas/Panels/TutorialPanel"))
                panel->GetComponent<dalvony::TutorialPanel>()->CloseTutorial();
            earlier.OpenEveryStation();
        }
        game = std::make_unique<TruckGame>(folder.Path(), GameSteps{.fleetStarted = true});
        ASSERT_TRUE(game->Booted());
        OpenWindow(game->Engine());
    }

    // The camera centred on a farm point, as a player's drag would leave it.
    engine::FrameImage LookAt(engine::Vec3 point) {
        auto* camera = game->Scene().Find("OrtrhoCamera")->GetComponent<dalvony::DragCamera2D>();
        camera->MoveCameraForCenter(point, {}, 0.2f, false, false);
        engine::Camera::Main()->orthographicSize = kCloseUp;
        return Render(20);
    }
    // A click on a spot where the object shows in front of everything else, as SDL's mouse reports it.
    void Click(const engine::GameObject& object) {
        const engine::Bounds b = object.GetComponent<engine::BoxCollider>()->WorldBounds();
        engine::Camera& camera = *engine::Camera::Main();
        std::optional<engine::Vec3> spot;
        for (int i = 1; i < 8 && !spot; ++i)
            for (int k = 1; k < 8 && !spot; ++k) {
                const engine::Vec3 at{b.min.x + (b.max.x - b.min.x) * float(i) / 8, b.max.y,
                                      b.min.z + (b.max.z - b.min.z) * float(k) / 8};
                const engine::Vec3 screen = camera.WorldToScreenPoint(at);
                auto hit = engine::CollisionSystem::Get().Raycast(
                    camera.ScreenPointToRay({screen.x, screen.y}), 1000);
                if (hit && hit->gameObject == &object) spot = screen;
            }
        ASSERT_TRUE(spot) << object.Name() << " shows nowhere";
        ClickAt(ScreenToWindow({spot->x, spot->y}));
    }
    static int CratesShown(const dalvony::ExportTruck& truck) {
        const engine::GameObject* crates = truck.gameObject().Find(dalvony::ExportTruck::kLoadPath);
        int shown = 0;
        for (int i = 0; crates && i < crates->ChildCount(); ++i) shown += crates->Child(i).ActiveSelf();
        return shown;
    }
    bool WaitFor(const std::function<bool()>& done, float seconds) { return game->RunUntil(done, seconds); }

    TempFolder folder;
    std::unique_ptr<TruckGame> game;
};

TEST_F(TrucksTest, APlayerSeesTrucksComeLoadFillAndDeliver) {
    game->AddToQueue(ExportTruckType::MeatExport, 6);
    game->Counts().milkQuantityAt_MilkContainer = 4;
    LookAt(game->Scene().Find("Farm/Stations/MeatFactory/MeatBoxes")->transform().Position());
    Click(*game->Scene().Find("Farm/Stations/MeatFactory/MeatBoxes"));
    ASSERT_EQ(game->Records().size(), 1u) << "the click on the queue sent a truck";
    dalvony::ExportTruck& meat = *game->Trucks()[0];

    ASSERT_TRUE(WaitFor(
        [&] { return meat.thisTruckData->isLoading && meat.thisTruckData->loadedQuantity >= 2; }, 120));
    const engine::FrameImage loading = LookAt(meat.transform().Position());
    Screenshot(loading, "trucks_1_loading.png");
    EXPECT_EQ(CratesShown(meat), meat.thisTruckData->loadedQuantity) << "one crate on the bed per box aboard";

    game->Farm().OnTapMilkContainer();
    ASSERT_EQ(game->Records().size(), 2u);
    dalvony::ExportTruck& tanker = *game->Trucks()[1];
    ASSERT_TRUE(WaitFor([&] { return tanker.thisTruckData->pathStage == PathStage::Stage2; }, 120));
    game->RunSeconds(2);
    const engine::FrameImage filling = LookAt(tanker.transform().Position());
    Screenshot(filling, "trucks_2_fill_bar.png");
    const auto* fill =
        tanker.gameObject().Find(dalvony::ExportTruck::kFillImagePath)->GetComponent<engine::Image>();
    EXPECT_TRUE(fill->gameObject().ActiveInHierarchy()) << "the bar shows while the tanker fills";
    EXPECT_GT(fill->fillAmount, 0.2f);
    EXPECT_LT(fill->fillAmount, 0.8f);

    ASSERT_TRUE(WaitFor([&] { return meat.thisTruckData->pathStage == PathStage::Stage3; }, 200));
    game->Step(20);
    const engine::FrameImage delivered = LookAt(meat.transform().Position());
    Screenshot(delivered, "trucks_3_supermarket.png");
    EXPECT_EQ(CratesShown(meat), 0) << "the bed is empty once the boxes are sold";
    EXPECT_EQ(game->Counts().meatBoxCount_AtSuperMarket, 6);
}

}  // namespace
}  // namespace dalvony_test

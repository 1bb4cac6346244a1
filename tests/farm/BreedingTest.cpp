// Breeding and the opening phase it drives, the manager button and the milkers, in the real scene.

#include <gtest/gtest.h>

#include <initializer_list>

#include "farm/TutorialPanel.h"
#include "logistics/CowBoyCharacter.h"
#include "presentation/DragCamera2D.h"
#include "presentation/SoundController.h"
#include "presentation/UIHandler.h"
#include "tests/farm/FarmLedger.h"
#include "tests/support/SoundsHeard.h"
#include "tests/support/StoreSetUps.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnbuiltCalls.h"

namespace dalvony_test {
namespace {

using T = dalvony::CharacterType;

// Breeding on the real farm with its HUD, camera and sound controllers; what it asked of the classes not
// built yet and the cows' sounds are journalled.
class Breeding : public ::testing::Test {
protected:
    Breeding() {
        dalvony::CharacterHandler& h = farm.Farm();
        using S = dalvony::SoundController;
        for (engine::AudioSource* const* cow : {&S::cow0, &S::cow1, &S::cow2, &S::cow3, &S::cow4})
            heard.Watch(*cow, "moo");
        h.settingButton->SetActive(false);
        farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(20);
        // A player past the first-run panel (its own hand keeps the breeding hand away while it is up).
        farm.Scene()
            .Find("Canvas/Panels/TutorialPanel")
            ->GetComponent<dalvony::TutorialPanel>()
            ->CloseTutorial();
    }
    int Count(std::string_view call) {
        heard.Collect(calls.lines);
        return int(std::count(calls.lines.begin(), calls.lines.end(), call));
    }
    dalvony::UIHandler& Hud() { return *dalvony::UIHandler::Instance(); }
    dalvony::DragCamera2D& Camera() {
        return *farm.Farm().dragCamera2D->GetComponent<dalvony::DragCamera2D>();
    }
    // Whether any of `names` was invoked on `component` since the last look (the look cancels them).
    static bool InvokedSinceLastLook(engine::Component& component, std::initializer_list<const char*> names) {
        bool invoked = false;
        for (const char* name : names) {
            invoked = invoked || component.IsInvoking(name);
            component.CancelInvoke(name);
        }
        return invoked;
    }

    UnbuiltCalls calls;
    SoundsHeard heard;
    TempFolder folder;
    CowFarm farm{folder.Path(), {.wiring = Wiring::TheFarmAndHud}};
};

// The tenth calf ends the opening phase once: the button groups show, the camera goes back to the
// overview, the icons start their attention cycles and the breeding hand goes. While the meat factory is
// locked every calf pulls the camera to breeding: with a close-up during the opening phase, without one
// after it.
TEST_F(Breeding, TheTenthCalfEndsTheOpeningPhaseOnce) {
    dalvony::CharacterHandler& h = farm.Farm();
    dalvony::UIHandler& ui = Hud();
    for (int calf = 1; calf <= 11; ++calf) {
        SCOPED_TRACE("calf " + std::to_string(calf));
        ASSERT_NE(farm.BreedCalf(), nullptr);
        const bool tenth = calf == 10;
        EXPECT_EQ(h.IsFirstLaunch.Get(), calf >= 10 ? 1 : 0);
        EXPECT_EQ(h.settingButton->ActiveSelf(), calf >= 10);
        EXPECT_EQ(ui.topHUDSecondaryButtons->ActiveSelf(), calf >= 10);
        EXPECT_EQ(ui.bottomHudSecButttons->ActiveSelf(), calf >= 10);
        EXPECT_EQ(InvokedSinceLastLook(Camera(), {"DoReset"}), tenth);
        // An icon cycle plays now, or after its quiet time.
        EXPECT_EQ(InvokedSinceLastLook(ui, {"StopAutoClickAnimation", "PlayAutoClickAnimation"}), tenth);
        EXPECT_EQ(InvokedSinceLastLook(ui, {"StopTimeTravelAnimation", "PlayTimeTravelAnimation"}), tenth);
        EXPECT_EQ(ui.TapOnBothBabyButtonTutorial->ActiveSelf(), calf < 10);
        if (tenth) {
            // The end of the opening phase stops the focus of this calf.
            EXPECT_FALSE(h.movingToHospital.IsPlaying());
            continue;
        }
        EXPECT_TRUE(h.movingToHospital.IsPlaying());
        EXPECT_EQ(h.closeToHospital.IsPlaying(), calf < 10);
    }
    EXPECT_EQ(h.CowCreatedFromBreeding.Get(), 11);
    EXPECT_EQ(h.CowCount_WhoStartForFeeding.Get(), 11);
}

TEST_F(Breeding, TheFirstCalfStartsTheCowSoundsAndTheStore) {
    dalvony_test::StoreSetUps store(farm.Scene());
    int setUps = 0;
    for (int calf = 0; calf < 2; ++calf) {
        farm.BreedCalf();
        setUps += store.SetUpSinceLastLook();
    }
    EXPECT_EQ(setUps, 1) << "the first calf sets the store up";
    farm.RunSeconds(30);
    EXPECT_GE(Count("moo"), 1);
}

TEST_F(Breeding, NoCalfWhenFeedingIsFullOrTheMeatFactoryLetsTheCameraBe) {
    dalvony::CharacterHandler& h = farm.Farm();
    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(3);
    for (int i = 0; i < 3; ++i) ASSERT_NE(farm.BreedCalf(), nullptr);
    EXPECT_EQ(farm.BreedCalf(), nullptr);
    EXPECT_EQ(h.CowCreatedFromBreeding.Get(), 3);
    EXPECT_EQ(h.walkingCharacterData.walkingCharacterList.size(), 3u);

    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(10);
    h.IsMeatFactoryUnlock.Set(1);
    h.StopFocusOnBabyComingFromHospital();
    ASSERT_NE(farm.BreedCalf(), nullptr);
    EXPECT_FALSE(h.closeToHospital.IsPlaying());
    EXPECT_FALSE(h.movingToHospital.IsPlaying());
    EXPECT_EQ(Ledger(farm), "");
}

// A milker called for stand 4 walks from the milkers' home to milker point 4, and home again.
TEST_F(Breeding, MilkerWalksToHisStandsPointAndHome) {
    dalvony::CharacterHandler& h = farm.Farm();
    std::vector<engine::GameObject*> arrived;
    dalvony::CowBoyCharacter* milker = h.InstantiateCowBoy(nullptr, nullptr, false, 4);
    ASSERT_NE(milker, nullptr);
    milker->callBack = [&arrived](engine::GameObject& g) { arrived.push_back(&g); };
    const engine::ObjectId id = milker->gameObject().Id();
    EXPECT_LT(engine::Distance(milker->transform().Position(), h.cowBoyOfficePoint->Position()), 1e-3f);
    EXPECT_EQ(milker->target, &h.milkmenPoints->GetChild(4));
    ASSERT_TRUE(farm.RunUntil([&] { return !arrived.empty(); }, 60));
    EXPECT_LT(engine::Distance(milker->transform().Position(), h.milkmenPoints->GetChild(4).Position()),
              0.05f);
    milker->ReturnToHome();
    ASSERT_TRUE(farm.RunUntil([&] { return farm.Scene().Resolve(id) == nullptr; }, 60));
    EXPECT_EQ(h.InstantiateCowBoy(nullptr, nullptr, false, 99), nullptr);  // no such stand
}

}  // namespace
}  // namespace dalvony_test

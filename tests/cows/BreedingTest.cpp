// Breeding and the opening phase it drives, the manager button and the milkers, in the real scene.

#include <gtest/gtest.h>

#include "logistics/CowBoyCharacter.h"
#include "tests/cows/FarmLedger.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using T = dalvony::CharacterType;

// What breeding asked of the HUD and the camera, one line a call.
class Breeding : public ::testing::Test {
protected:
    Breeding() {
        dalvony::CharacterHandler& h = farm.Handler();
        // Copied into each hook, because this local ends with the constructor while the hooks are
        // called later. Each copy writes to the fixture's one list, so the order between hooks is
        // kept too.
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        h.hooks.ShowSecondaryButtonGroups = [note](bool shown) {
            note(shown ? "show groups" : "hide groups");
        };
        h.hooks.ResetCameraPositionAndFOV = [note](float) { note("reset camera"); };
        h.hooks.InitStore = [note] { note("init store"); };
        h.hooks.PlayCowSound_WithoutTap = [note](int) { note("moo"); };
        h.cowHooks.DisableHandOnBaby = [note] { note("hide hand"); };
        h.cowHooks.PlayAutoClickAnimation = [note] { note("auto-click icon"); };
        h.cowHooks.PlayTimeTravelAnimation = [note] { note("time-travel icon"); };
        h.cowHooks.MoveCameraForCenter = [note](engine::Vec3 at, std::function<void()>, float time, bool,
                                                bool) {
            // The casts drop the fractions, giving lines such as "centre 30,6 in 5". A test that
            // builds the expected line from a position must cast the same way. The callback passed
            // in is dropped without being called.
            note("centre " + std::to_string(int(at.x)) + "," + std::to_string(int(at.z)) + " in " +
                 std::to_string(int(time)));
            return engine::TweenHandle{};
        };
        h.cowHooks.DoZoomIn = [note](float, float) {
            note("zoom");
            return engine::TweenHandle{};
        };
        h.settingButton = &farm.Scene().CreateObject("SettingButton");
        // Starts hidden, so finding it active later shows that breeding turned it on.
        h.settingButton->SetActive(false);
        // Room for more than the eleven calves of the longest test; a smaller capacity would make
        // BreedCalf return null there.
        farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(20);
    }
    // Matches whole lines only, so a camera move counts only with the right place and duration.
    int Count(std::string_view call) const { return int(std::count(calls.begin(), calls.end(), call)); }

    // Declared before the farm: members are destroyed in reverse order, so the folder outlasts the
    // farm that uses it.
    TempFolder folder;
    CowFarm farm{folder.Path()};
    std::vector<std::string> calls;
};

// Breeds one calf past the tenth to show that the phase ends once. The list is cleared before each
// calf, so every count below belongs to a single calf.
TEST_F(Breeding, TheTenthCalfEndsTheOpeningPhaseOnce) {
    dalvony::CharacterHandler& h = farm.Handler();
    for (int calf = 1; calf <= 11; ++calf) {
        SCOPED_TRACE("calf " + std::to_string(calf));
        calls.clear();
        ASSERT_NE(farm.BreedCalf(), nullptr);
        const bool tenth = calf == 10;
        // The stored flag reads 0 during the opening phase and 1 from the tenth calf on.
        EXPECT_EQ(h.IsFirstLaunch.Get(), calf >= 10 ? 1 : 0);
        EXPECT_EQ(h.settingButton->ActiveSelf(), calf >= 10);
        EXPECT_EQ(Count("show groups"), tenth ? 1 : 0);
        EXPECT_EQ(Count("reset camera"), tenth ? 1 : 0);
        EXPECT_EQ(Count("auto-click icon"), tenth ? 1 : 0);
        EXPECT_EQ(Count("time-travel icon"), tenth ? 1 : 0);
        // Unlike the four one-time calls above, hiding the hand is asked again for the eleventh
        // calf.
        EXPECT_EQ(Count("hide hand"), calf >= 10 ? 1 : 0);
        // While the meat factory is locked every calf pulls the camera to breeding: with a close-up
        // during the opening phase, without one after it.
        if (calf <= 10) {
            // The tenth calf still gets the opening move and close-up, although the flag already
            // reads 1 when BreedCalf returns.
            EXPECT_EQ(Count("centre 30,6 in 5"), 1);
            EXPECT_EQ(Count("zoom"), 1);
        } else {
            const engine::Vec3 ref = h.breedingCameraRef->Position();
            EXPECT_EQ(
                Count("centre " + std::to_string(int(ref.x)) + "," + std::to_string(int(ref.z)) + " in 5"),
                1);
            EXPECT_EQ(Count("zoom"), 0);
        }
    }
    EXPECT_EQ(h.CowCreatedFromBreeding.Get(), 11);
    EXPECT_EQ(h.CowCount_WhoStartForFeeding.Get(), 11);
}

TEST_F(Breeding, TheFirstCalfStartsTheCowSoundsAndTheStore) {
    farm.BreedCalf();
    // The second calf is there to show that the store is not initialised again.
    farm.BreedCalf();
    EXPECT_EQ(Count("init store"), 1);
    farm.RunSeconds(30);
    // Only a lower bound, so the test does not depend on how often the cows sound.
    EXPECT_GE(Count("moo"), 1);
}

TEST_F(Breeding, NoCalfWhenFeedingIsFullOrTheMeatFactoryLetsTheCameraBe) {
    dalvony::CharacterHandler& h = farm.Handler();
    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(3);
    for (int i = 0; i < 3; ++i) ASSERT_NE(farm.BreedCalf(), nullptr);
    // A refused calf must leave no trace: the counter and the walking list below both stay at
    // three.
    EXPECT_EQ(farm.BreedCalf(), nullptr);
    EXPECT_EQ(h.CowCreatedFromBreeding.Get(), 3);
    EXPECT_EQ(h.walkingCharacterData.walkingCharacterList.size(), 3u);

    // Raised so that the next calf is really bred; otherwise the quiet camera would prove nothing.
    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(10);
    h.IsMeatFactoryUnlock.Set(1);
    calls.clear();
    ASSERT_NE(farm.BreedCalf(), nullptr);
    EXPECT_EQ(Count("zoom"), 0);
    // Looks at the start of each line, so a move to any place at all fails the test.
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.starts_with("centre"); }));
    EXPECT_EQ(Ledger(farm), "");
}

// A milker called for stand 4 walks from the milkers' home to milker point 4, and home again.
TEST_F(Breeding, MilkerWalksToHisStandsPointAndHome) {
    dalvony::CharacterHandler& h = farm.Handler();
    std::vector<engine::GameObject*> arrived;
    dalvony::CowBoyCharacter* milker = h.InstantiateCowBoy(nullptr, nullptr, false, 4);
    ASSERT_NE(milker, nullptr);
    milker->callBack = [&arrived](engine::GameObject& g) { arrived.push_back(&g); };
    // Taken while the milker exists. He is removed on reaching home, so the id is what can still
    // be asked about then, and the pointer must not be used after that wait.
    const engine::ObjectId id = milker->gameObject().Id();
    EXPECT_LT(engine::Distance(milker->transform().Position(), h.cowBoyOfficePoint->Position()), 1e-3f);
    EXPECT_EQ(milker->target, &h.milkmenPoints->GetChild(4));
    // The callback fills the list on arrival; sixty seconds is the limit for the walk, not its
    // expected length.
    ASSERT_TRUE(farm.RunUntil([&] { return !arrived.empty(); }, 60));
    EXPECT_LT(engine::Distance(milker->transform().Position(), h.milkmenPoints->GetChild(4).Position()),
              0.05f);
    milker->ReturnToHome();
    ASSERT_TRUE(farm.RunUntil([&] { return farm.Scene().Resolve(id) == nullptr; }, 60));
    EXPECT_EQ(h.InstantiateCowBoy(nullptr, nullptr, false, 99), nullptr);  // no such stand
}

}  // namespace
}  // namespace dalvony_test

// The hints: one kind visible at a time (the leather factory's apart), the HUD hands, and the ends of
// hints.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::TutorialType;

// Every hint object, by the kind that owns it.
const std::multimap<TutorialType, std::string> kHintObjects = {
    {TutorialType::TapOnBreeding, "Farm/Hints/breedingUpgradeTutorialText"},
    {TutorialType::TapOnFeeding, "Farm/Hints/feedingUpgradeTutorialText"},
    {TutorialType::TapOnMilking, "Farm/Hints/milkingUpgradeTutorialText"},
    {TutorialType::TapOnMilking, "Farm/Hints/milkingUnlockTutoText"},
    {TutorialType::TapOnMilking, "Farm/Hints/milkingUnlockTuto"},
    {TutorialType::TapOnMeatFactory, "Farm/Hints/meatFactoryUpgradeTutorialText"},
    {TutorialType::TapOnMeatFactory, "Farm/Hints/meatFactoryUnlockTutorialText"},
    {TutorialType::TapOnMeatFactory, "Farm/Hints/meatFactoryUnlockTuto"},
    {TutorialType::TapOnMilkPackaging, "Farm/Hints/milkPackagingUnlockTutorialText"},
    {TutorialType::TapOnMilkPackaging, "Farm/Hints/milkPackagingUnlockTuto"},
    {TutorialType::TapOnLeatherFactory, "Farm/Hints/letherFactoryUpgradeTutorialText"},
    {TutorialType::TapOnLeatherFactory, "Farm/Hints/leatherFactoryUnlockTutorialText"},
    {TutorialType::TapOnLeatherFactory, "Farm/Hints/letherFactoryUnlockTuto"},
    {TutorialType::NotEnoughMoney, "Canvas/Hints/NotEnoughMoney"},
    {TutorialType::VideoNotAvailable, "Canvas/Hints/VideoNotAvailable"},
    {TutorialType::ZoomInZoomOut, "Canvas/Tutorial/zoomInZoomOutTutorial"},
};
constexpr std::string_view kBreedingHand = "Canvas/Tutorial/TapOnBothBabyButtonTutorial";
constexpr std::string_view kUpgradeHand = "Canvas/Tutorial/upgradeButtonTutoHand";

// Starts every test past the first-run panel and the opening phase, so that neither interferes
// with the hints. Each test has its own folder and game, and no hint or counter carries over from
// another test.
class HintTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a game that did
    // not boot.
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    // Reads each object's own active flag, whatever its parents' state. Returning a set makes the
    // result comparable with ObjectsOf regardless of the order of the table.
    std::set<std::string> Visible() {
        std::set<std::string> shown;
        for (const auto& [type, path] : kHintObjects)
            if (game.Find(path).ActiveSelf()) shown.insert(path);
        return shown;
    }
    // A kind can own several objects, as milking owns three, so the whole equal range is
    // collected. The set also merges a kind that is named twice.
    std::set<std::string> ObjectsOf(std::initializer_list<TutorialType> types) {
        std::set<std::string> objects;
        for (TutorialType type : types)
            for (auto [it, end] = kHintObjects.equal_range(type); it != end; ++it) objects.insert(it->second);
        return objects;
    }

    // The folder is declared before the game because the game is built from its path. Members are
    // destroyed in reverse order, so the game also goes before the folder does.
    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(HintTest, DisableAllTutorialLeavesOnlyTheRequestedKindAndTheLeatherFactorysHints) {
    // The loop casts 0 up to ZoomInZoomOut, so its coverage depends on the enum's numbering. A
    // kind placed after ZoomInZoomOut would not be tried.
    for (int t = 0; t <= int(TutorialType::ZoomInZoomOut); ++t) {
        const auto type = TutorialType(t);
        SCOPED_TRACE(t);
        // Everything is switched on again for each pass, since the previous call has switched most
        // of it off. An object that was already hidden would prove nothing.
        for (const auto& [owner, path] : kHintObjects) game.Find(path).SetActive(true);
        game.Find(kBreedingHand).SetActive(true);
        game.Find(kUpgradeHand).SetActive(true);
        game.Farm().DisableAllTutorial(type);
        // For TapOnMilking this expects six objects, three of milking and three of the leather
        // factory. For TapOnLeatherFactory the two kinds coincide and three remain.
        EXPECT_EQ(Visible(), ObjectsOf({type, TutorialType::TapOnLeatherFactory}));
        EXPECT_FALSE(game.Find(kBreedingHand).ActiveSelf());
        EXPECT_FALSE(game.Find(kUpgradeHand).ActiveSelf());
    }
}

TEST_F(HintTest, ALaterHintReplacesAnEarlierOneButNotTheLeatherFactorys) {
    // The leather factory's hint comes first on purpose: it has to outlast both of the hints that
    // follow it.
    game.Farm().PlayLeatherFactoryUnlockTutorial();
    game.Farm().PlayMilkingUpgradeTutorial();
    EXPECT_TRUE(game.Shown(kUpgradeHand));
    EXPECT_EQ(dalvony::UpgradeHandler::Instance()->currentUpgradeToopen, dalvony::UpgradeType::Milking);
    game.Farm().PlayMeatFactoryUnlockTutorial();
    // Only the two objects of the leather factory's unlock hint are expected. Its upgrade text
    // belongs to the same kind but was never shown here, and surviving does not mean being
    // switched on.
    EXPECT_EQ(Visible(),
              (std::set<std::string>{
                  "Farm/Hints/meatFactoryUnlockTutorialText", "Farm/Hints/meatFactoryUnlockTuto",
                  "Farm/Hints/leatherFactoryUnlockTutorialText", "Farm/Hints/letherFactoryUnlockTuto"}));
    EXPECT_FALSE(game.Shown(kUpgradeHand));
}

TEST_F(HintTest, AnUpgradeHintPointsTheCameraAtItsStation) {
    // Only a sideways change counts, in x or z. The test asks whether the camera moved, not
    // exactly where it stopped.
    const engine::Vec3 before = game.Find("OrtrhoCamera").transform().Position();
    game.Farm().PlayFeedingUpgradeTutorial();
    game.RunSeconds(2.2f);
    const engine::Vec3 after = game.Find("OrtrhoCamera").transform().Position();
    EXPECT_TRUE(after.x != before.x || after.z != before.z);
    EXPECT_TRUE(game.Shown("Farm/Hints/feedingUpgradeTutorialText"));
}

TEST_F(HintTest, WhileTheUpgradeScreenIsOpenAHintShowsItsTextButNoHand) {
    // The flag is set directly, without opening the panel, so it alone accounts for the missing
    // hands.
    game.Hud().isUpgradePanelOpen = true;
    game.Farm().PlayMilkingUpgradeTutorial();
    EXPECT_TRUE(game.Shown("Farm/Hints/milkingUpgradeTutorialText"));
    EXPECT_FALSE(game.Shown(kUpgradeHand));
    game.Hud().EnableHandOnBaby();
    EXPECT_FALSE(game.Shown(kBreedingHand));
}

TEST_F(HintTest, TheNotEnoughMoneyTextSurvivesTheBreedingHand) {
    // With no money the unlock attempt raises the text instead. The ASSERT then confirms that the
    // text is up before its survival is tested.
    game.SetMoney(dalvony::IdleCurrency(0));
    game.Farm().UnlockMilking();
    ASSERT_TRUE(game.Shown("Canvas/Hints/NotEnoughMoney"));
    game.Hud().EnableHandOnBaby();
    EXPECT_TRUE(game.Shown(kBreedingHand));
    EXPECT_TRUE(game.Shown("Canvas/Hints/NotEnoughMoney"));
    // The upgrade hand keeps the breeding hand away.
    game.Hud().EnableHandOnUpgradeButton(dalvony::UpgradeType::Feeding);
    // Both directions are checked: the upgrade hand removes a breeding hand that is already up,
    // and the request below is refused while the upgrade hand stands.
    EXPECT_FALSE(game.Shown(kBreedingHand));
    game.Hud().EnableHandOnBaby();
    EXPECT_FALSE(game.Shown(kBreedingHand));
}

TEST_F(HintTest, TheBreedingHintEndsForGoodOnceItsTabWasOpened) {
    game.Farm().PlayHospitalTutorial();
    EXPECT_TRUE(game.Shown("Farm/Hints/breedingUpgradeTutorialText"));
    game.Farm().StopHospitalTutorial();
    EXPECT_FALSE(game.Shown("Farm/Hints/breedingUpgradeTutorialText"));
    // Stopping the hint stores a 1 under this key, and the next request to play it then shows
    // nothing.
    EXPECT_EQ(game.Engine().Prefs().GetInt("hospital_taptutorial"), 1);
    game.Farm().PlayHospitalTutorial();
    EXPECT_FALSE(game.Shown("Farm/Hints/breedingUpgradeTutorialText"));

    // The feeding hint is the one that StopKinderHomeTutorial ends, and it has a preference key of
    // its own, separate from the breeding hint's.
    game.Farm().PlayFeedingUpgradeTutorial();
    game.Farm().StopKinderHomeTutorial();
    EXPECT_FALSE(game.Shown("Farm/Hints/feedingUpgradeTutorialText"));
    EXPECT_EQ(game.Engine().Prefs().GetInt("kinderhome_taptutorial"), 1);
}

TEST_F(HintTest, ThePinchHintClearsTheOthers) {
    game.Farm().PlayMilkingUnlockTutorial();
    game.Hud().EnableZoomInZoomOutTutorial();
    // The leather factory's objects are absent because no test step showed them, not because the
    // pinch hint is known to clear them.
    EXPECT_EQ(Visible(), ObjectsOf({TutorialType::ZoomInZoomOut}));
}

// A hint's hand lies over the button it points at: the button beneath still takes the tap.
TEST_F(HintTest, TheUpgradeButtonTakesATapUnderItsHand) {
    game.Farm().CowCreatedFromBreeding.Set(10);  // past the calves the upgrade sheet waits for
    game.Farm().upgradeButton->SetActive(true);
    game.Hud().EnableHandOnUpgradeButton(dalvony::UpgradeType::Feeding);
    // Without the hand in place, a tap that reaches the button would say nothing about the hand
    // letting it through.
    ASSERT_TRUE(game.Shown(kUpgradeHand));
    // The tap is aimed at a screen point instead of calling the button's handler, so whatever lies
    // on top gets its chance to take it.
    game.Tap(game.ScreenPointOfUi("Canvas/BottomHUD/UpgradeButton"));
    game.RunSeconds(0.5f);
    EXPECT_TRUE(game.Hud().isUpgradePanelOpen);
    EXPECT_FALSE(game.Shown(kUpgradeHand));
}

}  // namespace
}  // namespace dalvony_test

// Taps on the farm: a tap is a press and release without any movement, away from the interface, after
// the opening phase; it acts by the tapped object's tag.

#include <gtest/gtest.h>

#include <functional>

#include "farm/Character_Navmesh.h"
#include "platform/collision/Collider.h"
#include "platform/ui/RectTransform.h"
#include "presentation/WorldTaps.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Checks what a tap on the farm does, at two levels. The first tests press real screen points
// through Tap(), which covers the way from finger to object: movement, buttons in front, the
// opening phase. The later ones hand an object straight to ActOnWorldTap() and look only at what
// its tag brings about. The fixture's game is past the opening, and a test that needs an earlier
// state sets it itself. A point from MilkingLock() holds only as long as the camera stays where
// that call left it.
class WorldTapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    // Where the milking lock shows on screen, the camera centred on it.
    engine::Vec2 MilkingLock() {
        // The middle of the collider's bounds is used, not the object's own position, because the
        // collider is what the tap's ray has to meet. Bounds from 2 to 6 on an axis give 4.
        engine::GameObject& lock = game.Find("Farm/Stations/Milking/Lock");
        const engine::Bounds b = lock.GetComponent<engine::BoxCollider>()->WorldBounds();
        const engine::Vec3 centre = (b.min + b.max) * 0.5f;
        game.CameraController().MoveCameraForCenter(centre, {}, 0.05f, false, false);
        // Ten steps let the camera arrive; a screen point worked out during the move would be off
        // by the time it is tapped.
        game.Step(10);
        return game.ScreenPointOf(centre);
    }
    // A tagged box on the camera's ray through a screen point.
    engine::GameObject& BoxBehind(engine::Vec2 screenPoint, std::string tag) {
        // The box is centred on the ray, 20 units along it, and is 2 units wide, so a tap at this
        // screen point would meet it if nothing stood in front.
        const engine::Ray ray = game.Camera().ScreenPointToRay(screenPoint);
        engine::GameObject& box = game.Scene().CreateObject("TestBox", nullptr);
        box.transform().SetPosition(ray.GetPoint(20));
        box.AddComponent<engine::BoxCollider>(engine::Vec3{2, 2, 2});
        box.SetTag(std::move(tag));
        return box;
    }
    bool MilkingBought() { return game.Farm().IsMilkingUnlock.Get() == 1; }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(WorldTapTest, ATapOnALockBuysTheStation) {
    const engine::Vec2 lock = MilkingLock();
    game.Hud().isUpgradePanelOpen = true;  // a touch of the farm closes the upgrade sheet
    game.Tap(lock);
    EXPECT_TRUE(MilkingBought());
    EXPECT_FALSE(game.Hud().isUpgradePanelOpen);
}

TEST_F(WorldTapTest, ATapOnTheFarmLeavesAMarkWhereItLandedThatFades) {
    // The shift moves the finger off the lock's centre, so the mark has to follow the finger and
    // not the object.
    const engine::Vec2 at = MilkingLock() + engine::Vec2{-150, 80};
    game.Tap(at);
    engine::GameObject& marks = game.Find("Canvas/Parent");
    ASSERT_EQ(marks.ChildCount(), 1);
    const engine::Rect shown = *marks.Child(0).GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(shown.Center().x, at.x, 2);
    EXPECT_NEAR(shown.Center().y, at.y, 2);
    // The mark is removed from its parent once it has faded, so marks do not pile up.
    game.RunSeconds(0.5f);
    EXPECT_EQ(marks.ChildCount(), 0);
}

TEST_F(WorldTapTest, AFingerThatMovesOnePixelIsADrag) {
    // The second argument is the finger's movement between press and release. One pixel sideways
    // is enough to lose the purchase, so there is no tolerance to rely on.
    game.Tap(MilkingLock(), {1, 0});
    EXPECT_FALSE(MilkingBought());
}

TEST_F(WorldTapTest, NothingActsDuringTheOpeningPhase) {
    const engine::Vec2 lock = MilkingLock();
    // Set only after the lock's place is known, as MilkingLock() moves the camera and the
    // comparison below starts from there.
    game.Farm().IsFirstLaunch.Set(0);
    const engine::Vec3 before = game.Find("OrtrhoCamera").transform().Position();
    game.Tap(lock);
    // The first touch would have bought the station and this one would have dragged the camera;
    // the drag is level, so x alone tells whether it moved.
    game.Tap(lock, {-200, 0});
    EXPECT_FALSE(MilkingBought());
    EXPECT_EQ(game.Find("OrtrhoCamera").transform().Position().x, before.x);
}

TEST_F(WorldTapTest, ATapOnAHudButtonNeverReachesTheFarmBehindIt) {
    game.Farm().CowCreatedFromBreeding.Set(12);
    const engine::Vec2 button = game.ScreenPointOfUi("Canvas/BottomHUD/BreedButtons/BlackCowButton");
    // This tag buys the milking station when tapped, so a tap that slipped through the button
    // would leave a trace.
    BoxBehind(button, "SchoolLock");
    // An open sheet is the second trace, since a touch of the farm would close it.
    game.Hud().isUpgradePanelOpen = true;
    game.Tap(button);
    EXPECT_EQ(game.Farm().CowCreatedFromBreeding.Get(), 13);  // the button had the tap
    EXPECT_FALSE(MilkingBought());
    EXPECT_TRUE(game.Hud().isUpgradePanelOpen) << "the upgrade sheet stays";
    // The third trace: with more than ten calves, a release on the farm would have set the
    // camera's return going.
    EXPECT_FALSE(game.CameraController().IsInvoking("DoReset"));
}

TEST_F(WorldTapTest, TheCameraGlidesBackAfterAReleaseOnlyOnceTenCalvesAreBred) {
    const engine::Vec2 somewhere = MilkingLock() + engine::Vec2{0, 200};
    // Nine and ten are the two sides of the limit: the same drag sets off no return with nine
    // calves and does with ten.
    game.Farm().CowCreatedFromBreeding.Set(9);
    game.Tap(somewhere, {30, 0});
    EXPECT_FALSE(game.CameraController().IsInvoking("DoReset"));

    game.Farm().CowCreatedFromBreeding.Set(10);
    game.Tap(somewhere, {30, 0});
    ASSERT_TRUE(game.CameraController().IsInvoking("DoReset"));
    // After 8.2 seconds the return must be complete, in zoom as well as in position.
    game.RunSeconds(3 + 5 + 0.2f);
    EXPECT_FLOAT_EQ(game.Camera().orthographicSize, game.Farm().defaultFOV);
    EXPECT_FLOAT_EQ(game.Find("OrtrhoCamera").transform().Position().z,
                    game.CameraController().min_yLimit_AtMinZoom);
}

// What each tag does, seen from outside: a call journalled, a flag set, a hint shown.
struct TagCase {
    const char* tag;
    // Whether the tap also gives the click and the haptic; the rows for locks and upgrade pages
    // have neither.
    bool feedback;
    std::function<bool(RealGame&)> acted;
    // Empty by default, which tests as false, so rows without a preparation skip the call.
    std::function<void(RealGame&)> before = {};  // the farm state the tap needs, set just before it
};

// The tap told the upgrade panel which page to open (on a farm too young for the panel, which then
// stays shut and silent).
bool PageAsked(RealGame&, int type) {
    // The page numbers differ from row to row, so the page left by the row before cannot pass for
    // this one.
    return dalvony::UpgradeHandler::Instance()->currentUpgradeToopen == dalvony::UpgradeType(type);
}
void TooYoungForThePanel(RealGame& game) {
    game.Farm().CowCreatedFromBreeding.Set(0);
}

// All rows share one farm and run in order, and later ones build on earlier ones. "SchoolLock"
// buys milking, which lets the feeding cow walk on, while the meat factory stays locked and so
// gives the hint for the milking cow. Moving a row can change what its tap finds.
TEST_F(WorldTapTest, EveryTagOfTheTableActs) {
    using T = dalvony::ExportTruckType;
    // Two waiting cows stand in for the wait areas; the milk container has milk for a factory once milk
    // packaging is bought (after its lock's own tap).
    const auto waiting = [this](const char* name, engine::GameObject* area, dalvony::CharacterType type) {
        // The cow is made a child of the queue's parent and given a record of the matching type,
        // the two things that mark it as waiting there. The object is returned so that a test can
        // see where it goes.
        auto& cow = game.Scene().CreateObject(name, area).AddComponent<dalvony::Character_Navmesh>();
        auto record = std::make_shared<dalvony::CharacterPathData>();
        record->characterType = type;
        cow.TakeRecord(record);
        return &cow.gameObject();
    };
    // Only this cow is kept, since its row checks that it has moved to another parent; the milking
    // cow's row looks for a hint.
    engine::GameObject* feedingCow = waiting("FeedingCow", game.Farm().feedingQueue_characterParent,
                                             dalvony::CharacterType::CowAtFeeding_InQueue);
    waiting("MilkingCow", game.Farm().milkingQueue_characterParent,
            dalvony::CharacterType::CowAtMilking_InQueue);
    // The queue counters are separate from the objects, so they are set to match the one cow made
    // for each.
    game.Farm().CowInFeeding_Queue.Set(1);
    game.Farm().CowInMilking_Queue.Set(1);
    // The same five come back in the row for "MilkContainer", which expects a truck carrying 5.
    game.Farm().countData.milkQuantityAt_MilkContainer = 5;
    // A box in every queue, so that a tap on it orders its truck; skins, and room for them at the
    // leather factory.
    dalvony::CountData& counts = game.Farm().countData;
    // Pointers to the counters let one loop fill all six queues. The single skin is what the
    // "LeatherFactoryQueue" neighbour "MeatFactorySkinQueue" must send off as a load of 1.
    for (std::int32_t* queue : {&counts.meatBoxIn_MeatFactoryQueue, &counts.milkBoxIn_PackagingQueue,
                                &counts.leatherBoxIn_LeatherFactoryQueue, &counts.cheeseBoxIn_Queue,
                                &counts.milkShakeBoxIn_Queue, &counts.skinIn_MeatFactoryQueue})
        *queue = 1;
    game.Store().LeatherFactoryInfo.packingCapacity = dalvony::IdleCurrency(5);
    const std::vector<TagCase> cases = {
        {"SchoolLock", false, [](RealGame& g) { return g.Farm().IsMilkingUnlock.Get() == 1; }},
        {"MeatFactorylock", false, [](RealGame& g) { return g.Shown("Canvas/Hints/NotEnoughMoney"); }},
        {"MilkPackaginglock", false, [](RealGame& g) { return g.Shown("Farm/Hints/meatFactoryUnlockTuto"); }},
        {"LeatherFactoryLock", false, [](RealGame& g) { return g.Shown("Canvas/Hints/NotEnoughMoney"); }},
        {"CheeseFactoryLock", false, [](RealGame& g) { return g.Shown("Canvas/Hints/NotEnoughMoney"); }},
        {"MilkShakeFactoryLock", false, [](RealGame& g) { return g.Shown("Canvas/Hints/NotEnoughMoney"); }},
        // Milking is bought by now: the feeding cow walks on; the meat factory is not: the milking cow
        // stays and its hint shows.
        {"FeedingWaitAreaManager", true,
         [feedingCow](RealGame& g) { return feedingCow->Parent() == g.Farm().characterParent; }},
        {"MilkingWaitAreaManager", true,
         [](RealGame& g) { return g.Shown("Farm/Hints/meatFactoryUnlockTuto"); }},
        {"MilkContainer", true, [](RealGame& g) { return g.HasTruck(T::MilkContainer_To_MilkPackaging, 5); },
         [](RealGame& g) { g.Farm().IsMilkPackagingUnlock.Set(1); }},
        {"MeatFactoryQueue", true, [](RealGame& g) { return g.HasTruck(T::MeatExport); }},
        {"MeatFactorySkinQueue", true, [](RealGame& g) { return g.HasTruck(T::LeatherImport, 1); }},
        {"MilkPackagingQueue", true, [](RealGame& g) { return g.HasTruck(T::MilkPackaging_To_SuperMarket); }},
        {"LeatherFactoryQueue", true, [](RealGame& g) { return g.HasTruck(T::LeatherBoxExport); }},
        {"CheeseFactoryQueue", true, [](RealGame& g) { return g.HasTruck(T::CheeseFactory_To_SuperMarket); }},
        {"MilkShakeFactoryQueue", true,
         [](RealGame& g) { return g.HasTruck(T::MilkShakeFactory_To_SuperMarket); }},
        {"OnClickBreeding", false, [](RealGame& g) { return PageAsked(g, 0); }, TooYoungForThePanel},
        {"OnClickFeeding", false, [](RealGame& g) { return PageAsked(g, 1); }, TooYoungForThePanel},
        {"OnClickMilking", false, [](RealGame& g) { return PageAsked(g, 2); }, TooYoungForThePanel},
        {"OnClickMeatFactory", false, [](RealGame& g) { return PageAsked(g, 3); }, TooYoungForThePanel},
        {"OnClickMilkPackaging", false, [](RealGame& g) { return PageAsked(g, 4); }, TooYoungForThePanel},
        {"OnClickMilkContainer", false, [](RealGame& g) { return PageAsked(g, 5); }, TooYoungForThePanel},
        {"OnClickLeatherFactory", false, [](RealGame& g) { return PageAsked(g, 6); }, TooYoungForThePanel},
        {"OnClickCheeseFactory", false, [](RealGame& g) { return PageAsked(g, 7); }, TooYoungForThePanel},
        {"OnClickMilkShakefactory", false, [](RealGame& g) { return PageAsked(g, 8); }, TooYoungForThePanel},
    };
    // One object serves all rows and only its tag changes, so nothing but the tag can make the
    // difference.
    engine::GameObject& tapped = game.Scene().CreateObject("Tapped", nullptr);
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // The journal is emptied for each row, or the click and haptic of an earlier tap would
        // count for this one.
        game.Calls().clear();
        // Several rows wait for the same hint, so the hints are put away first; one left from the
        // row before would let the next pass without acting.
        game.Farm().DisableAllTutorial(dalvony::TutorialType::VideoNotAvailable);
        // Comes after the clearing and right before the tap, so the state it sets is the one the
        // tap meets.
        if (c.before) c.before(game);
        tapped.SetTag(c.tag);
        dalvony::ActOnWorldTap(tapped);
        EXPECT_TRUE(c.acted(game));
        // Both calls must be in the journal for a row with feedback.
        EXPECT_EQ(game.Called("tap") && game.Called("haptic 2"), c.feedback);
    }
    // Ties the test to the table: a tag added there fails here until it gets a row. The 24 rows
    // and "Player" make 25.
    EXPECT_EQ(dalvony::WorldTapActions().size(), cases.size() + 1);  // and "Player", below
}

class ClickCounter : public engine::Behaviour<ClickCounter> {
public:
    // Registers the method under its name, so that it can be called by that name without the
    // caller knowing the class.
    static void DeclareOperations(engine::OperationTable& ops) {
        ops.Add<&ClickCounter::OnClickCharacter>("OnClickCharacter");
    }
    void OnClickCharacter() { ++clicks; }
    int clicks = 0;
};

TEST_F(WorldTapTest, ATappedCowHearsItAndOtherTagsDoNothing) {
    engine::GameObject& cow = game.Scene().CreateObject("Cow", nullptr);
    auto& counter = cow.AddComponent<ClickCounter>();
    // The tag sits on the child and the counter on its parent, so the tap has to be passed upwards
    // to be heard.
    engine::GameObject& body = game.Scene().CreateObject("Body", &cow);
    body.SetTag("Player");
    dalvony::ActOnWorldTap(body);
    EXPECT_EQ(counter.clicks, 1);

    game.Calls().clear();
    // "schoollock" differs from a working tag only in its capitals, which shows that tags are
    // compared exactly.
    for (const char* other : {"Untagged", "schoollock", "MainCamera"}) {
        body.SetTag(other);
        dalvony::ActOnWorldTap(body);
    }
    // The count still stands at the one click from before, so the cow hears nothing once its body
    // has lost the "Player" tag.
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(game.Calls().empty());
    EXPECT_FALSE(game.Farm().IsMilkingUnlock.Get());
}

}  // namespace
}  // namespace dalvony_test

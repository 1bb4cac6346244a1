// A long randomised run of the whole cow chain: breeding, both wait-area managers, trucks taking
// boxes and restarts at random moments. At every frame the counters must equal what the agents say.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Random.h"
#include "tests/farm/FarmLedger.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using T = dalvony::CharacterType;

const GameSteps kFarm{
    .seed = 11, .wiring = Wiring::TheFarm, .feedingTime = 6, .milkingTime = 8, .meatTime = 6};
constexpr float kGameMinutes = 10;
constexpr int kFramesPerAction = 30;

// A truck's loader takes the first box of a queue.
bool TakeBox(engine::GameObject* queue) {
    if (!queue || queue->ChildCount() == 0) return false;
    auto* box = queue->Child(0).GetComponent<dalvony::Character_AfterMeatFActory>();
    if (!box || box->gameObject().IsPendingDestroy()) return false;
    box->SendToSuperMarket();
    return true;
}

TEST(FarmLedger, CountersEqualTheAgentsAtEveryFrameOfALongRandomRun) {
    TempFolder folder;
    engine::Random player(2024);
    Shipped shipped;
    std::string broken;
    int frames = 0, restarts = 0, bred = 0;
    auto farm = std::make_unique<CowFarm>(folder.Path(), kFarm);
    farm->OpenTheFarm();
    auto watch = [&] {
        farm->everyFrame = [&] {
            ++frames;
            if (broken.empty()) {
                broken = Ledger(*farm, shipped);
                if (!broken.empty()) broken += " (frame " + std::to_string(frames) + ")";
            }
        };
    };
    watch();
    const int totalFrames = int(kGameMinutes * 60 * 60);
    while (frames < totalFrames && broken.empty()) {
        farm->Step(kFramesPerAction);
        dalvony::CharacterHandler& h = farm->Farm();
        const int roll = player.Range(0, 100);
        if (roll < 30) {
            const int before = h.CowCreatedFromBreeding.Get();
            h.CreateBlackCow();
            bred += h.CowCreatedFromBreeding.Get() - before;
        } else if (roll < 50) {
            h.SendAllCowToMilking();
        } else if (roll < 70) {
            h.SendAllCowToMeatFactory();
        } else if (roll < 80) {
            if (TakeBox(h.meatQueue_objectParent)) ++shipped.meatBoxes;
        } else if (roll < 90) {
            TakeBox(h.skinQueue_objectParent);
        } else if (roll < 91) {
            farm.reset();  // quit: the save points run
            farm = std::make_unique<CowFarm>(folder.Path(), kFarm);
            ++restarts;
            watch();
        }
    }
    EXPECT_EQ(broken, "");
    EXPECT_GE(restarts, 3);
    EXPECT_GT(bred, 20);
    EXPECT_GT(shipped.meatBoxes, 5);
    EXPECT_EQ(farm->Farm().CowCreatedFromBreeding.Get(), bred);
}

}  // namespace
}  // namespace dalvony_test

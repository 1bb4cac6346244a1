// The ambient figures follow the cow counts: the feeding area's up and down, a step every 5 s, at most
// five; the milking area's only up; the milking-point figure fetches a milker to a stand no cow holds
// and never takes a stand from the cows' pool.

#include <gtest/gtest.h>

#include <cmath>

#include "logistics/CowBoyCharacter.h"
#include "logistics/MilkingPointCharacter.h"
#include "logistics/MovingCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/logistics/LivingFarmGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

using dalvony_test::LivingFarmGame;
using dalvony_test::TempFolder;

int FiguresOf(LivingFarmGame& game, CharacterType area) {
    int count = 0;
    for (MovingCharacter* figure : game.Live<MovingCharacter>())
        if (figure->thischaracterType == area) ++count;
    return count;
}

TEST(AmbientFiguresTest, FeedingFiguresFollowTheCowsInFeedingUpAndDown) {
    TempFolder folder;
    LivingFarmGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    auto& area = *FeedingAreaRandomMovment::Instance();
    struct Case {
        int cows;
        float seconds;  // long enough for a step every 5 s and the walks home
        int figures;
    };
    const Case cases[] = {{3, 16, 3}, {10, 12, 5}, {1, 60, 1}, {0, 30, 0}};
    for (const Case& c : cases) {
        game.Farm().CowInFeeding.Set(c.cows);
        // One step at a time: never more than one figure more than 5 s before.
        const int before = area.totalCows;
        game.RunSeconds(4.9f);
        EXPECT_LE(area.totalCows, before + 1) << c.cows << " cows";
        game.RunSeconds(c.seconds);
        EXPECT_EQ(area.totalCows, c.figures) << c.cows << " cows";
        EXPECT_EQ(FiguresOf(game, CharacterType::CowAtFeeding), c.figures) << c.cows << " cows";
    }
}

TEST(AmbientFiguresTest, ACowReachingFeedingBringsAFigureWhereItStands) {
    TempFolder folder;
    LivingFarmGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    game.RunSeconds(1);  // the loop's first step has found no cow
    game.Farm().CowInFeeding.Set(1);
    const engine::Vec3 at{19, 0, -11.5f};
    FeedingAreaRandomMovment::Instance()->Init(at, true);
    game.Step();
    ASSERT_EQ(FiguresOf(game, CharacterType::CowAtFeeding), 1);
    const engine::Vec3 placed = game.Live<MovingCharacter>().front()->transform().Position();
    EXPECT_LT(std::hypot(placed.x - at.x, placed.z - at.z), 0.2f);
}

TEST(AmbientFiguresTest, MilkingFiguresComeWithCowsInMilkingAndStay) {
    TempFolder folder;
    LivingFarmGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    game.RunSeconds(30);
    EXPECT_EQ(FiguresOf(game, CharacterType::CowAtMilking), 0);
    game.Farm().CowInMilking.Set(8);
    game.RunSeconds(30);
    EXPECT_EQ(FiguresOf(game, CharacterType::CowAtMilking), 5);
    game.Farm().CowInMilking.Set(0);
    game.RunSeconds(30);
    EXPECT_EQ(FiguresOf(game, CharacterType::CowAtMilking), 5);
    // They wander inside the milking area.
    for (MovingCharacter* figure : game.Live<MovingCharacter>()) {
        if (figure->thischaracterType == CharacterType::CowAtMilking) {
            EXPECT_NEAR(figure->transform().Position().x, 0, 6);
        }
    }
}

TEST(AmbientFiguresTest, MilkingPointFigureFetchesAMilkerWithoutTakingAStand) {
    TempFolder folder;
    LivingFarmGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    CharacterHandler& farm = game.Farm();
    // One cow holds stand 2; the figure may only go to the others.
    farm.CowInMilking.Set(1);
    farm.UpdateMilkingStandList(2);
    const std::vector<int> freeStands = farm.unusedMilkingStand;
    const std::vector<int> heldStands = farm.usedMilkingStand;
    bool milkerCame = false, barRan = false;
    const bool cameAndWent = game.RunUntil(
        [&] {
            EXPECT_EQ(farm.unusedMilkingStand, freeStands);
            EXPECT_EQ(farm.usedMilkingStand, heldStands);
            auto figures = game.Live<MilkingPointCharacter>();
            for (MilkingPointCharacter* figure : figures) {
                EXPECT_NE(figure->ind, 2);
                if (figure->milkMen) milkerCame = true;
                if (figure->fillImage && figure->fillImage->gameObject().ActiveInHierarchy()) barRan = true;
            }
            return barRan && figures.empty();
        },
        90);
    EXPECT_TRUE(milkerCame);
    EXPECT_TRUE(cameAndWent);
    EXPECT_EQ(MilkingPointsCowHandler::Instance()->totalCows, 0);
    // No new figure comes without a cow in milking, and the milker walks home and goes.
    farm.CowInMilking.Set(0);
    EXPECT_TRUE(game.RunUntil([&] { return game.Live<CowBoyCharacter>().empty(); }, 30));
}

}  // namespace
}  // namespace dalvony

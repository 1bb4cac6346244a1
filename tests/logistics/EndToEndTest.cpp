// A new game played by a scripted player for a span of game time (ten minutes here; the hour is
// scripts/truck-hour.sh, which sets DALVONY_TRUCK_SECONDS): with money to spare every station is bought,
// and every ten seconds the player breeds, sends both wait areas on and taps the milk container (three
// times) and the six queues. Money grows from sales, every queue that fills is emptied by its trucks again,
// and in every frame the farm's counters agree with the items in the queues and the trucks on the road.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "farm/TutorialPanel.h"
#include "presentation/WorldTaps.h"
#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::PathStage;
using dalvony::RouteGroup;
using dalvony::TruckData;
using dalvony::TruckRoute;

float PlayedSeconds() {
    const char* span = std::getenv("DALVONY_TRUCK_SECONDS");
    return span ? std::strtof(span, nullptr) : 600.0f;
}

int LiveChildren(const engine::GameObject* parent) {
    int live = 0;
    for (int i = 0; parent && i < parent->ChildCount(); ++i) live += !parent->Child(i).IsPendingDestroy();
    return live;
}

// What the counters say is on the road or in a queue, against what is there; empty when they agree.
std::vector<std::string> Disagreements(TruckGame& game) {
    std::vector<std::string> problems;
    dalvony::CharacterHandler& farm = game.Farm();
    const dalvony::CountData& c = farm.countData;
    auto expect = [&](bool holds, const std::string& what) {
        if (!holds) problems.push_back(what);
    };
    for (const TruckRoute& route : dalvony::kTruckRoutes) {
        const std::string name = "route " + std::to_string(int(route.type)) + ": ";
        int waiting = 0, stage1 = 0, later = 0, all = 0;
        for (const dalvony::TruckRecord& truck : game.Records()) {
            if (truck->truckType != route.type) continue;
            const bool toLoad = truck->pathStage == PathStage::Stage1 || truck->isLoading;
            waiting += toLoad;
            (truck->pathStage == PathStage::Stage1 ? stage1 : later) += truck->loadedQuantity;
            all += truck->loadedQuantity;
        }
        switch (route.group) {
            case RouteGroup::Milk:
                expect(c.*route.reservation == stage1,
                       name + "milk reserved is not the tankers' still to load");
                expect(c.*route.onWay == later, name + "milk on its way is not what the tankers carry");
                break;
            case RouteGroup::Skin:
                expect(c.*route.reservation + c.*route.onWay == all,
                       name + "skins booked are not the trucks' loads");
                break;
            case RouteGroup::Box:
                expect(c.*route.onWay == all, name + "boxes on their way are not what the trucks carry");
                break;
        }
        if (route.flag)
            expect((farm.*route.flag).Get() == (waiting > 0), name + "loading flag and trucks disagree");
        if (route.inQueue)
            expect(c.*route.inQueue == LiveChildren(farm.*route.itemParent),
                   name + "queue count and items disagree");
    }
    expect(game.Records().size() == game.Trucks().size(), "records and trucks differ in number");
    return problems;
}

class Player {
public:
    explicit Player(TruckGame& game) : game_(game) {}
    void Tap(std::string_view tag) {
        if (engine::GameObject* target = game_.Scene().FindWithTag(tag)) dalvony::ActOnWorldTap(*target);
    }
    // One round of ten seconds' play; `frame` runs after each frame.
    template <class F>
    void Round(F frame) {
        for (int calf = 0; calf < 5; ++calf) {
            game_.Farm().CreateBlackCow();
            Run(1, frame);
        }
        // The milk container three times: each tap sends one tanker, to the first factory with room.
        for (const char* tag :
             {"FeedingWaitAreaManager", "MilkingWaitAreaManager", "MilkContainer", "MilkContainer",
              "MilkContainer", "MeatFactoryQueue", "MeatFactorySkinQueue", "MilkPackagingQueue",
              "LeatherFactoryQueue", "CheeseFactoryQueue", "MilkShakeFactoryQueue"})
            Tap(tag);
        Run(5, frame);
    }

private:
    template <class F>
    void Run(float seconds, F frame) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            game_.Step();
            frame();
        }
    }
    TruckGame& game_;
};

TEST(EndToEndTest, AScriptedPlayerKeepsTheFarmSellingAndTheCountersAgreeEveryFrame) {
    TempFolder folder;
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_TRUE(game.Booted());
    if (engine::GameObject* panel = game.Scene().Find("Canvas/Panels/TutorialPanel"))
        panel->GetComponent<dalvony::TutorialPanel>()->CloseTutorial();
    game.Store().UpdateGameCurrency(dalvony::IdleCurrency(1, 30), false);
    dalvony::CharacterHandler& farm = game.Farm();
    farm.IsFirstLaunch.Set(1);
    farm.UnlockMilking();
    farm.UnlockMeatFactory();
    farm.UnlockMilkPackaging();
    farm.UnlockLeatherFactory();
    farm.UnlockCheeseFactory();
    farm.UnlockMilkShakeFactory();
    ASSERT_EQ(farm.IsMilkShakeFactoryUnlock.Get(), 1) << "every station is bought";
    // What is left after the purchases is put back to a purse the sales can be seen against.
    game.Store().UpdateGameCurrency(game.Store().gameCurrency, true);
    game.Store().UpdateGameCurrency(dalvony::IdleCurrency(1000), false);
    const double moneyBefore = game.Money();

    // Per tapped queue: when it first held boxes, whether it holds some now, how often it emptied again.
    std::map<int, int> firstHeld;
    std::map<int, bool> held;
    std::map<int, int> emptied;
    std::vector<std::string> firstProblems;
    int badFrames = 0, frame = 0;
    Player player(game);
    const int rounds = int(PlayedSeconds() / 10);
    for (int round = 0; round < rounds; ++round)
        player.Round([&] {
            ++frame;
            const auto problems = Disagreements(game);
            if (!problems.empty() && badFrames++ == 0) firstProblems = problems;
            for (const TruckRoute& route : dalvony::kTruckRoutes) {
                const int type = int(route.type);
                if (!route.inQueue) continue;
                const int inQueue = farm.countData.*route.inQueue;
                if (inQueue > 0 && !held[type]) {
                    held[type] = true;
                    if (!firstHeld.contains(type)) firstHeld[type] = frame;
                } else if (inQueue == 0 && held[type]) {
                    held[type] = false;
                    ++emptied[type];
                }
            }
        });

    EXPECT_EQ(badFrames, 0) << (firstProblems.empty() ? "" : firstProblems.front());
    // A queue that had boxes early enough for a truck to come has been emptied by one.
    constexpr int kTruckTimeFrames = 3 * 60 * 60;
    for (const auto& [route, since] : firstHeld)
        if (since < frame - kTruckTimeFrames) {
            EXPECT_GT(emptied[route], 0) << "route " << route;
        }
    for (const int route : {5, 6, 7, 8})
        EXPECT_TRUE(firstHeld.contains(route)) << "route " << route << " had boxes";
    const dalvony::CountData& c = farm.countData;
    for (const int sold :
         {c.meatBoxCount_AtSuperMarket, c.milkBoxCount_AtSuperMarket, c.leatherBoxCount_AtSuperMarket})
        EXPECT_GT(sold, 0);
    EXPECT_GT(game.Money(), moneyBefore);
    std::printf("played %d s: %d calves, sold %d meat, %d milk, %d leather, %d cheese, %d milkshake boxes\n",
                rounds * 10, farm.CowCreatedFromBreeding.Get(), c.meatBoxCount_AtSuperMarket,
                c.milkBoxCount_AtSuperMarket, c.leatherBoxCount_AtSuperMarket, c.cheeseBoxCount_AtSuperMarket,
                c.milkShakeBoxCount_AtSuperMarket);
}

}  // namespace
}  // namespace dalvony_test

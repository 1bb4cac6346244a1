// A restart (quit with its save points, then a new start on the same data folder) in the middle of
// every phase of a cow's and a product's life resumes where it was: no counter is booked twice, the
// counters equal what the agents say at every frame, and the farm runs on to the end.

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/farm/FarmLedger.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using T = dalvony::CharacterType;
using Record = dalvony::CharacterPathData;

// The totals at the end are built from this number: 8 cows leave 16 items, 8 units of milk and 28
// counted calves.
constexpr int kCows = 8;
// Both starts must be given these same steps. The conditions in kPhases depend on them too: a
// limit of 3.98 s makes sense only with a feeding time of 4.
const GameSteps kQuick{
    .seed = 3, .wiring = Wiring::TheFarm, .feedingTime = 4, .milkingTime = 6, .meatTime = 5};

// Eight cows on a farm whose milking takes ten (more than its six stands, so that some wait inside
// the milking building); the player taps both wait-area managers every two seconds.
void StartTheFarm(CowFarm& farm) {
    farm.OpenTheFarm();
    // The count starts at 20 before any calf is bred, so the eight calves bring it to the 28
    // expected at the end.
    farm.Farm().CowCreatedFromBreeding.Set(20);
    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(10);
    farm.Store().MilkingInfo.cowCapacity = dalvony::IdleCurrency(10);
    // The second start does not run this function, so the capacities must be saved here, after
    // they are set, to carry over.
    farm.Store().SaveLevelData();
    for (int i = 0; i < kCows; ++i) farm.BreedCalf();
}

// Installs the taps as the farm's frame hook, replacing whatever was there. It must therefore run
// before the ledger check wraps the hook, and again for each new farm. At 60 frames a second, 120
// frames are two seconds.
void Drive(CowFarm& farm) {
    farm.everyFrame = [&farm] {
        if (farm.Engine().Time().frameCount % 120 != 0) return;
        farm.Farm().SendAllCowToMilking();
        farm.Farm().SendAllCowToMeatFactory();
    };
}

// True as soon as one cow of the kind is in the state. With no such cow it is false, so a phase
// simply counts as not reached yet.
bool AnyCow(CowFarm& farm, T kind, const std::function<bool(const Record&)>& state) {
    for (auto* cow : farm.CowsOfKind(kind))
        if (state(*cow->characterInfo)) return true;
    return false;
}

bool AnyItem(CowFarm& farm, T kind, const std::function<bool(const Record&)>& state) {
    for (auto* item : farm.ItemsOfKind(kind))
        if (state(*item->characterInfo)) return true;
    return false;
}

// The name also becomes the test's name, so two phases must still differ once their spaces and
// signs are turned into underscores.
struct Phase {
    const char* name;
    std::function<bool(CowFarm&)> reached;
};

// A phase is told by the kind of the agent together with its path flags. The kind changes late: a
// cow walking from the feeding wait area to a stand still counts as CowAtFeeding_InQueue, so
// isOnPath and the destination flags have to tell the walks from the wait.
const Phase kPhases[] = {
    {"calf walking to its mid-point",
     [](CowFarm& f) {
         return AnyCow(f, T::Calf, [](const Record& r) { return !r.isGoneThroughRandomPoint; });
     }},
    {"calf walking to feeding",
     [](CowFarm& f) {
         return AnyCow(f, T::Calf, [](const Record& r) { return r.isGoneThroughRandomPoint; });
     }},
    {"just arrived at feeding",
     [](CowFarm& f) {
         // A frame takes about 0.0167 s, so from 4 s one countdown leaves 3.983 and two leave
         // 3.967. The limit thus catches a cow within a frame of her arrival.
         return AnyCow(f, T::CowAtFeeding, [](const Record& r) { return r.remainTimeToStay > 3.98f; });
     }},
    {"staying in feeding",
     [](CowFarm& f) {
         // Less than 2 s of 4 means more than half the stay is over, so starting the stay afresh
         // would differ clearly from resuming it.
         return AnyCow(f, T::CowAtFeeding,
                       [](const Record& r) { return !r.isOnPath && r.remainTimeToStay < 2; });
     }},
    {"walking to the feeding wait area",
     [](CowFarm& f) { return AnyCow(f, T::CowAtFeeding, [](const Record& r) { return r.isOnPath; }); }},
    {"in the feeding wait area",
     [](CowFarm& f) {
         return AnyCow(f, T::CowAtFeeding_InQueue, [](const Record& r) { return !r.isOnPath; });
     }},
    {"walking to a milk stand",
     [](CowFarm& f) {
         return AnyCow(f, T::CowAtFeeding_InQueue,
                       [](const Record& r) { return r.isOnPath && r.isGoingToMilkStand; });
     }},
    {"walking into the milking building",
     [](CowFarm& f) {
         return AnyCow(f, T::CowAtFeeding_InQueue,
                       [](const Record& r) { return r.isOnPath && r.isGoingIntoMilkingHome; });
     }},
    {"milked at a stand",
     [](CowFarm& f) {
         // More than a second must remain, so the restart falls within the milking and not on its
         // last frames.
         return AnyCow(f, T::CowAtMilking, [](const Record& r) {
             return !r.isOnPath && r.isGoingToMilkStand && r.remainTimeToStay > 1;
         });
     }},
    {"waiting inside the milking building",
     [](CowFarm& f) {
         // Eight cows share six stands, so up to two can be inside without one; the stand flag
         // tells them from those being milked.
         return AnyCow(f, T::CowAtMilking,
                       [](const Record& r) { return !r.isOnPath && !r.isGoingToMilkStand; });
     }},
    {"walking from the building to a stand",
     [](CowFarm& f) {
         return AnyCow(f, T::CowAtMilking,
                       [](const Record& r) { return r.isOnPath && r.isGoingIntoMilkingHome; });
     }},
    {"walking to the milking wait area",
     [](CowFarm& f) {
         return AnyCow(f, T::CowAtMilking,
                       [](const Record& r) { return r.isOnPath && !r.isGoingToMilkStand; });
     }},
    {"in the milking wait area",
     [](CowFarm& f) {
         return AnyCow(f, T::CowAtMilking_InQueue, [](const Record& r) { return !r.isOnPath; });
     }},
    {"walking to the meat factory",
     [](CowFarm& f) {
         return AnyCow(f, T::CowAtMilking_InQueue, [](const Record& r) { return r.isOnPath; });
     }},
    {"meat in production",
     [](CowFarm& f) { return AnyItem(f, T::CowAtMeatFactory, [](const Record& r) { return !r.isOnPath; }); }},
    {"meat carried to its queue",
     [](CowFarm& f) { return AnyItem(f, T::CowAtMeatFactory, [](const Record& r) { return r.isOnPath; }); }},
    {"skin carried to its queue",
     [](CowFarm& f) { return AnyItem(f, T::SkinAtMeatFactory, [](const Record& r) { return r.isOnPath; }); }},
    {"meat box in its queue",
     [](CowFarm& f) { return !f.ItemsOfKind(T::MeatBoxAtMeatFactory_InQueue).empty(); }},
};

class RestartInEveryPhase : public ::testing::TestWithParam<Phase> {};

// The first farm runs until the phase is reached and quits. A second farm on the same folder must
// agree with the ledger at once and at every later frame, then bring all eight cows to their end.
// The final totals would show an entry that was booked twice or lost.
TEST_P(RestartInEveryPhase, ResumesWithoutBookingTwice) {
    // Declared before the farms so that it outlives them; both starts read and write this one
    // folder.
    TempFolder folder;
    std::string broken;
    // Wraps the hook that is already installed. The init capture copies the old hook before the
    // assignment replaces it, so the taps still run, and the ledger is read after them in the same
    // frame.
    auto checkEveryFrame = [&broken](CowFarm& farm) {
        return [&broken, &farm, drive = farm.everyFrame] {
            if (drive) drive();
            // Just the first mismatch is kept. Later ones often follow from it and would hide
            // where the trouble began.
            if (broken.empty()) broken = Ledger(farm);
        };
    };
    // The lambda's scope ends the first farm, and with it the first run, before the second one
    // opens the folder. Its checks are EXPECT because gtest's ASSERT cannot be used in a function
    // that returns a value.
    const int moneyAtStart = [&] {
        CowFarm farm(folder.Path(), kQuick);
        const int money = farm.Money();
        StartTheFarm(farm);
        Drive(farm);
        farm.everyFrame = checkEveryFrame(farm);
        // The phase is tested as the farm runs, so the quit comes at the first moment it holds.
        EXPECT_TRUE(farm.RunUntil([&] { return GetParam().reached(farm); }, 240)) << "never reached";
        EXPECT_EQ(broken, "") << "before the restart";
        return money;
    }();

    // StartTheFarm is not called again: the cows, items and counters must come from the save
    // alone.
    CowFarm farm(folder.Path(), kQuick);
    // Read before any frame has run, so a mismatch here comes from restoring and not from what the
    // farm did afterwards.
    EXPECT_EQ(Ledger(farm), "") << "at the restart";
    Drive(farm);
    farm.everyFrame = checkEveryFrame(farm);
    // A reference, not a copy, so the condition below sees the counters change as the farm runs.
    const dalvony::CountData& c = farm.Farm().countData;
    EXPECT_TRUE(farm.RunUntil(
        [&] { return c.meatBoxIn_MeatFactoryQueue == kCows && c.skinIn_MeatFactoryQueue == kCows; }, 300));
    EXPECT_EQ(broken, "") << "after the restart";
    EXPECT_TRUE(farm.Cows().empty());
    // Each cow becomes one meat and one skin, so 2 * 8 = 16 items remain, all queued by now.
    EXPECT_EQ(farm.Items().size(), std::size_t(2 * kCows));
    EXPECT_EQ(farm.Farm().CowInMeatFactory.Get(), 0);
    EXPECT_EQ(farm.Farm().CowCreatedFromBreeding.Get(), 20 + kCows);
    EXPECT_EQ(farm.Farm().countData.milkQuantityAt_MilkContainer, kCows);  // one unit of milk each
    // Each cow pays 10 + 20 + 50 = 80 over her life, which makes 640 for eight. A payment repeated
    // after the restart would raise the sum.
    EXPECT_EQ(farm.Money() - moneyAtStart, kCows * (10 + 20 + 50));        // every entry paid once
    // A stand still listed here would be one that was taken before the restart and never given
    // back.
    EXPECT_TRUE(farm.Farm().usedMilkingStand.empty());
}

INSTANTIATE_TEST_SUITE_P(Cows, RestartInEveryPhase, ::testing::ValuesIn(kPhases),
                         [](const ::testing::TestParamInfo<Phase>& phase) {
                             std::string name = phase.param.name;
                             // Test names cannot hold spaces or hyphens, so "calf walking to its
                             // mid-point" becomes calf_walking_to_its_mid_point. The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A restored stay lasts what was left of it.
class RestoredStay : public ::testing::Test {
protected:
    TempFolder folder;
    // The stays are longer than in kQuick, so a restart can land well inside one and leave several
    // seconds to measure.
    static inline const GameSteps kTimes{
        .wiring = Wiring::TheFarm, .feedingTime = 20, .milkingTime = 10, .meatTime = 10};

    // Runs a first start until the condition holds, then quits.
    void RunFirstStartUntil(const std::function<bool(CowFarm&)>& done) {
        // The farm is local, so it has quit by the time this returns and the test can open the
        // folder again.
        CowFarm farm(folder.Path(), kTimes);
        StartTheFarm(farm);
        Drive(farm);
        ASSERT_TRUE(farm.RunUntil([&] { return done(farm); }, 240));
    }
    // Measures on the game's clock, not the wall clock, so the result can be compared with a
    // stay's time left to within two frames.
    static float SecondsUntil(CowFarm& farm, const std::function<bool()>& done) {
        const float from = farm.Now();
        EXPECT_TRUE(farm.RunUntil(done, 60));
        return farm.Now() - from;
    }
};

TEST_F(RestoredStay, CowAtFeedingLeavesWhenItsTimeLeftIsUp) {
    RunFirstStartUntil([](CowFarm& f) {
        return AnyCow(f, T::CowAtFeeding,
                      [](const Record& r) { return !r.isOnPath && r.remainTimeToStay <= 12; });
    });
    CowFarm farm(folder.Path(), kTimes);
    dalvony::Character_Navmesh* cow = nullptr;
    // The first run stopped when one cow fell to 12 s. Others may have arrived later, so the cow
    // with the least time left is the one to follow.
    for (auto* c : farm.CowsOfKind(T::CowAtFeeding))
        if (!cow || c->characterInfo->remainTimeToStay < cow->characterInfo->remainTimeToStay) cow = c;
    ASSERT_NE(cow, nullptr);
    const float left = cow->characterInfo->remainTimeToStay;
    // The tolerance is three frames. A stay restored at its full 20 s would fail here.
    EXPECT_NEAR(left, 12, 0.05f);
    EXPECT_NEAR(SecondsUntil(farm, [&] { return cow->characterInfo->isOnPath; }), left, 2.0f / 60);
}

TEST_F(RestoredStay, CowAtAStandShowsItsBarWhereItWasAndGivesItsMilkWhenItsTimeIsUp) {
    RunFirstStartUntil([](CowFarm& f) {
        return AnyCow(f, T::CowAtMilking, [](const Record& r) {
            return !r.isOnPath && r.isGoingToMilkStand && r.remainTimeToStay <= 3;
        });
    });
    CowFarm farm(folder.Path(), kTimes);
    dalvony::Character_Navmesh* cow = nullptr;
    for (auto* c : farm.CowsOfKind(T::CowAtMilking))
        if (c->characterInfo->isGoingToMilkStand && c->characterInfo->remainTimeToStay <= 3) cow = c;
    ASSERT_NE(cow, nullptr);
    const float left = cow->characterInfo->remainTimeToStay;
    EXPECT_TRUE(cow->fillImage->gameObject().Parent()->ActiveSelf());
    // The bar is filled by the share done: with 3 s left of 10 it stands at 0.7 straight after the
    // restart, not at zero.
    EXPECT_NEAR(cow->fillImage->fillAmount, (10 - left) / 10, 0.01f);
    // The cows milked together finish together, each giving one unit.
    int finishingTogether = 0;
    // Less than 0.01 s apart is less than a frame, so these cows finish in the same frame. The
    // container then rises by their number at once, not by one.
    for (auto* c : farm.CowsOfKind(T::CowAtMilking))
        if (c->characterInfo->isGoingToMilkStand &&
            std::abs(c->characterInfo->remainTimeToStay - left) < 0.01f)
            ++finishingTogether;
    const int milk = farm.Farm().countData.milkQuantityAt_MilkContainer;
    EXPECT_NEAR(SecondsUntil(farm, [&] { return farm.Farm().countData.milkQuantityAt_MilkContainer > milk; }),
                left, 2.0f / 60);
    EXPECT_EQ(farm.Farm().countData.milkQuantityAt_MilkContainer, milk + finishingTogether);
}

TEST_F(RestoredStay, ItemInProductionLeavesItsFactoryWhenItsTimeLeftIsUp) {
    RunFirstStartUntil([](CowFarm& f) {
        return AnyItem(f, T::SkinAtMeatFactory,
                       [](const Record& r) { return !r.isOnPath && r.remainTimeToStay <= 4; });
    });
    CowFarm farm(folder.Path(), kTimes);
    auto skins = farm.ItemsOfKind(T::SkinAtMeatFactory);
    ASSERT_FALSE(skins.empty());
    dalvony::Character_AfterMeatFActory* skin = skins.front();
    const float left = skin->characterInfo->remainTimeToStay;
    EXPECT_NEAR(left, 4, 0.05f);
    // The factory's own list has to be rebuilt along with the items, with one record for each
    // restored skin.
    EXPECT_EQ(farm.Farm().listOfSkin_MeatFactory.size(), skins.size());
    // The skin leaves when its path flag turns on. That must take the roughly 4 s that were left,
    // not the full 10.
    EXPECT_NEAR(SecondsUntil(farm, [&] { return skin->characterInfo->isOnPath; }), left, 2.0f / 60);
}

}  // namespace
}  // namespace dalvony_test

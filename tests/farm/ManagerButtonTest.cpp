// The manager button pans to the first stalled place it counts, so the player always lands on a stall a
// tap can act on: the full milk container only while a milk factory can take milk no truck has booked.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using H = dalvony::CharacterHandler;

struct Stall {
    const char* name;
    bool packagingBought;
    int milkBookedForTrucks;
    void (H::*expectedPan)();
};

class ManagerButton : public ::testing::TestWithParam<Stall> {};

// Where the camera rig ends up after a pan started by `pan`, on a farm with the container and the meat
// and skin queues full.
engine::Vec3 RigAfter(const Stall& stall, const std::function<void(H&)>& pan) {
    TempFolder folder;
    RealGame game(folder.Path());
    game.SkipFirstRun();
    game.EndOpeningPhase();
    H& farm = game.Farm();
    farm.IsMilkPackagingUnlock.Set(stall.packagingBought ? 1 : 0);
    game.Store().MilkContainerInfo.cowCapacity = dalvony::IdleCurrency(20);
    farm.countData.milkQuantityAt_MilkContainer = 20;
    farm.countData.emptytruck_StartedForMilkPackaging = stall.milkBookedForTrucks;
    farm.countData.meatBoxIn_MeatFactoryQueue = H::kQueueLimit;
    farm.countData.skinIn_MeatFactoryQueue = H::kQueueLimit;
    pan(farm);
    game.RunSeconds(2);
    return game.CameraController().transform().Position();
}

TEST_P(ManagerButton, PansToTheFirstStallItCounts) {
    const Stall& stall = GetParam();
    const engine::Vec3 tapped = RigAfter(stall, [](H& farm) { farm.OnTapManagerRequirement(); });
    const engine::Vec3 expected = RigAfter(stall, [&](H& farm) { (farm.*stall.expectedPan)(); });
    EXPECT_LT(Distance(tapped, expected), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, ManagerButton,
    ::testing::Values(Stall{"container_without_a_milk_factory", false, 0, &H::PanCameraOnMeatFactory},
                      Stall{"container_with_milk_packaging", true, 0, &H::PanCameraOnMilkContainer},
                      Stall{"container_milk_booked_for_a_truck", true, 5, &H::PanCameraOnMeatFactory}),
    [](const ::testing::TestParamInfo<Stall>& stall) { return std::string(stall.param.name); });

}  // namespace
}  // namespace dalvony_test

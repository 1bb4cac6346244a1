// The real game boots with every call into another class answered: a class still missing is on the
// short list below, and every slot of a class not on it has been filled. A class that lands deletes its
// slot group and its line here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "services/Unbuilt.h"
#include "tests/support/RealGame.h"

namespace dalvony {
namespace {

// The classes the game calls that are not built yet: none today.
constexpr std::array<std::string_view, 0> kNotBuiltYet{};

bool Listed(std::string_view group) {
    return std::find(std::begin(kNotBuiltYet), std::end(kNotBuiltYet), group) != std::end(kNotBuiltYet);
}

TEST(NotBuiltYetTest, EverySlotOfTheBootedGameIsFilledOrItsClassIsListed) {
    dalvony_test::RealGame game{dalvony_test::GameSteps{}};
    ASSERT_TRUE(game.Booted());
    game.Step(120);  // past the delayed start-up

    std::set<std::string_view> groups;
    for (const unbuilt::SlotBase* slot : unbuilt::AllSlots()) {
        groups.insert(slot->Group());
        EXPECT_TRUE(slot->Filled() || Listed(slot->Group()))
            << slot->Name() << " is empty, and " << slot->Group()
            << " is not on the list of classes not built yet";
    }
    for (std::string_view listed : kNotBuiltYet)
        EXPECT_TRUE(groups.contains(listed)) << listed << " has no slots left: take it off the list";
}

// An empty slot does nothing, answers false, and says so once.
TEST(NotBuiltYetTest, AnEmptySlotSaysOnceThatItsClassIsNotBuilt) {
    engine::Log::StartCapture();
    unbuilt::Slot<bool(int)> slot{"SomeHandler", "SomeOperation"};
    EXPECT_FALSE(slot(1));
    EXPECT_FALSE(slot(2));
    const std::vector<std::string> lines = engine::Log::StopCapture();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("SomeHandler.SomeOperation is not built yet") !=
                                       std::string::npos;
                            }),
              1);
    int seen = 0;
    slot.Fill([&seen](int n) {
        seen = n;
        return true;
    });
    EXPECT_TRUE(slot(7));
    EXPECT_EQ(seen, 7);
}

}  // namespace
}  // namespace dalvony

// The bottom bar icons' attention cycles: on for 2 seconds, again 5 seconds later, one cycle however
// often it is started; the auto-click icon keeps quiet for 180 seconds after a tap on its button.

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

class IconCycleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    bool On(engine::Animator* icon) { return icon->Enabled(); }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true}}};
};

TEST_F(IconCycleTest, AStartedTwiceCycleRunsOnce) {
    engine::Animator* icon = game.Hud().timetravelIconAnimator;
    game.Hud().PlayTimeTravelAnimation();
    game.RunSeconds(1);
    game.Hud().PlayTimeTravelAnimation();  // the tenth calf, for a player who came back during the opening
    game.RunSeconds(1.5f);                 // the first cycle alone would have stopped by now
    EXPECT_TRUE(On(icon));
    game.RunSeconds(1);  // 2.5 seconds after the second start
    EXPECT_FALSE(On(icon));
    game.RunSeconds(4);  // 7.5 seconds after the first start: the first cycle alone would be on again
    EXPECT_FALSE(On(icon));
    game.RunSeconds(1);  // 7.5 seconds after the second start
    EXPECT_TRUE(On(icon));
}

TEST_F(IconCycleTest, ATapOnAutoClickQuietsItsIconFor180Seconds) {
    engine::Animator* icon = game.Hud().autoClickIconAnimator;
    game.RunSeconds(200);
    game.Hud().lastTapOnAutoClick = float(game.Engine().Time().time);
    game.Hud().PlayAutoClickAnimation();
    EXPECT_FALSE(On(icon));
    game.RunSeconds(179);
    EXPECT_FALSE(On(icon));
    game.RunSeconds(1.5f);
    EXPECT_TRUE(On(icon));
}

TEST_F(IconCycleTest, TheCalfIconPlaysHalfASecondAndIgnoresTapsMeanwhile) {
    engine::Animator* icon = game.Hud().cowIconAnimator;
    game.Hud().PlayCowIcoinAnimation();
    game.RunSeconds(0.3f);
    game.Hud().PlayCowIcoinAnimation();
    EXPECT_TRUE(On(icon));
    game.RunSeconds(0.3f);
    EXPECT_FALSE(On(icon));
}

}  // namespace
}  // namespace dalvony_test

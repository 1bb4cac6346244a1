// The save points of the whole game: a quit writes each save file once, though the quit and the
// teardown's disable after it both save; a pause saves what changed, and a quit right after it writes
// nothing more.

#include <gtest/gtest.h>

#include "farm/CharacterHandler.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Scene.h"
#include "progression/BottomHUD.h"
#include "services/ProcessState.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// The files the farm and the fleet save at every save point.
constexpr const char* kSaveFiles[] = {"/WalkingCharacterData", "/CountDataPath", "/AllTruckData"};
constexpr std::size_t kSaveFileCount = std::size(kSaveFiles);

class QuitSaveTest : public ::testing::Test {
protected:
    // A farm with calves walking to feeding, so that the records change from frame to frame.
    void PlayAWhile(RealGame& game) {
        ASSERT_TRUE(game.Booted());
        auto* bottom = game.Session().Engine().CurrentScene().FindObjectOfType<dalvony::BottomHUD>(true);
        ASSERT_TRUE(bottom);
        for (int calf = 0; calf < 3; ++calf) {
            bottom->OnClickBlackCowButton();
            for (int frame = 0; frame < 60; ++frame) game.Session().Step(engine::kFixedStep);
        }
        ASSERT_TRUE(dalvony::CharacterHandler::Instance());
        ASSERT_FALSE(
            dalvony::CharacterHandler::Instance()->walkingCharacterData.walkingCharacterList.empty());
    }

    dalvony::ProcessState process_;
    TempFolder folder_;
};

TEST_F(QuitSaveTest, AQuitWritesEachSaveFileOnce) {
    RealGame game(folder_.Path());
    PlayAWhile(game);
    const std::size_t before = game.Session().Data().Writes();
    game.Session().Quit();
    EXPECT_EQ(game.Session().Data().Writes() - before, kSaveFileCount);
    for (const char* file : kSaveFiles) EXPECT_TRUE(game.Session().Data().Exists(file)) << file;
}

TEST_F(QuitSaveTest, APauseSavesAndAQuitRightAfterWritesNothingMore) {
    RealGame game(folder_.Path());
    PlayAWhile(game);
    engine::DataFolder& data = game.Session().Data();
    const std::size_t beforePause = data.Writes();
    game.Session().Engine().Pause(true);
    EXPECT_EQ(data.Writes() - beforePause, kSaveFileCount);
    const std::size_t beforeQuit = data.Writes();
    game.Session().Quit();
    EXPECT_EQ(data.Writes(), beforeQuit);
}

}  // namespace
}  // namespace dalvony_test

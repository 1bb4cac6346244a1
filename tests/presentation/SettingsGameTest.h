#pragma once
// The real game (tests/support/RealGame.h) for a test of the settings: a player past the opening, whose
// game closes (its save points run) and opens again on the same folder, to see what a setting keeps.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {

class SettingsGameTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        game.reset();
        game = std::make_unique<RealGame>(
            folder.Path(), GameSteps{.progress = {.firstRunClosed = true, .openingOver = true}});
        ASSERT_TRUE(game->Booted());
    }

    TempFolder folder;
    std::unique_ptr<RealGame> game;
};

}  // namespace dalvony_test

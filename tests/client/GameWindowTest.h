#pragma once
// The real game (tests/support/RealGame.h) in a window: the fixture gets the game its test boots (with
// the steps that test asks for) and shows it, at the window size the test asks for, once it booted.

#include <optional>
#include <string_view>

#include "tests/client/ClientFixture.h"
#include "tests/support/RealGame.h"

namespace dalvony_test {

class GameWindowTest : public WindowTest {
protected:
    // `game` may be a member of the test, booted after this base is made.
    explicit GameWindowTest(RealGame& game, std::optional<engine::WindowSize> size = {})
        : shown_(game), size_(size) {}

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(shown_.Booted());
        OpenWindow(shown_.Engine(), size_);
    }
    // Whether the set-up went through (a test's own set-up goes on only then).
    bool WindowOpen() const { return !IsSkipped() && !HasFatalFailure(); }

    // A click on the UI object at `path`, then `framesAfter` frames.
    void Click(std::string_view path, int framesAfter = 1) {
        WindowTest::Click(shown_.Find(path), framesAfter);
    }
    using WindowTest::Click;

private:
    RealGame& shown_;
    std::optional<engine::WindowSize> size_;
};

}  // namespace dalvony_test

#pragma once
// An engine with the runtime services installed and the screen at its headless size.

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class RuntimeWorld : public ::testing::Test {
protected:
    RuntimeWorld() {
        Screen::Reset();
        InstallRuntimeSystems(engine);
    }
    ~RuntimeWorld() override { Screen::Reset(); }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    Scene& scene = engine.CurrentScene();
};

}  // namespace engine::testing

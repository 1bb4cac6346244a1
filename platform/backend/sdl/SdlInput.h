#pragma once
// SDL's window-local events → engine::Input: the mouse as the pointer (a one-finger touch), the wheel
// as the zoom axis, and real touch fingers (two of them pinch). Positions become pixels of the game's
// view (a letterboxed part of the drawable) with the origin at its bottom-left corner.

#include <cstdint>
#include <map>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace engine {

class Input;

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}

    // True when the event was an input event (consumed here).
    bool Handle(const SDL_Event& event, WindowSize window, WindowSize drawable, Viewport view);
    // Lifts every finger (the window lost focus).
    void Reset();

private:
    int AssignFinger(std::int64_t sdlFinger);

    Input& input_;
    std::map<std::int64_t, int> fingers_;  // SDL finger → our finger id; the first down is the pointer
};

}  // namespace engine

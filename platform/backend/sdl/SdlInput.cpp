/*
 * Translates SDL's mouse, wheel, key and finger events into calls on the engine's input. Positions
 * from the window or the touch surface become drawable pixels with y upwards, counted from the
 * viewport's lower left corner. Fingers get small ids that last from touch down to touch up.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace engine {
namespace {

// Not clamped: a point outside the viewport comes out negative or beyond its size.
Vec2 InView(Vec2 drawablePoint, Viewport view) {
    return {drawablePoint.x - float(view.x), drawablePoint.y - float(view.y)};
}

// Window units and drawable pixels differ on high-density screens. With an 800x600 window, a
// 1600x1200 drawable and a viewport at (0, 100), a click at (100, 50) becomes (200, 1100) and then
// (200, 1000). A window of size zero falls back to a scale of 1.
Vec2 FromWindow(int x, int y, WindowSize window, WindowSize drawable, Viewport view) {
    float sx = window.width > 0 ? float(drawable.width) / float(window.width) : 1;
    float sy = window.height > 0 ? float(drawable.height) / float(window.height) : 1;
    return InView({float(x) * sx, float(drawable.height) - float(y) * sy}, view);
}

// SDL gives finger positions as fractions from 0 to 1, so the window's size is not needed.
Vec2 FromTouch(float x, float y, WindowSize drawable, Viewport view) {
    return InView({x * float(drawable.width), (1 - y) * float(drawable.height)}, view);
}

}  // namespace

// Returns whether the event was taken; other mouse buttons and touch copies count as taken though
// nothing is injected.
bool SdlInput::Handle(const SDL_Event& event, WindowSize window, WindowSize drawable, Viewport view) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as fingers; their mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            Vec2 p = FromWindow(event.button.x, event.button.y, window, drawable, view);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input_.InjectPointerDown(p);
            else
                input_.InjectPointerUp(p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input_.InjectPointerMove(FromWindow(event.motion.x, event.motion.y, window, drawable, view));
            return true;
        case SDL_MOUSEWHEEL: {
            // Fractional, so smooth wheels and trackpads scroll by parts of a notch.
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input_.InjectScroll(notches * input_.ScrollPerNotch());
            return true;
        }
        case SDL_KEYDOWN:
            // Holding the key down goes back only once.
            if (event.key.repeat) return false;
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                input_.InjectBack();
                return true;
            }
            return false;
        case SDL_FINGERDOWN:
            input_.InjectTouchDown(AssignFinger(event.tfinger.fingerId),
                                   FromTouch(event.tfinger.x, event.tfinger.y, drawable, view));
            return true;
        case SDL_FINGERMOTION:
            // Unknown fingers, such as those still down after a Reset, are skipped; without the
            // check, the [] below would add them with id 0.
            if (fingers_.count(event.tfinger.fingerId))
                input_.InjectTouchMove(fingers_[event.tfinger.fingerId],
                                       FromTouch(event.tfinger.x, event.tfinger.y, drawable, view));
            return true;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
                input_.InjectTouchUp(it->second, FromTouch(event.tfinger.x, event.tfinger.y, drawable, view));
                // Frees the id for the next finger, after the touch up has been reported with it.
                fingers_.erase(it);
            }
            return true;
        default:
            return false;
    }
}

void SdlInput::Reset() {
    fingers_.clear();
    input_.Reset();
}

int SdlInput::AssignFinger(std::int64_t sdlFinger) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // The lowest free id, so that the first finger down is always the pointer.
    int id = 0;
    // With ids 0 and 1 in use, a third finger gets 2; if 0 has lifted, the next finger gets 0
    // again.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

}  // namespace engine

#pragma once
// The local ad kit's ad on screen: a full-screen card over the game with the seconds left, a bar, and
// a close button in the top right corner. While it shows, the game gets no input; a click or tap on
// the close button closes the ad (early: no reward).

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/Window.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace engine {

class ImGuiLayer;
class LocalAdKit;

class AdCard {
public:
    explicit AdCard(ImGuiLayer& imgui) : imgui_(imgui) {}

    // The close button's box in the game's view (`view` its size in pixels), y down from its top.
    struct Box {
        Vec2 min, max;
        bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    };
    static Box CloseButtonBox(WindowSize view);

    // Draws into the current ImGui frame (the size of the game's view), when the kit shows an ad.
    void Draw(const LocalAdKit& kit, WindowSize view) const;
    // While an ad shows, every pointer event is the card's; true when it took the event.
    bool HandleEvent(const SDL_Event& event, LocalAdKit& kit, WindowSize window, WindowSize drawable,
                     Viewport view) const;

private:
    ImGuiLayer& imgui_;
};

}  // namespace engine

/*
 * Draws the card of the ad that LocalAdKit is showing and takes the pointer events meant for it.
 * No ad state is kept here: drawing and event handling both ask the kit afresh, and both get the
 * close button from CloseButtonBox, so the button is hit where it is drawn. Draw needs an ImGui
 * frame already begun.
 */
#include "platform/backend/sdl/AdCard.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/LocalAdKit.h"
#include "platform/backend/sdl/ImGuiLayer.h"
#include "platform/backend/sdl/SpriteShape.h"
#include "platform/backend/sdl/Sprites.h"

namespace engine {
namespace {

constexpr ImU32 kBackdrop = IM_COL32(20, 24, 36, 255);
constexpr ImU32 kScreen = IM_COL32(46, 58, 92, 255);
constexpr ImU32 kGlow = IM_COL32(90, 122, 196, 255);
constexpr ImU32 kInk = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kMuted = IM_COL32(200, 208, 226, 255);
constexpr ImU32 kBarBack = IM_COL32(255, 255, 255, 60);
constexpr ImU32 kBarFill = IM_COL32(255, 201, 60, 255);

// `y` is the top of the line; just the x position is centred. The huge width limit keeps the
// measured text on one line, and without a font nothing is drawn.
void CentredText(ImDrawList& list, ImFont* font, float size, float centreX, float y, ImU32 color,
                 const std::string& text) {
    if (!font) return;
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
    list.AddText(font, size, {centreX - extent.x / 2, y}, color, text.c_str());
}

}  // namespace

// Sized from the shorter side, so it suits portrait and landscape. A 1080 x 1920 view gives a side
// of 118.8 and a margin of 41.58, so x runs from 919.62 to 1038.42.
AdCard::Box AdCard::CloseButtonBox(WindowSize view) {
    const float side = float(std::min(view.width, view.height)) * 0.11f;
    const float margin = side * 0.35f;
    return {{float(view.width) - margin - side, margin}, {float(view.width) - margin, margin + side}};
}

void AdCard::Draw(const LocalAdKit& kit, WindowSize view) const {
    const LocalAdKit::ShownAd* ad = kit.Showing();
    if (!ad) return;
    ImDrawList& list = imgui_.DrawList();
    const float w = float(view.width), h = float(view.height);
    const float unit = std::min(w, h);
    list.AddRectFilled({0, 0}, {w, h}, kBackdrop);

    // The "video": a screen with a play mark and the seconds left.
    const ImVec2 screenMin{w * 0.08f, h * 0.22f}, screenMax{w * 0.92f, h * 0.62f};
    list.AddRectFilledMultiColor(screenMin, screenMax, kScreen, kScreen, kGlow, kGlow);
    const bool rewarded = ad->format == AdFormat::Rewarded;
    CentredText(list, imgui_.Font(true), unit * 0.07f, w / 2, h * 0.12f, kInk,
                rewarded ? "Rewarded video" : "Advertisement");
    // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time is left.
    const int secondsLeft = int(std::ceil(ad->SecondsLeft()));
    CentredText(list, imgui_.Font(true), unit * 0.3f, w / 2, (screenMin.y + screenMax.y) / 2 - unit * 0.17f,
                kInk, std::to_string(secondsLeft));

    // An ad without a length counts as finished, which avoids dividing by zero.
    const float progress = ad->length > 0 ? std::clamp(ad->elapsed / ad->length, 0.0f, 1.0f) : 1.0f;
    const ImVec2 barMin{screenMin.x, screenMax.y + unit * 0.05f};
    const ImVec2 barMax{screenMax.x, barMin.y + unit * 0.03f};
    list.AddRectFilled(barMin, barMax, kBarBack, unit * 0.015f);
    list.AddRectFilled(barMin, {barMin.x + (barMax.x - barMin.x) * progress, barMax.y}, kBarFill,
                       unit * 0.015f);
    const std::string line = !rewarded         ? "The game goes on when it ends"
                             : secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s"
                                               : "Reward earned";
    CentredText(list, imgui_.Font(true), unit * 0.065f, w / 2, barMax.y + unit * 0.06f, kInk, line);
    if (rewarded)
        CentredText(list, imgui_.Font(false), unit * 0.045f, w / 2, barMax.y + unit * 0.16f, kMuted,
                    "Closing it now gives no reward");

    const Box close = CloseButtonBox(view);
    DrawSprite(list, SpriteShape::Close, {close.min.x, close.min.y}, {close.max.x, close.max.y},
               {1, 1, 1, 0.9f});
}

bool AdCard::HandleEvent(const SDL_Event& event, LocalAdKit& kit, WindowSize window, WindowSize drawable,
                         Viewport view) const {
    if (!kit.Showing()) return false;
    Vec2 point;  // in drawable pixels, y down
    switch (event.type) {
        case SDL_MOUSEBUTTONUP:
            // SDL also sends mouse events made from touches. The tap is handled as SDL_FINGERUP,
            // so its mouse twin is swallowed here, as are the other buttons, or one tap would
            // count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            // Mouse positions come in window units, which differ from pixels on high-density
            // displays: x = 400 in an 800-wide window with a 1600-wide drawable becomes 800. The
            // max keeps a zero-sized window from dividing by zero.
            point = {float(event.button.x) * float(drawable.width) / float(std::max(1, window.width)),
                     float(event.button.y) * float(drawable.height) / float(std::max(1, window.height))};
            break;
        case SDL_FINGERUP:
            // SDL gives finger positions as fractions of the window, so the window's size is not
            // needed.
            point = {event.tfinger.x * float(drawable.width), event.tfinger.y * float(drawable.height)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            // Taken without effect, so the game gets no press or move from under the card; the
            // button acts on release.
            return true;
        default:
            // Keys, quit and window events stay with the caller even while an ad shows.
            return false;
    }
    // Into the view: its top-left corner lies `view.x` in and this far down.
    const float viewTop = float(drawable.height - view.y - view.height);
    const Vec2 inView{point.x - float(view.x), point.y - viewTop};
    if (CloseButtonBox({view.width, view.height}).Contains(inView)) kit.CloseShownAd();
    return true;
}

}  // namespace engine

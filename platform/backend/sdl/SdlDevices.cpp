/*
 * Wraps three SDL services behind the engine's device interfaces. Vibration is settled once on
 * opening: the first game controller with rumble wins, and only without one is a standalone haptic
 * device tried. Browser and clipboard calls keep no state and log a warning when SDL refuses.
 */
#include "platform/backend/sdl/SdlDevices.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Used for both starting and quitting, because SDL counts the starts of each subsystem and the two
// must match.
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

}  // namespace

SdlHaptics::Pulse SdlHaptics::PulseOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.2f, 15};
        case HapticKind::LightImpact:
            return {0.35f, 25};
        case HapticKind::MediumImpact:
            return {0.55f, 35};
        case HapticKind::HeavyImpact:
            return {0.85f, 50};
        case HapticKind::Success:
            return {0.5f, 80};
        case HapticKind::Warning:
            return {0.7f, 120};
        case HapticKind::Failure:
            return {1.0f, 160};
    }
    // Reached only by a value outside the enumerators; it gives a pulse of no strength and no
    // length.
    return {0, 0};
}

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Info(std::string("no vibration: ") + SDL_GetError());
        return nullptr;
    }
    // From here on the object's destructor quits the subsystems, also on the early return below
    // when nothing can vibrate.
    std::unique_ptr<SdlHaptics> device(new SdlHaptics);
    // A controller without rumble is closed again at once, and the search goes on to the next.
    for (int i = 0; i < SDL_NumJoysticks() && !device->controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller))
            device->controller_ = controller;
        else if (controller)
            SDL_GameControllerClose(controller);
    }
    for (int i = 0; i < SDL_NumHaptics() && !device->controller_ && !device->haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            device->haptic_ = haptic;
        else if (haptic)
            SDL_HapticClose(haptic);
    }
    if (!device->controller_ && !device->haptic_) {
        Log::Info("no vibration: no game controller or haptic device is connected");
        return nullptr;
    }
    return device;
}

SdlHaptics::~SdlHaptics() {
    // Devices are closed before their subsystems shut down.
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(kSubsystems);
}

void SdlHaptics::Play(HapticKind kind) {
    const Pulse pulse = PulseOf(kind);
    if (controller_) {
        // Scales to SDL's 16-bit range, the same for both motors: 0.55 becomes 36044. The clamp
        // keeps the conversion from overflowing.
        const auto level = Uint16(std::clamp(pulse.strength, 0.0f, 1.0f) * 0xFFFF);
        SDL_GameControllerRumble(controller_, level, level, pulse.milliseconds);
    } else if (haptic_) {
        SDL_HapticRumblePlay(haptic_, pulse.strength, pulse.milliseconds);
    }
}

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("the browser did not open: ") + SDL_GetError());
    return false;
}

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning(std::string("the clipboard did not take the text: ") + SDL_GetError());
    return false;
}

std::optional<std::string> SdlClipboard::GetText() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    // SDL allocated the text, so it is copied and then released with SDL_free, not delete.
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace engine

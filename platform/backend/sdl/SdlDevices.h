#pragma once
// The client's outside devices: touch feedback through a game controller's rumble or an SDL haptic
// device, when one is connected, the system browser through SDL's URL opener, and SDL's clipboard.

#include <memory>
#include <string>

#include "platform/device/Clipboard.h"
#include "platform/device/Haptics.h"
#include "platform/device/SystemBrowser.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace engine {

class SdlHaptics : public HapticDevice {
public:
    // Null, with one log line, when nothing that can vibrate is connected; the game then plays on
    // without vibration.
    static std::unique_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticKind kind) override;

    // Strength (0…1) and length of each kind's pulse.
    struct Pulse {
        float strength;
        unsigned milliseconds;
    };
    static Pulse PulseOf(HapticKind kind);

private:
    SdlHaptics() = default;

    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
};

class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

class SdlClipboard : public ClipboardDevice {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;
};

}  // namespace engine

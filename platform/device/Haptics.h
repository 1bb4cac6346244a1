#pragma once
// The device's touch feedback: seven kinds, played by whatever device is attached (the client's game
// controller or haptic device). With none attached a kind does nothing but is still counted, so that
// headless runs and tests can see what the game asked for.

#include <array>
#include <cstdint>

#include "platform/core/Engine.h"

namespace engine {

enum class HapticKind : std::uint8_t {
    Selection,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Success,
    Warning,
    Failure,
};
inline constexpr int kHapticKinds = 7;

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void Play(HapticKind kind) = 0;
};

class Haptics : public EngineSystem {
public:
    // The current engine's haptics, installed on first use.
    static Haptics& Get();

    void Play(HapticKind kind);
    // Not owned; null detaches.
    void SetDevice(HapticDevice* device) { device_ = device; }
    bool HasDevice() const { return device_ != nullptr; }

    // How often each kind was asked for since the engine started.
    int Count(HapticKind kind) const { return counts_[std::size_t(kind)]; }
    int TotalCount() const;

private:
    HapticDevice* device_ = nullptr;
    std::array<int, kHapticKinds> counts_{};
};

}  // namespace engine

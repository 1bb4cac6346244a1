#include "presentation/TapFeedback.h"

#include <array>

#include "services/Unbuilt.h"

namespace dalvony {
namespace {

using Haptics = unbuilt::HapticTouchManagerSlots;

constexpr std::array<unbuilt::Slot<void()> Haptics::*, 7> kHaptics{
    &Haptics::FirstHapticTouch,   &Haptics::SecondHapticTouch, &Haptics::ThirdHapticTouch,
    &Haptics::ForthHapticTouch,   &Haptics::FifthHapticTouch,  &Haptics::SixthHapticTouch,
    &Haptics::SeventhHapticTouch,
};

}  // namespace

void TapFeedback(HapticTouch haptic) {
    unbuilt::SoundController.PlaySound(unbuilt::Sound::TapSound);
    (unbuilt::HapticTouchManager.*kHaptics[int(haptic) - int(HapticTouch::First)])();
}

}  // namespace dalvony

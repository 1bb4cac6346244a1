/*
 * Plays the device's haptic feedback by kind or by number. The seven named methods and Touch all
 * end in Play, which looks at the player's setting on each call, so a change in the settings
 * counts from the next touch on.
 */
#include "presentation/HapticTouchManager.h"

#include <iterator>

#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"
#include "platform/persistence/PreferenceStore.h"
#include "presentation/UIHandler.h"

namespace dalvony {
namespace {

void Play(engine::HapticKind kind) {
    // The HUD controller's setting, read from the preferences as it is (on when never set).
    if (engine::Engine::Current().Prefs().GetInt(UIHandler::kHapticKey, 1) == 0) return;
    engine::Haptics::Get().Play(kind);
}

}  // namespace

void HapticTouchManager::FirstHapticTouch() {
    Play(engine::HapticKind::Selection);
}
void HapticTouchManager::SecondHapticTouch() {
    Play(engine::HapticKind::LightImpact);
}
void HapticTouchManager::ThirdHapticTouch() {
    Play(engine::HapticKind::MediumImpact);
}
void HapticTouchManager::ForthHapticTouch() {
    Play(engine::HapticKind::HeavyImpact);
}
void HapticTouchManager::FifthHapticTouch() {
    Play(engine::HapticKind::Success);
}
void HapticTouchManager::SixthHapticTouch() {
    Play(engine::HapticKind::Warning);
}
void HapticTouchManager::SeventhHapticTouch() {
    Play(engine::HapticKind::Failure);
}

void HapticTouchManager::Touch(int strength) {
    using M = HapticTouchManager;
    // The order of this table is the numbering: strength 1 calls entry 0 and strength 7 calls
    // entry 6, while 0 and 8 fail the range check before the table is indexed. A new kind belongs
    // at the end, or the existing numbers shift.
    constexpr void (*kTouches[])() = {&M::FirstHapticTouch,  &M::SecondHapticTouch, &M::ThirdHapticTouch,
                                      &M::ForthHapticTouch,  &M::FifthHapticTouch,  &M::SixthHapticTouch,
                                      &M::SeventhHapticTouch};
    if (strength >= 1 && strength <= int(std::size(kTouches))) kTouches[strength - 1]();
}

}  // namespace dalvony

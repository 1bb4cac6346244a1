#pragma once
// The tap sound with a haptic pulse that every button and world tap gives.

namespace dalvony {

// The seven touch strengths of the haptic feedback, as the sound and haptics service names them.
enum class HapticTouch { First = 1, Second, Third, Forth, Fifth, Sixth, Seventh };

void TapFeedback(HapticTouch haptic);

}  // namespace dalvony

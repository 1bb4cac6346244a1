#pragma once
// The seven touch strengths of the game, each a kind of the device's haptic feedback. Each does nothing
// while the player has vibration off ("Haptic" 0).

namespace dalvony {

class HapticTouchManager {
public:
    static void FirstHapticTouch();    // selection change
    static void SecondHapticTouch();   // light impact
    static void ThirdHapticTouch();    // medium impact
    static void ForthHapticTouch();    // heavy impact
    static void FifthHapticTouch();    // success
    static void SixthHapticTouch();    // warning
    static void SeventhHapticTouch();  // failure
    // The n-th of the seven (1 … 7); anything else does nothing.
    static void Touch(int strength);
};

}  // namespace dalvony

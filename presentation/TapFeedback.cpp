/*
 * Plays the tap sound, then passes the strength on as its number, 1 to 7.
 */
#include "presentation/TapFeedback.h"

#include "presentation/HapticTouchManager.h"
#include "presentation/SoundController.h"

namespace dalvony {

void TapFeedback(HapticTouch haptic) {
    SoundController::PlaySound(SoundController::TapSound);
    HapticTouchManager::Touch(int(haptic));
}

}  // namespace dalvony

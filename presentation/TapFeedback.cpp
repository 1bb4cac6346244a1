#include "presentation/TapFeedback.h"

#include "presentation/UIHandler.h"

namespace dalvony {

void TapFeedback(HapticTouch haptic) {
    UIHandler* ui = UIHandler::Instance();
    if (!ui) return;
    if (ui->hooks.PlayTapSound) ui->hooks.PlayTapSound();
    if (ui->hooks.Haptic) ui->hooks.Haptic(int(haptic));
}

}  // namespace dalvony

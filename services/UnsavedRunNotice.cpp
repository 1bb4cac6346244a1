/*
 * Checks each frame whether saving is held, then logs the reason and shows it, each once.
 */
#include "services/UnsavedRunNotice.h"

#include "platform/core/Log.h"
#include "presentation/PopUp.h"
#include "scene/SceneNames.h"

namespace dalvony {

std::string UnsavedRunNotice::Description(const std::string& why) {
    return "The game cannot save in its data folder (" + why +
           "). You can play on, but nothing of this session will be kept.";
}

void UnsavedRunNotice::Update(const engine::FrameTime&) {
    if (shown_) return;
    // Asked again every frame until the box is shown, so a hold that begins after the start is
    // noticed too.
    const std::string& why = data_.SavesHeld();
    if (why.empty()) return;
    if (!logged_) {
        engine::Log::Error("progress of this run will not be kept: " + why);
        logged_ = true;
    }
    // The log line is already out; only the box waits for the main scene.
    if (!engine_.HasScene() || engine_.CurrentScene().Name() != kMainScene) return;
    if (PopUp* box = PopUp::Instance()) {
        box->DisplayPopup(kTitle, Description(why), true);
        shown_ = true;
    }
}

}  // namespace dalvony

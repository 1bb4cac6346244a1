/*
 * Shows a message by instantiating the box template under the overlay, growing it from nothing and
 * filling in its PopupInfo. Just the box's id is kept, and Box looks it up again on each use.
 * Closing runs through PopupInfo::OnClickOk, whose shrink ends in Closed, where the overlay is
 * hidden and the id forgotten.
 */
#include "presentation/PopUp.h"

#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/PopupInfo.h"

namespace dalvony {
namespace {

constexpr float kOpening = 0.3f;

}  // namespace

engine::GameObject* PopUp::Box() const {
    return popUp ? scene().Resolve(popUp) : nullptr;
}

void PopUp::DisplayPopup(const std::string& title, const std::string& description, bool isOneButton) {
    if (!_popUpPre || !_popUpParent) return;
    SetShown(_popUpParent, true);
    if (engine::GameObject* old = Box()) {
        // Hidden at once: the destruction itself waits for the end of the frame.
        old->SetActive(false);
        scene().Destroy(*old);
    }
    engine::GameObject& box = scene().Instantiate(*_popUpPre, _popUpParent);
    popUp = box.Id();
    box.transform().SetLocalScale(engine::Vec3::Zero());
    scene().Tweens().ScaleTo(box, engine::Vec3::One(), kOpening);
    auto* info = box.GetComponent<PopupInfo>();
    if (!info) return;
    if (info->title) info->title->text = title;
    if (info->description) info->description->text = description;
    // Without the button, the box is left to CloseBox or a tap on the overlay.
    if (info->okButton) SetShown(&info->okButton->gameObject(), isOneButton);
}

bool PopUp::CloseBox() {
    engine::GameObject* box = Box();
    auto* info = box ? box->GetComponent<PopupInfo>() : nullptr;
    if (!info) return false;
    info->OnClickOk();
    return true;
}

void PopUp::OnClickOverlay() {
    engine::GameObject* box = Box();
    const auto* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Rect> shown = rect ? rect->ScreenRect() : std::nullopt;
    // With no box or no rect, shown is empty and the tap goes on to CloseBox, which copes with a
    // missing box.
    if (shown && shown->Contains(engine::Input::Get().PointerPosition())) return;
    CloseBox();
}

void PopUp::Closed(engine::GameObject& box) {
    // Only the current box may hide the overlay: with popUp at 8, a call for box 7 changes
    // nothing.
    if (box.Id() != popUp) return;
    SetShown(_popUpParent, false);
    popUp = 0;
}

}  // namespace dalvony

/*
 * Start wires the OK button to OnClickOk, which shrinks the box over 0.2 seconds, then reports to
 * PopUp and destroys it.
 */
#include "presentation/PopupInfo.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/PopUp.h"

namespace dalvony {
namespace {

constexpr float kClosing = 0.2f;

}  // namespace

void PopupInfo::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&PopupInfo::OnClickOk>("OnClickOk");
}

void PopupInfo::Start() {
    if (!okButton) return;
    // Cleared first, so that the handler added below is the button's only listener at this point.
    okButton->onClick.RemoveAllListeners();
    okButton->onClick.AddListener([this] { OnClickOk(); });
}

void PopupInfo::OnClickOk() {
    engine::GameObject& box = gameObject();
    engine::Scene& s = scene();
    s.Tweens().ScaleTo(box, engine::Vec3::Zero(), kClosing).OnComplete([&s, &box] {
        // Told before the destruction, because Closed still reads the box's id.
        if (PopUp* popUp = PopUp::Instance()) popUp->Closed(box);
        s.Destroy(box);
    });
}

void PopupInfo::RemapReferences(const engine::ReferenceMap& map) {
    okButton = map.Remap(okButton);
    title = map.Remap(title);
    description = map.Remap(description);
}

}  // namespace dalvony

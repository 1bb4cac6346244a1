#include "services/ConsentPanel.h"

#include "platform/services/ServiceKits.h"
#include "platform/ui/Button.h"

namespace dalvony {
namespace {

void Answer(bool accepted) {
    if (engine::ServiceKits* kits = engine::FindKits()) kits->consent.Answer(accepted);
}

}  // namespace

void ConsentPanel::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&ConsentPanel::OnClickAccept>("OnClickAccept");
    ops.Add<&ConsentPanel::OnClickDecline>("OnClickDecline");
}

void ConsentPanel::Awake() {
    if (acceptButton) acceptButton->onClick.AddListener([this] { OnClickAccept(); });
    if (declineButton) declineButton->onClick.AddListener([this] { OnClickDecline(); });
}

void ConsentPanel::LateUpdate() {
    engine::ServiceKits* kits = engine::FindKits();
    const bool asking = kits && kits->consent.Active();
    if (panel && panel->ActiveSelf() != asking) panel->SetActive(asking);
}

void ConsentPanel::OnClickAccept() {
    Answer(true);
}

void ConsentPanel::OnClickDecline() {
    Answer(false);
}

}  // namespace dalvony

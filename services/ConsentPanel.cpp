/*
 * Keeps the prompt on screen in step with the consent kit and passes the player's yes or no back
 * to it. AddTo puts the component on the canvas and finds the panel and buttons by path, and Awake
 * ties the buttons to the click handlers. After that LateUpdate polls the kit, so answering or
 * calling ShowPrivacySettings never touches the panel directly: the panel follows the kit's state.
 */
#include "services/ConsentPanel.h"

#include "platform/core/Scene.h"
#include "platform/services/ServiceKits.h"
#include "platform/ui/Button.h"
#include "scene/ConsentScreen.h"

namespace dalvony {
namespace {

void Answer(bool accepted) {
    if (engine::ServiceKits* kits = engine::FindKits()) kits->consent.Answer(accepted);
}

}  // namespace

void ConsentPanel::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&ConsentPanel::ShowPrivacySettings>("ShowPrivacySettings");
    ops.Add<&ConsentPanel::OnClickAccept>("OnClickAccept");
    ops.Add<&ConsentPanel::OnClickDecline>("OnClickDecline");
}

bool ConsentPanel::AddTo(engine::Scene& scene) {
    engine::GameObject* canvas = BuildConsentScreen(scene);
    if (!canvas) return false;
    auto& consent = canvas->AddComponent<ConsentPanel>();
    consent.panel = scene.Find("ConsentCanvas/ConsentPanel");
    auto button = [&scene](std::string_view path) {
        engine::GameObject* object = scene.Find(path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    };
    consent.acceptButton = button("ConsentCanvas/ConsentPanel/Card/AcceptButton");
    consent.declineButton = button("ConsentCanvas/ConsentPanel/Card/DeclineButton");
    // False when any of the three paths finds nothing; the component stays on the canvas even
    // then.
    return consent.panel && consent.acceptButton && consent.declineButton;
}

void ConsentPanel::ShowPrivacySettings() {
    if (engine::ServiceKits* kits = engine::FindKits()) kits->consent.ShowPrompt();
}

void ConsentPanel::Awake() {
    if (acceptButton) acceptButton->onClick.AddListener([this] { OnClickAccept(); });
    if (declineButton) declineButton->onClick.AddListener([this] { OnClickDecline(); });
}

void ConsentPanel::LateUpdate() {
    engine::ServiceKits* kits = engine::FindKits();
    // Without kits nothing is being asked, so a visible panel is hidden.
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

/*
 * Runs a two-step tutorial in which a hand moves from one breeding button to the next. Start()
 * either removes the panel, if the tutorial is already done, or shows the first step; each tap on
 * the hand then clicks the button beneath it and advances currentTutoStep. After the second tap
 * the panel records completion, brings the HUD bars back and hides itself.
 */
#include "farm/TutorialPanel.h"

#include <array>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UIHandler.h"

namespace dalvony {
namespace {

// One text for each step, and the array's size also bounds StepButton(). OnClickTutorialHand()
// closes the panel at step 1, so a further step needs a change there too.
constexpr std::array<std::string_view, 2> kStepTexts{"Tap here to create a baby boy!",
                                                     "Tap here to create a baby girl!"};
// Where the hand sits on its button.
constexpr engine::Vec2 kHandOffset{50, 50};

}  // namespace

void TutorialPanel::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&TutorialPanel::SetNextStep>("SetNextStep");
    ops.Add<&TutorialPanel::OnClickTutorialHand>("OnClickTutorialHand");
    ops.Add<&TutorialPanel::CloseTutorial>("CloseTutorial");
}

void TutorialPanel::Start() {
    const UIHandler* ui = UIHandler::Instance();
    // A nonzero value means the tutorial was finished earlier. The return matters: nothing below
    // may set up a panel that is being destroyed.
    if (ui && ui->Tutorial() != 0) {
        ShowBars(true);
        scene().Destroy(gameObject());
        return;
    }
    if (gameObject().ChildCount() > 0) SetShown(&gameObject().Child(0), true);
    ShowBars(false);
    if (hand)
        if (auto* button = hand->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OnClickTutorialHand(); });
    SetNextStep();
}

// Null for a step past the last text or child, which is how SetNextStep() knows there is nothing
// left to show.
engine::GameObject* TutorialPanel::StepButton(int step) const {
    if (!AllButtonParent || step < 0 || step >= int(kStepTexts.size()) ||
        step >= AllButtonParent->ChildCount())
        return nullptr;
    return &AllButtonParent->Child(step);
}

void TutorialPanel::SetNextStep() {
    engine::GameObject* target = StepButton(currentTutoStep);
    if (!target) return;
    if (tutorialText) tutorialText->text = kStepTexts[std::size_t(currentTutoStep)];
    if (hand) {
        hand->SetParent(target, false);
        // Set after the hand has its new parent, because the offset is meant relative to that
        // button.
        if (auto* rect = hand->GetComponent<engine::RectTransform>()) rect->anchoredPosition = kHandOffset;
    }
    if (auto* button = target->GetComponent<engine::Button>()) button->interactable = true;
}

void TutorialPanel::OnClickTutorialHand() {
    // The hand covers the button, so the tap is passed on by invoking the button's own click
    // listeners.
    if (engine::GameObject* target = StepButton(currentTutoStep))
        if (auto* button = target->GetComponent<engine::Button>()) button->onClick.Invoke();
    // Tested before the increment, so it is the second tap that closes. The step then becomes 2,
    // StepButton() gives null and SetNextStep() changes nothing.
    if (currentTutoStep == 1) CloseTutorial();
    ++currentTutoStep;
    SetNextStep();
}

void TutorialPanel::CloseTutorial() {
    UIHandler* ui = UIHandler::Instance();
    // Done first: the breeding hand waits for the end of this panel.
    if (ui) {
        ui->SetTutorial(1);
        ui->EnableHandOnBaby();
    }
    // The bars return even without a UIHandler, so the player is not left without a HUD.
    ShowBars(true);
    SetShown(&gameObject(), false);
}

void TutorialPanel::ShowBars(bool shown) {
    SetShown(topHud, shown);
    SetShown(bottomHud, shown);
}

void TutorialPanel::RemapReferences(const engine::ReferenceMap& map) {
    AllButtonParent = map.Remap(AllButtonParent);
    hand = map.Remap(hand);
    tutorialText = map.Remap(tutorialText);
    tutorialTextBg = map.Remap(tutorialTextBg);
}

}  // namespace dalvony

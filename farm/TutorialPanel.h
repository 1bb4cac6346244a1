#pragma once
// The first-run panel: on a fresh installation it hides both HUD bars and walks the player through
// breeding the first two calves with a pointing hand, then hands over to the HUD's breeding hand. It
// runs once per installation ("AllTutorialStep").

#include "platform/core/Component.h"
#include "scene/SceneBinding.h"

namespace engine {
class Text;
}

namespace dalvony {

class TutorialPanel : public engine::Behaviour<TutorialPanel> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    void Start() override;
    // Puts the hand on the button of the current step.
    void SetNextStep();
    // The player tapped the hand: the button under it is clicked.
    void OnClickTutorialHand();
    void CloseTutorial();
    void RemapReferences(const engine::ReferenceMap& map) override;

    engine::GameObject* topHud = nullptr;
    engine::GameObject* bottomHud = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("topHud", &TutorialPanel::topHud),
        Ref("bottomHud", &TutorialPanel::bottomHud),
    };
    int currentTutoStep = 0;
    // The two breeding buttons are its first and second child.
    engine::GameObject* AllButtonParent = nullptr;
    engine::GameObject* hand = nullptr;  // itself a button
    engine::Text* tutorialText = nullptr;
    engine::GameObject* tutorialTextBg = nullptr;

private:
    // The breeding button of a step (0 and 1), or null.
    engine::GameObject* StepButton(int step) const;
    void ShowBars(bool shown);
};

}  // namespace dalvony

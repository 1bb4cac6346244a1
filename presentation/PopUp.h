#pragma once
// The one-at-a-time message box: a title, a text and an OK button over a dimming overlay. A new message
// replaces the box on screen at once, so there is never more than one.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"
#include "presentation/HudTemplates.h"
#include "scene/SceneBinding.h"

namespace dalvony {

class PopUp : public engine::Behaviour<PopUp>, public engine::Singleton<PopUp> {
public:
    void DisplayPopup(const std::string& title, const std::string& description, bool isOneButton);
    // The box on screen, if any.
    engine::GameObject* Box() const;
    // The box closed itself (its OK button).
    void Closed(engine::GameObject& box);
    // Closes the box on screen as its OK button does (the back key); false when there is none.
    bool CloseBox();
    // A tap on the overlay: outside the box it closes the box, which may have no OK button.
    void OnClickOverlay();

    const engine::GameObject* _popUpPre = nullptr;  // the box, with a PopupInfo
    engine::GameObject* _popUpParent = nullptr;     // the overlay the box sits on

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref(kPopUpBoxTemplate, &PopUp::_popUpPre),
        Ref("_popUpParent", &PopUp::_popUpParent),
    };

private:
    engine::ObjectId popUp = 0;  // the box on screen (an id: the box destroys itself)
};

}  // namespace dalvony

#pragma once
// The message box's own parts; its OK button shrinks the box away and closes the overlay.

#include "platform/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace dalvony {

class PopupInfo : public engine::Behaviour<PopupInfo> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    void Start() override;
    void OnClickOk();
    void RemapReferences(const engine::ReferenceMap& map) override;

    engine::Button* okButton = nullptr;
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
};

}  // namespace dalvony

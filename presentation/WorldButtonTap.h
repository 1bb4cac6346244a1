#pragma once
// A farm object that raises its own event when the player taps it, whatever its tag.

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace dalvony {

class WorldButtonTap : public engine::Behaviour<WorldButtonTap> {
public:
    // The camera's tap dispatch calls it for the tapped object.
    void OnPointerClick() { OnClick.Invoke(); }

    engine::ClickEvent OnClick;
};

}  // namespace dalvony

#pragma once
// Transient messages (the video-not-available texts): hidden again 2 seconds after each showing, or
// `time` + 2 seconds when `isTimeGiven`. Shown again meanwhile, the wait starts over.

#include "platform/core/Component.h"

namespace dalvony {

class DisableAfterDelay : public engine::Behaviour<DisableAfterDelay> {
public:
    static constexpr float kShownTime = 2;

    static void DeclareOperations(engine::OperationTable& ops);

    void OnEnable() override;
    void Hide();

    bool isTimeGiven = false;
    float time = 0;
};

// The same with its own delay.
class DisableObjectAfterDelay : public engine::Behaviour<DisableObjectAfterDelay> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    void OnEnable() override;
    void Hide();

    float delay = 0;
};

}  // namespace dalvony

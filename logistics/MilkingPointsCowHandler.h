#pragma once
// Starts the milking-point figures: while a milk stand is in use, one more every 5 s (after a 2 s
// pause), up to five and never more than the cows in milking.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

namespace dalvony {

class MilkingPointsCowHandler : public engine::Behaviour<MilkingPointsCowHandler>,
                                public engine::Singleton<MilkingPointsCowHandler> {
public:
    static constexpr int kMostFigures = 5;
    static constexpr float kStepSeconds = 5;
    static constexpr float kPauseSeconds = 2;

    engine::GameObject* parent = nullptr;  // the farm controller's characterParent, taken at start
    int totalCows = 0;                     // figures present

    void Start() override;
    // Makes one figure after the pause, if there is room for one.
    engine::Routine InstantiateCharacter();
    void InstantiateCow();
    void Callback(engine::GameObject& g);

private:
    engine::Routine WatchStands();
};

}  // namespace dalvony

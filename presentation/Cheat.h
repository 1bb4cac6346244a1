#pragma once
// The developers' money gesture: a press held more than 10 seconds (by the seconds part of the hold,
// 0 to 59) on its object adds 10^16 money. It works only when the game was started with --dev.

#include <optional>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"

namespace dalvony {

class Cheat : public engine::Behaviour<Cheat> {
public:
    static constexpr int kHoldSeconds = 10;

    // Set once at start from the command line; false in every normal start.
    static inline bool enabledByCommandLine = false;

    static void DeclareOperations(engine::OperationTable& ops);

    void OnPointerDown();
    void OnPointerUp();
    void OnClickAdd_10M_Cells();

    void Update() override;

    engine::LocalDateTime startTime, endTime;
    bool isCheatEnabled = false;

private:
    bool pressed_ = false;
};

}  // namespace dalvony

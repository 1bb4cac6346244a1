#pragma once
// One product item after the cows: the meat being cut from a cow, its skin, and each unit of milk or
// skin being made into a box at a factory. It waits its production time, leaves once its queue has
// room (and no truck is loading there), is carried to the queue by a worker and then waits there as
// one box until an export truck takes it. It has no model: the carrier and the queue's box stack show
// it. Its record is its saved state, as for the cows.

#include "farm/WalkingAgent.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace dalvony {

class CharacterHandler;

class Character_AfterMeatFActory : public engine::Behaviour<Character_AfterMeatFActory>, public WalkingAgent {
public:
    Character_AfterMeatFActory() : WalkingAgent(CharacterType::CowAtMeatFactory) {}

    static void DeclareOperations(engine::OperationTable& ops);

    void Init();
    // A restored item: its record, Init, and its place in its factory's progress list.
    void Restore(CharacterRecord record);

    void Update() override;

    // The production time of the item's kind in seconds (0 for a kind that is not produced).
    float TimeToStay() const;
    void SetObjectParent(CharacterType type);
    void MoveToNext();
    void OnReachedCallback();
    void OnReachedAtTarget();
    engine::Routine StartFromRemainStayTime();
    // An export truck's loader took this box from the queue.
    void SendToSuperMarket();
    // Only an item in production is in its factory's progress list.
    void UpdateAllListOfProgress();
    void RemoveData_From_AllListOfProgress();
    bool CheckIfInQueue() const;

private:
    CharacterHandler& Handler() const;
};

}  // namespace dalvony

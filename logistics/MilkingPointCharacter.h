#pragma once
// The milking-point figure: it walks from the milking wait area to a milk stand that no cow holds
// (only looking at the stand, never taking it), calls a milker there, waits for his bar and walks back.

#include "platform/core/Component.h"

namespace engine {
class Image;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace dalvony {

class MilkingPointCharacter : public engine::Behaviour<MilkingPointCharacter> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    engine::NavMeshAgent* agent = nullptr;
    engine::Transform* target = nullptr;
    int ind = -1;  // the sibling index of its milk stand
    engine::Image* fillImage = nullptr;
    engine::ObjectId milkMen = 0;  // its milker
    bool isMovingToTarget = false;
    bool isreturning = false;
    // Called with the figure's object when it is back, just before it goes.
    void (*callBack)(engine::GameObject& g) = nullptr;

    void Init();
    void MoveToTarget();
    void PlayIdleAnimation();
    // Its milker has come (`g`): the bar runs, then both go back.
    void StartFillingAnim(engine::GameObject& g);
    void ReturnToHome();
    void Update() override;

    // Timer targets: a figure just sent somewhere still reads as arrived for a moment.
    void SetMovingAfterDelay() { isMovingToTarget = true; }
    void SetReturningAfterDelay() { isreturning = true; }

private:
    void Play(const char* state);
    void FillingDone();
};

}  // namespace dalvony

#pragma once
// A farm hand on foot: the milker a milking cow calls to its stand, and the grass hand of a grass
// truck. He walks to his target, calls back there, and when sent home walks back and removes himself.

#include <functional>

#include "platform/core/Component.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace dalvony {

enum class BoyType : int {
    Milking = 0,
    TruckGrass = 1,
};

class CowBoyCharacter : public engine::Behaviour<CowBoyCharacter> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    // Set by whoever creates him, before Init.
    engine::Transform* target = nullptr;
    engine::Transform* returnTarget = nullptr;
    BoyType boyType = BoyType::Milking;
    // Called with his own object when he reaches `target`.
    std::function<void(engine::GameObject&)> callBack;
    // Called when he is back at `returnTarget`, just before he goes.
    std::function<void()> callBack_OnComplete;

    bool isMovingToTarget = false;
    bool isreturning = false;

    void Init();
    void MoveToTarget();
    void PlayIdleAnimation();
    void ReturnToHome();
    void Update() override;

    // Timer targets: an agent just sent somewhere still reads as arrived, so arrivals count only
    // after a while.
    void SetMovingAfterDelay() { isMovingToTarget = true; }
    void SetReturningAfterDelay() { isreturning = true; }

private:
    void Play(const char* state);
    engine::NavMeshAgent* agent_ = nullptr;
};

}  // namespace dalvony

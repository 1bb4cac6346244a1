/*
 * Runs a farm hand's round trip as two legs, each started by a walk order and a timer. The timer
 * raises that leg's flag, and Update accepts an arrival only while a flag is up. At the target he
 * calls back and waits until ReturnToHome is called; back home he reports and destroys himself.
 * Target and agent must be in place before Init, or he never sets off.
 */
#include "logistics/CowBoyCharacter.h"

#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"

namespace dalvony {
namespace {

constexpr float kStoppingDistance = 0.005f;
constexpr float kArrivalDelay = 2;

}  // namespace

void CowBoyCharacter::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&CowBoyCharacter::SetMovingAfterDelay>("SetMovingAfterDelay");
    ops.Add<&CowBoyCharacter::SetReturningAfterDelay>("SetReturningAfterDelay");
    ops.Add<&CowBoyCharacter::ReturnToHome>("ReturnToHome");
}

void CowBoyCharacter::Init() {
    agent_ = GetComponent<engine::NavMeshAgent>();
    if (agent_) agent_->SetStoppingDistance(kStoppingDistance);
    MoveToTarget();
}

void CowBoyCharacter::MoveToTarget() {
    // Gives no new order while he is still farther from his destination than the stopping
    // distance.
    if (!agent_ || !target || agent_->RemainingDistance() > agent_->StoppingDistance()) return;
    Play("CowBoy_Walk With Hay");
    // For the first two seconds of the leg neither flag is set, so Update ignores a distance that
    // still reads as arrived.
    Invoke("SetMovingAfterDelay", kArrivalDelay);
    agent_->SetDestination(target->Position());
}

void CowBoyCharacter::PlayIdleAnimation() {
    Play("Cow Boy Hay Pickup");
    if (callBack) callBack(gameObject());
}

void CowBoyCharacter::ReturnToHome() {
    if (!returnTarget || !agent_) return;
    Play(boyType == BoyType::TruckGrass ? "CowBoy_Walk" : "CowBoy_Walk With Hay");
    Invoke("SetReturningAfterDelay", kArrivalDelay);
    agent_->SetDestination(returnTarget->Position());
}

void CowBoyCharacter::Update() {
    if (!agent_ || !agent_->IsActiveAndEnabled() || agent_->PathPending()) return;
    // Strictly less: at a stopping distance of 0.005, 0.004 counts as standing and 0.005 does not.
    const bool standing = agent_->RemainingDistance() < agent_->StoppingDistance();
    if (!standing) return;
    if (isMovingToTarget) {
        // Cleared before the callback, so one arrival is reported once even though he goes on
        // standing there.
        isMovingToTarget = false;
        PlayIdleAnimation();
    } else if (isreturning) {
        isreturning = false;
        if (callBack_OnComplete) callBack_OnComplete();
        scene().Destroy(gameObject());
    }
}

void CowBoyCharacter::Play(const char* state) {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

}  // namespace dalvony

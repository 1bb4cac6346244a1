/*
 * Walks one figure about its area with a NavMeshAgent. Update drives it: a standing figure gets
 * its next point from MoveToTarget, and once isreturning is set the figure goes through
 * ReturnToHome a single time and then reports through callBack on arrival.
 */
#include "logistics/MovingCharacter.h"

#include "farm/CharacterHandler.h"
#include "logistics/AmbientPoints.h"
#include "platform/navigation/NavMeshAgent.h"

namespace dalvony {

void MovingCharacter::Init() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    MoveToTarget();
}

void MovingCharacter::MoveToTarget() {
    // A figure still on its way keeps its present target.
    if (!agent || agent->RemainingDistance() > agent->StoppingDistance()) return;
    target =
        AmbientLocalPoint(thischaracterType == CharacterType::CowAtFeeding ? CharacterType::CowAtFeeding
                                                                           : CharacterType::CowAtMilking);
    if (!target) return;
    isMovingToTarget = true;
    agent->SetDestination(target->Position());
}

// While a path is being found the remaining distance says nothing, so such frames are skipped: a
// figure never counts as standing before it has set off.
void MovingCharacter::Update() {
    if (!agent || !agent->IsActiveAndEnabled() || agent->PathPending()) return;
    const bool walking = agent->RemainingDistance() > agent->StoppingDistance();
    if (isreturning) {
        // isDone lets ReturnToHome run once; without it the destination would be set anew on every
        // frame and callBack never reached.
        if (!isDone) {
            isDone = true;
            ReturnToHome(gameObject());
        } else if (!walking && callBack) {
            // Repeats on each frame the figure stands at home until it is removed, so the receiver
            // must cope with repeated calls.
            callBack(gameObject());
        }
        return;
    }
    if (walking)
        isMovingToTarget = false;
    else
        MoveToTarget();
}

void MovingCharacter::ReturnToHome(engine::GameObject& g) {
    isreturning = true;
    CharacterHandler* farm = CharacterHandler::Instance();
    if (farm && farm->characterParent) g.SetParent(farm->characterParent);
    // A feeding figure heads for a Calf point, the same kind of point at which its area creates
    // figures when no position is given.
    target = AmbientTargetPoint(thischaracterType == CharacterType::CowAtFeeding
                                    ? CharacterType::Calf
                                    : CharacterType::CowAtFeeding_InQueue);
    if (!target || !agent) return;
    isMovingToTarget = true;
    agent->SetDestination(target->Position());
}

}  // namespace dalvony

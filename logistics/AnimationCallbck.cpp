/*
 * Turns the events of a walking clip into speed changes on the agent that carries the model. The
 * events arrive by the operation names declared here. Stopping sets the speed to zero, and
 * starting gives back the speed read from the farm at Start.
 */
#include "logistics/AnimationCallbck.h"

#include "farm/CharacterHandler.h"
#include "farm/Character_Navmesh.h"
#include "logistics/MilkingPointCharacter.h"
#include "logistics/MovingCharacter.h"
#include "platform/navigation/NavMeshAgent.h"

namespace dalvony {

void AnimationCallbck::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&AnimationCallbck::OnStopWalking>("OnStopWalking");
    ops.Add<&AnimationCallbck::OnStartWalking>("OnStartWalking");
}

void AnimationCallbck::Start() {
    // Without a farm controller the speed keeps its initial 0, and a start event then leaves the
    // walker standing.
    if (CharacterHandler* handler = CharacterHandler::Instance()) speed = handler->agentSpeed;
}

void AnimationCallbck::OnStopWalking() {
    SetWalkerSpeed(0);
}

void AnimationCallbck::OnStartWalking() {
    engine::GameObject* parent = gameObject().Parent();
    // A start event under a hidden parent is dropped; a stop event has no such check.
    if (parent && !parent->ActiveInHierarchy()) return;
    SetWalkerSpeed(speed);
}

// An ambient figure is its own model; a cow's model sits under the cow whose agent walks it.
void AnimationCallbck::SetWalkerSpeed(float value) {
    engine::NavMeshAgent* walker = nullptr;
    if (gameObject().CompareTag("RandomMovement")) {
        if (auto* figure = GetComponent<MovingCharacter>())
            walker = figure->agent;
        else if (auto* pointFigure = GetComponent<MilkingPointCharacter>())
            walker = pointFigure->agent;
    } else if (engine::GameObject* parent = gameObject().Parent()) {
        if (auto* cow = parent->GetComponent<Character_Navmesh>()) walker = cow->agent;
    }
    // Only the speed is touched, not the destination.
    if (walker) walker->SetSpeed(value);
}

}  // namespace dalvony

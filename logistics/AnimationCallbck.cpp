#include "logistics/AnimationCallbck.h"

#include "farm/CharacterHandler.h"
#include "farm/Character_Navmesh.h"
#include "platform/navigation/NavMeshAgent.h"

namespace dalvony {

void AnimationCallbck::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&AnimationCallbck::OnStopWalking>("OnStopWalking");
    ops.Add<&AnimationCallbck::OnStartWalking>("OnStartWalking");
}

void AnimationCallbck::Start() {
    if (CharacterHandler* handler = CharacterHandler::Instance()) speed = handler->agentSpeed;
}

void AnimationCallbck::OnStopWalking() {
    SetWalkerSpeed(0);
}

void AnimationCallbck::OnStartWalking() {
    engine::GameObject* parent = gameObject().Parent();
    if (parent && !parent->ActiveInHierarchy()) return;
    SetWalkerSpeed(speed);
}

// The model sits under the cow whose agent walks it.
void AnimationCallbck::SetWalkerSpeed(float value) {
    engine::GameObject* parent = gameObject().Parent();
    auto* cow = parent ? parent->GetComponent<Character_Navmesh>() : nullptr;
    if (cow && cow->agent) cow->agent->SetSpeed(value);
}

}  // namespace dalvony

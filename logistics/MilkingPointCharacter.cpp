#include "logistics/MilkingPointCharacter.h"

#include "farm/CharacterHandler.h"
#include "logistics/AmbientPoints.h"
#include "logistics/CowBoyCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"

namespace dalvony {
namespace {

constexpr float kStoppingDistance = 0.005f;
constexpr float kHomeStoppingDistance = 0.5f;
constexpr float kArrivalDelay = 2;
constexpr float kFillSeconds = 3;

MilkingPointCharacter* Resolve(engine::Scene& scene, engine::ObjectId id) {
    engine::GameObject* object = scene.Resolve(id);
    return object ? object->GetComponent<MilkingPointCharacter>() : nullptr;
}

void SendHome(engine::GameObject* milker) {
    if (auto* boy = milker ? milker->GetComponent<CowBoyCharacter>() : nullptr) boy->ReturnToHome();
}

}  // namespace

void MilkingPointCharacter::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&MilkingPointCharacter::SetMovingAfterDelay>("SetMovingAfterDelay");
    ops.Add<&MilkingPointCharacter::SetReturningAfterDelay>("SetReturningAfterDelay");
}

void MilkingPointCharacter::Init() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (agent) agent->SetStoppingDistance(kStoppingDistance);
    MoveToTarget();
}

void MilkingPointCharacter::MoveToTarget() {
    if (!agent || agent->RemainingDistance() > agent->StoppingDistance()) return;
    target = FreeMilkStand();
    if (!target) {
        // Every stand is held by a cow: there is no milker to fetch.
        ReturnToHome();
        return;
    }
    ind = target->gameObject().SiblingIndex();
    if (isMovingToTarget) return;
    Invoke("SetMovingAfterDelay", kArrivalDelay);
    agent->SetDestination(target->Position());
}

void MilkingPointCharacter::Update() {
    if (!agent || !agent->IsActiveAndEnabled() || agent->PathPending()) return;
    if (agent->RemainingDistance() >= agent->StoppingDistance()) return;
    if (isMovingToTarget) {
        isMovingToTarget = false;
        PlayIdleAnimation();
    } else if (isreturning) {
        isreturning = false;
        if (callBack) callBack(gameObject());
        scene().Destroy(gameObject());
    }
}

void MilkingPointCharacter::PlayIdleAnimation() {
    CharacterHandler* farm = CharacterHandler::Instance();
    CowBoyCharacter* milker = farm ? farm->InstantiateCowBoy(target, nullptr, false, ind) : nullptr;
    if (milker) {
        milkMen = milker->gameObject().Id();
        engine::Scene* here = &scene();
        const engine::ObjectId figure = gameObject().Id();
        milker->callBack = [here, figure](engine::GameObject& g) {
            if (MilkingPointCharacter* self = Resolve(*here, figure))
                self->StartFillingAnim(g);
            else
                SendHome(&g);
        };
    } else {
        ReturnToHome();
    }
    const int r = engine::Engine::Current().CosmeticRand().Range(0, 100);
    Play(r < 25 ? "Idle_1" : r < 50 ? "Idle_2" : r < 75 ? "Idle_3" : "Idle_4");
}

void MilkingPointCharacter::StartFillingAnim(engine::GameObject& /*g*/) {
    if (!fillImage) {
        FillingDone();
        return;
    }
    fillImage->fillAmount = 0;
    if (engine::GameObject* bar = fillImage->gameObject().Parent()) bar->SetActive(true);
    engine::Scene& here = scene();
    const engine::ObjectId figure = gameObject().Id();
    here.Tweens()
        .Float(fillImage->gameObject(), &fillImage->fillAmount, 1, kFillSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([&here, figure] {
            if (MilkingPointCharacter* self = Resolve(here, figure)) self->FillingDone();
        });
}

void MilkingPointCharacter::FillingDone() {
    if (fillImage)
        if (engine::GameObject* bar = fillImage->gameObject().Parent()) bar->SetActive(false);
    ReturnToHome();
    SendHome(milkMen ? scene().Resolve(milkMen) : nullptr);
    milkMen = 0;
}

// Home is the milking wait area it came from.
void MilkingPointCharacter::ReturnToHome() {
    target = AmbientTargetPoint(CharacterType::CowAtMilking);
    if (!target || !agent) {
        if (callBack) callBack(gameObject());
        scene().Destroy(gameObject());
        return;
    }
    Play("BabyCrawlingAnim");
    Invoke("SetReturningAfterDelay", kArrivalDelay);
    agent->SetStoppingDistance(kHomeStoppingDistance);
    agent->SetDestination(target->Position());
}

void MilkingPointCharacter::Play(const char* state) {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

}  // namespace dalvony

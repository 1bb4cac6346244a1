/*
 * Runs one figure's trip to a milk stand and back. Init sets off through MoveToTarget, and Update
 * leaves the arrival to errand::Arrive, which is given PlayIdleAnimation for the stop. There a
 * milker is called, his callback starts the bar, and FillingDone sends both of them home.
 */
#include "logistics/MilkingPointCharacter.h"

#include "farm/CharacterHandler.h"
#include "logistics/AmbientPoints.h"
#include "logistics/CowBoyCharacter.h"
#include "logistics/Errand.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace dalvony {
namespace {

constexpr float kHomeStoppingDistance = 0.5f;

// Accepts null and objects without a CowBoyCharacter, so callers can pass on a failed lookup
// unchecked.
void SendHome(engine::GameObject* milker) {
    if (auto* boy = milker ? milker->GetComponent<CowBoyCharacter>() : nullptr) boy->ReturnToHome();
}

}  // namespace

void MilkingPointCharacter::DeclareOperations(engine::OperationTable& ops) {
    errand::DeclareTimers<MilkingPointCharacter>(ops);
}

void MilkingPointCharacter::Init() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (agent) agent->SetStoppingDistance(errand::kStoppingDistance);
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
    // PlayIdleAnimation later hands this index to InstantiateCowBoy together with the stand.
    ind = target->gameObject().SiblingIndex();
    if (isMovingToTarget) return;
    errand::HeadFor(*this, *target, errand::Leg::ToStop);
}

void MilkingPointCharacter::Update() {
    errand::Arrive(*this, &MilkingPointCharacter::PlayIdleAnimation, callBack);
}

void MilkingPointCharacter::PlayIdleAnimation() {
    CharacterHandler* farm = CharacterHandler::Instance();
    CowBoyCharacter* milker = farm ? farm->InstantiateCowBoy(target, nullptr, false, ind) : nullptr;
    if (milker) {
        milkMen = milker->gameObject().Id();
        // The figure may be gone before the milker arrives, so the callback holds a Later handle
        // instead of `this`. If the figure is gone, the milker is sent home, as no bar would ever
        // release him.
        milker->callBack = [self = errand::Later<MilkingPointCharacter>(*this)](engine::GameObject& g) {
            if (MilkingPointCharacter* figure = self.Get())
                figure->StartFillingAnim(g);
            else
                SendHome(&g);
        };
    } else {
        // With no milker there is nobody to start the bar, so the figure turns back at once.
        ReturnToHome();
    }
    // A draw of 60 fails the tests for 25 and 50 but passes the one for 75, so Idle_3 plays.
    const int r = engine::Engine::Current().CosmeticRand().Range(0, 100);
    Play(r < 25 ? "Idle_1" : r < 50 ? "Idle_2" : r < 75 ? "Idle_3" : "Idle_4");
}

void MilkingPointCharacter::StartFillingAnim(engine::GameObject& /*g*/) {
    errand::FillBar(*this, fillImage, &MilkingPointCharacter::FillingDone);
}

void MilkingPointCharacter::FillingDone() {
    errand::ShowBar(fillImage, false);
    ReturnToHome();
    // The milker is kept as an id and resolved only now, because he may have been removed while
    // the bar ran.
    SendHome(milkMen ? scene().Resolve(milkMen) : nullptr);
    milkMen = 0;
}

// Home is the milking wait area it came from.
void MilkingPointCharacter::ReturnToHome() {
    target = AmbientTargetPoint(CharacterType::CowAtMilking);
    // With no way to walk home the trip ends on the spot; Finish still gets callBack, through
    // which the handler counts the figure out.
    if (!target || !agent) return errand::Finish(gameObject(), callBack);
    Play("BabyCrawlingAnim");
    // Replaces the stopping distance that Init set for the stand.
    agent->SetStoppingDistance(kHomeStoppingDistance);
    errand::HeadFor(*this, *target, errand::Leg::Back);
}

void MilkingPointCharacter::Play(const char* state) {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

}  // namespace dalvony

/*
 * Decides when a milking-point figure is made and builds it. WatchStands runs from Start and,
 * while usedMilkingStand is not empty, awaits InstantiateCharacter, which pauses and checks the
 * limits before calling InstantiateCow. Each figure carries FigureHome as its callback, so its
 * return lowers totalCows and makes room for another.
 */
#include "logistics/MilkingPointsCowHandler.h"

#include "farm/CharacterHandler.h"
#include "logistics/AmbientPoints.h"
#include "logistics/MilkingPointCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"

namespace dalvony {
namespace {

constexpr float kFigureRadius = 0.2f;

void FigureHome(engine::GameObject& g) {
    if (MilkingPointsCowHandler* handler = MilkingPointsCowHandler::Instance()) handler->Callback(g);
}

}  // namespace

void MilkingPointsCowHandler::Start() {
    if (CharacterHandler* farm = CharacterHandler::Instance()) parent = farm->characterParent;
    StartCoroutine(WatchStands());
}

engine::Routine MilkingPointsCowHandler::WatchStands() {
    for (;;) {
        CharacterHandler* farm = CharacterHandler::Instance();
        // The pause is awaited inside the pass, so while a stand is in use a pass takes 2 + 5 = 7
        // s, otherwise 5 s.
        if (farm && !farm->usedMilkingStand.empty()) co_await InstantiateCharacter();
        co_await engine::WaitForSeconds(kStepSeconds);
    }
}

engine::Routine MilkingPointsCowHandler::InstantiateCharacter() {
    co_await engine::WaitForSeconds(kPauseSeconds);
    CharacterHandler* farm = CharacterHandler::Instance();
    // The limits are checked after the pause because the counts can change during it. With 3
    // figures and 3 cows in milking nothing is made.
    if (farm && totalCows < kMostFigures && totalCows < farm->CowInMilking.Get()) InstantiateCow();
}

void MilkingPointsCowHandler::InstantiateCow() {
    CharacterHandler* farm = CharacterHandler::Instance();
    // The figure borrows the feeding cow's template; the MilkingPointCharacter added below gives
    // it its behaviour.
    const engine::GameObject* original =
        farm ? farm->GetAmbientCharacterTemplate(CharacterType::CowAtFeeding) : nullptr;
    engine::Transform* start = AmbientTargetPoint(CharacterType::CowAtMilking);
    // A figure comes only for a stand it can go to.
    if (!original || !start || !FreeMilkStand()) return;
    engine::GameObject& object = scene().Instantiate(*original, start->Position(), engine::Quat{}, parent);
    // Counted before Init, which can already end the trip if no stand is free; Callback must find
    // this figure in the count.
    ++totalCows;
    auto& figure = object.AddComponent<MilkingPointCharacter>();
    figure.agent = object.GetComponent<engine::NavMeshAgent>();
    if (figure.agent) {
        figure.agent->SetEnabled(true);
        figure.agent->SetRadius(kFigureRadius);
        // Holds only until Init, which sets the errand stopping distance.
        figure.agent->SetStoppingDistance(0);
    }
    if (engine::GameObject* fill = object.Find("Canvas/FillBg/FillImage")) {
        figure.fillImage = fill->GetComponent<engine::Image>();
        if (figure.fillImage) figure.fillImage->fillAmount = 0;
        if (engine::GameObject* bar = fill->Parent()) bar->SetActive(false);
    }
    // The callback must be in place before Init for the same reason: a trip that ends there still
    // has to report back.
    figure.callBack = &FigureHome;
    figure.Init();
    if (auto* animator = object.GetComponentInChildren<engine::Animator>())
        animator->Play("BabyCrawlingAnim");
}

void MilkingPointsCowHandler::Callback(engine::GameObject& /*g*/) {
    --totalCows;
}

}  // namespace dalvony

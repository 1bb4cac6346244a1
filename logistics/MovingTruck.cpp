#include "logistics/MovingTruck.h"

#include "logistics/CowBoyCharacter.h"
#include "logistics/TruckHandler.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "presentation/RotateMe.h"

namespace dalvony {
namespace {

constexpr float kStoppingDistance = 0.005f;
// A truck just sent somewhere still reads as arrived for a moment.
constexpr float kArrivalDelay = 2;
constexpr float kFillSeconds = 3;
constexpr const char* kFillImagePath = "Canvas/FillBg/FillImage";

RotateMe* Wheel(engine::GameObject& truck, const char* path) {
    engine::GameObject* wheel = truck.Find(path);
    return wheel ? wheel->GetComponent<RotateMe>() : nullptr;
}

void ShowBar(engine::Image* fill, bool shown) {
    if (!fill) return;
    if (engine::GameObject* bar = fill->gameObject().Parent()) bar->SetActive(shown);
}

}  // namespace

void MovingTruck::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&MovingTruck::SetMovingAfterDelay>("SetMovingAfterDelay");
    ops.Add<&MovingTruck::SetReturningAfterDelay>("SetReturningAfterDelay");
}

void MovingTruck::Init() {
    rotateMeWheelfront = Wheel(gameObject(), "Truck/WheelFront");
    rotateMeWheelBack = Wheel(gameObject(), "Truck/WheelBack");
    if (truckType == TruckType::MilkTruck)
        if (engine::GameObject* fill = gameObject().Find(kFillImagePath))
            fillImage = fill->GetComponent<engine::Image>();
    if (agent) agent->SetStoppingDistance(kStoppingDistance);
    MoveToTarget();
}

void MovingTruck::MoveToTarget() {
    if (!agent || agent->RemainingDistance() > agent->StoppingDistance()) return;
    target = midPoint;
    if (!target || isMovingToTarget) return;
    SpinWheels(true);
    Invoke("SetMovingAfterDelay", kArrivalDelay);
    agent->SetDestination(target->Position());
}

void MovingTruck::Update() {
    if (!agent || agent->PathPending() || agent->RemainingDistance() >= agent->StoppingDistance()) return;
    if (isMovingToTarget) {
        isMovingToTarget = false;
        DoAtMidPoint();
    }
    if (isreturning) {
        isreturning = false;
        if (callBack_OnCompleteGrass) callBack_OnCompleteGrass(gameObject());
        scene().Destroy(gameObject());
    }
}

void MovingTruck::DoAtMidPoint() {
    SpinWheels(false);
    if (truckType == TruckType::GrassTruck) {
        CowBoyCharacter* hand = truckhandler ? truckhandler->CreateCowBoyForGrass() : nullptr;
        if (!hand) {
            ReturnToHome();
            return;
        }
        engine::GameObject* fill = hand->gameObject().Find(kFillImagePath);
        fillImage = fill ? fill->GetComponent<engine::Image>() : nullptr;
        milkMen = hand->gameObject().Id();
        engine::Scene* here = &scene();
        const engine::ObjectId truck = gameObject().Id();
        auto self = [here, truck]() -> MovingTruck* {
            engine::GameObject* object = here->Resolve(truck);
            return object ? object->GetComponent<MovingTruck>() : nullptr;
        };
        hand->callBack = [self](engine::GameObject& g) {
            if (MovingTruck* t = self()) t->StartFillingAnim(g);
        };
        hand->callBack_OnComplete = [self] {
            if (MovingTruck* t = self()) t->ReturnToHome();
        };
        return;
    }
    if (truckhandler) truckhandler->FillThemilkTruck();
    StartFillingAnim(gameObject());
}

void MovingTruck::StartFillingAnim(engine::GameObject& /*g*/) {
    if (!fillImage) {
        FillingDone();
        return;
    }
    fillImage->fillAmount = 0;
    ShowBar(fillImage, true);
    engine::Scene& here = scene();
    const engine::ObjectId truck = gameObject().Id();
    here.Tweens()
        .Float(fillImage->gameObject(), &fillImage->fillAmount, 1, kFillSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([&here, truck] {
            if (engine::GameObject* object = here.Resolve(truck))
                if (auto* self = object->GetComponent<MovingTruck>()) self->FillingDone();
        });
}

void MovingTruck::FillingDone() {
    ShowBar(fillImage, false);
    if (engine::GameObject* hand = GrassHand()) {
        if (engine::GameObject* grass = hand->Find("Grass")) grass->SetActive(false);
        hand->GetComponent<CowBoyCharacter>()->ReturnToHome();
        return;
    }
    ReturnToHome();
}

void MovingTruck::ReturnToHome() {
    milkMen = 0;
    fillImage = nullptr;
    target = endPoint;
    if (!target || !agent) return;
    SpinWheels(true);
    Invoke("SetReturningAfterDelay", kArrivalDelay);
    agent->SetDestination(target->Position());
}

engine::GameObject* MovingTruck::GrassHand() {
    engine::GameObject* hand = milkMen ? scene().Resolve(milkMen) : nullptr;
    return hand && hand->GetComponent<CowBoyCharacter>() ? hand : nullptr;
}

void MovingTruck::SpinWheels(bool spinning) {
    for (RotateMe* wheel : {rotateMeWheelfront, rotateMeWheelBack})
        if (wheel) wheel->SetEnabled(spinning);
}

}  // namespace dalvony

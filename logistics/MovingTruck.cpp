/*
 * Takes a truck to midPoint, runs a fill bar there and sends it on to endPoint. Update leaves the
 * arrival to errand::Arrive, which is given DoAtMidPoint for the stop. A grass truck waits there
 * for a hand whose callbacks start the bar and later release the truck; other trucks start their
 * own bar at once. ReturnToHome drops the hand and the bar image.
 */
#include "logistics/MovingTruck.h"

#include "logistics/CowBoyCharacter.h"
#include "logistics/Errand.h"
#include "logistics/TruckHandler.h"
#include "presentation/RotateMe.h"

namespace dalvony {
namespace {

constexpr const char* kFillImagePath = "Canvas/FillBg/FillImage";

RotateMe* Wheel(engine::GameObject& truck, const char* path) {
    engine::GameObject* wheel = truck.Find(path);
    return wheel ? wheel->GetComponent<RotateMe>() : nullptr;
}

}  // namespace

void MovingTruck::DeclareOperations(engine::OperationTable& ops) {
    errand::DeclareTimers<MovingTruck>(ops);
}

void MovingTruck::Init() {
    rotateMeWheelfront = Wheel(gameObject(), "Truck/WheelFront");
    rotateMeWheelBack = Wheel(gameObject(), "Truck/WheelBack");
    // Only a milk truck carries its own bar; a grass truck uses the one on its hand, found at the
    // stop.
    if (truckType == TruckType::MilkTruck)
        if (engine::GameObject* fill = gameObject().Find(kFillImagePath))
            fillImage = fill->GetComponent<engine::Image>();
    if (agent) agent->SetStoppingDistance(errand::kStoppingDistance);
    MoveToTarget();
}

void MovingTruck::MoveToTarget() {
    if (!agent || agent->RemainingDistance() > agent->StoppingDistance()) return;
    target = midPoint;
    if (!target || isMovingToTarget) return;
    SpinWheels(true);
    errand::HeadFor(*this, *target, errand::Leg::ToStop);
}

void MovingTruck::Update() {
    errand::Arrive(*this, &MovingTruck::DoAtMidPoint, callBack_OnCompleteGrass);
}

void MovingTruck::DoAtMidPoint() {
    SpinWheels(false);
    if (truckType == TruckType::GrassTruck) {
        // Without a hand no callback would ever release the truck, so it leaves straight away.
        CowBoyCharacter* hand = truckhandler ? truckhandler->CreateCowBoyForGrass() : nullptr;
        if (!hand) {
            ReturnToHome();
            return;
        }
        engine::GameObject* fill = hand->gameObject().Find(kFillImagePath);
        fillImage = fill ? fill->GetComponent<engine::Image>() : nullptr;
        milkMen = hand->gameObject().Id();
        // Both callbacks outlive this call and the truck may be gone by then, so they hold a Later
        // handle. The first starts the bar; the second lets the truck leave when the hand is done.
        const errand::Later<MovingTruck> self(*this);
        hand->callBack = [self](engine::GameObject& g) {
            if (MovingTruck* t = self.Get()) t->StartFillingAnim(g);
        };
        hand->callBack_OnComplete = [self] {
            if (MovingTruck* t = self.Get()) t->ReturnToHome();
        };
        return;
    }
    if (truckhandler) truckhandler->FillThemilkTruck();
    StartFillingAnim(gameObject());
}

void MovingTruck::StartFillingAnim(engine::GameObject& /*g*/) {
    errand::FillBar(*this, fillImage, &MovingTruck::FillingDone);
}

void MovingTruck::FillingDone() {
    errand::ShowBar(fillImage, false);
    // With a hand, the truck stays until his callBack_OnComplete calls ReturnToHome. A milk truck
    // has milkMen 0, and a hand may have vanished; in both cases the truck leaves by itself.
    if (engine::GameObject* hand = GrassHand()) {
        if (engine::GameObject* grass = hand->Find("Grass")) grass->SetActive(false);
        // Needs no null check: GrassHand returns only objects that have a CowBoyCharacter.
        hand->GetComponent<CowBoyCharacter>()->ReturnToHome();
        return;
    }
    ReturnToHome();
}

void MovingTruck::ReturnToHome() {
    milkMen = 0;
    // A grass truck's image belongs to the hand, so the pointer must not be kept once he may be
    // gone.
    fillImage = nullptr;
    target = endPoint;
    if (!target || !agent) return;
    SpinWheels(true);
    errand::HeadFor(*this, *target, errand::Leg::Back);
}

engine::GameObject* MovingTruck::GrassHand() {
    engine::GameObject* hand = milkMen ? scene().Resolve(milkMen) : nullptr;
    return hand && hand->GetComponent<CowBoyCharacter>() ? hand : nullptr;
}

void MovingTruck::SpinWheels(bool spinning) {
    // Either wheel may be null, as Wheel finds nothing on a model without that path or without a
    // RotateMe.
    for (RotateMe* wheel : {rotateMeWheelfront, rotateMeWheelBack})
        if (wheel) wheel->SetEnabled(spinning);
}

}  // namespace dalvony

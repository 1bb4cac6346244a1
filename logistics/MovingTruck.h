#pragma once
// One supply truck on its drive: from its start to its stop, where it waits (a milk truck for its bar,
// a grass truck for its grass hand's whole errand), then on to the end of its drive, where it goes.

#include "logistics/TruckType.h"
#include "platform/core/Component.h"

namespace engine {
class Image;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace dalvony {

class RotateMe;
class TruckHandler;

class MovingTruck : public engine::Behaviour<MovingTruck> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    TruckHandler* truckhandler = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Transform* midPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    engine::Transform* target = nullptr;
    TruckType truckType = TruckType::MilkTruck;  // set on the template
    // Set a while after a drive starts: only then does reaching the destination count as arrival.
    bool isMovingToTarget = false;
    bool isreturning = false;
    // The bar shown at the stop: the truck's own, or its grass hand's.
    engine::Image* fillImage = nullptr;
    engine::ObjectId milkMen = 0;  // the grass hand
    RotateMe* rotateMeWheelfront = nullptr;
    RotateMe* rotateMeWheelBack = nullptr;
    // Called with the truck's object when it reaches the end of its drive.
    void (*callBack_OnCompleteGrass)(engine::GameObject& g) = nullptr;

    void Init();
    void MoveToTarget();
    void DoAtMidPoint();
    void StartFillingAnim(engine::GameObject& g);
    void ReturnToHome();
    void Update() override;

    // Timer targets.
    void SetMovingAfterDelay() { isMovingToTarget = true; }
    void SetReturningAfterDelay() { isreturning = true; }

private:
    void SpinWheels(bool spinning);
    void FillingDone();
    engine::GameObject* GrassHand();
};

}  // namespace dalvony

#pragma once
// The farm hands who carry things on foot: carriers that walk a finished product from its factory to
// the factory's box queue (calling the product back on arrival), and loaders that the export trucks
// direct themselves. Carriers of one kind leave spaced out: a trip waits one second for every carrier
// of its kind already on the way when it was asked for. Nothing here is saved: after a restart the
// products and trucks ask again for the workers they need.

#include <cstdint>
#include <functional>

#include "farm/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "scene/SceneBinding.h"

namespace engine {
class Transform;
}

namespace dalvony {

class WorkerHandler : public engine::Behaviour<WorkerHandler>, public engine::Singleton<WorkerHandler> {
public:
    using Callback = std::function<void()>;

    // Worker templates (each with the walk states and its carried box "Cow Boy:Hips/Box").
    const engine::GameObject* worker_ForMeatAtMeatFactory = nullptr;
    const engine::GameObject* worker_ForSkinAtMeatFactory = nullptr;
    const engine::GameObject* worker_ForMilkPackaging = nullptr;
    const engine::GameObject* worker_ForLeatherFactory = nullptr;
    const engine::GameObject* worker_ForCheeseFactory = nullptr;
    const engine::GameObject* worker_ForMilkShakeFactory = nullptr;

    // Carrier trips: from the factory's output to its queue.
    engine::Transform* startPoint_ToBringMeatInQueue = nullptr;
    engine::Transform* endPoint__ToBringMeatInQueue = nullptr;
    engine::Transform* startPoint_ToBringSkinInQueue = nullptr;
    engine::Transform* endPoint__ToBringSkinInQueue = nullptr;
    engine::Transform* startPoint_ToBringMilkBoxInQueue = nullptr;
    engine::Transform* endPoint__ToBringMilkBoxInQueue = nullptr;
    engine::Transform* startPoint_ToBringLeatherBoxInQueue = nullptr;
    engine::Transform* endPoint__ToBringLeatherBoxInQueue = nullptr;
    engine::Transform* startPoint_ToBringCheeseBoxInQueue = nullptr;
    engine::Transform* endPoint__ToBringCheeseBoxInQueue = nullptr;
    engine::Transform* startPoint_ToBringIceCreamBoxInQueue = nullptr;
    engine::Transform* endPoint__ToBringIceCreamBoxInQueue = nullptr;
    engine::Transform* startPoint_ToBringMilkShakeBoxInQueue = nullptr;
    engine::Transform* endPoint__ToBringMilkShakeBoxInQueue = nullptr;
    engine::Transform* startPoint_ToBringChocolateBoxInQueue = nullptr;
    engine::Transform* endPoint__ToBringChocolateBoxInQueue = nullptr;

    // Truck loading points, one per route.
    engine::Transform* startPoint_ToBringMeatInTruck = nullptr;
    engine::Transform* startPoint_ToBringSkinInTruck = nullptr;
    engine::Transform* startPoint_ToBringMilkBoxInTruck = nullptr;
    engine::Transform* startPoint_ToBringLeatherBoxInTruck = nullptr;
    engine::Transform* startPoint_ToBringCheeseBoxInTruck = nullptr;
    engine::Transform* startPoint_ToBringIceCreamBoxInTruck = nullptr;
    engine::Transform* startPoint_ToBringMilkShakeBoxInTruck = nullptr;
    engine::Transform* startPoint_ToBringChocolateBoxInTruck = nullptr;

    engine::GameObject* workerParent = nullptr;
    // Seconds of each leg of every carrier trip.
    float walkTime_ToBringMeatInQueue = 3;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("worker_ForMeatAtMeatFactory", &WorkerHandler::worker_ForMeatAtMeatFactory),
        Ref("worker_ForSkinAtMeatFactory", &WorkerHandler::worker_ForSkinAtMeatFactory),
        Ref("worker_ForMilkPackaging", &WorkerHandler::worker_ForMilkPackaging),
        Ref("worker_ForLeatherFactory", &WorkerHandler::worker_ForLeatherFactory),
        Ref("worker_ForCheeseFactory", &WorkerHandler::worker_ForCheeseFactory),
        Ref("worker_ForMilkShakeFactory", &WorkerHandler::worker_ForMilkShakeFactory),
        Ref("startPoint_ToBringMeatInQueue", &WorkerHandler::startPoint_ToBringMeatInQueue),
        Ref("endPoint__ToBringMeatInQueue", &WorkerHandler::endPoint__ToBringMeatInQueue),
        Ref("startPoint_ToBringSkinInQueue", &WorkerHandler::startPoint_ToBringSkinInQueue),
        Ref("endPoint__ToBringSkinInQueue", &WorkerHandler::endPoint__ToBringSkinInQueue),
        Ref("startPoint_ToBringMilkBoxInQueue", &WorkerHandler::startPoint_ToBringMilkBoxInQueue),
        Ref("endPoint__ToBringMilkBoxInQueue", &WorkerHandler::endPoint__ToBringMilkBoxInQueue),
        Ref("startPoint_ToBringLeatherBoxInQueue", &WorkerHandler::startPoint_ToBringLeatherBoxInQueue),
        Ref("endPoint__ToBringLeatherBoxInQueue", &WorkerHandler::endPoint__ToBringLeatherBoxInQueue),
        Ref("startPoint_ToBringCheeseBoxInQueue", &WorkerHandler::startPoint_ToBringCheeseBoxInQueue),
        Ref("endPoint__ToBringCheeseBoxInQueue", &WorkerHandler::endPoint__ToBringCheeseBoxInQueue),
        Ref("startPoint_ToBringIceCreamBoxInQueue", &WorkerHandler::startPoint_ToBringIceCreamBoxInQueue),
        Ref("endPoint__ToBringIceCreamBoxInQueue", &WorkerHandler::endPoint__ToBringIceCreamBoxInQueue),
        Ref("startPoint_ToBringMilkShakeBoxInQueue", &WorkerHandler::startPoint_ToBringMilkShakeBoxInQueue),
        Ref("endPoint__ToBringMilkShakeBoxInQueue", &WorkerHandler::endPoint__ToBringMilkShakeBoxInQueue),
        Ref("startPoint_ToBringChocolateBoxInQueue", &WorkerHandler::startPoint_ToBringChocolateBoxInQueue),
        Ref("endPoint__ToBringChocolateBoxInQueue", &WorkerHandler::endPoint__ToBringChocolateBoxInQueue),
        Ref("startPoint_ToBringMeatInTruck", &WorkerHandler::startPoint_ToBringMeatInTruck),
        Ref("startPoint_ToBringSkinInTruck", &WorkerHandler::startPoint_ToBringSkinInTruck),
        Ref("startPoint_ToBringMilkBoxInTruck", &WorkerHandler::startPoint_ToBringMilkBoxInTruck),
        Ref("startPoint_ToBringLeatherBoxInTruck", &WorkerHandler::startPoint_ToBringLeatherBoxInTruck),
        Ref("startPoint_ToBringCheeseBoxInTruck", &WorkerHandler::startPoint_ToBringCheeseBoxInTruck),
        Ref("startPoint_ToBringIceCreamBoxInTruck", &WorkerHandler::startPoint_ToBringIceCreamBoxInTruck),
        Ref("startPoint_ToBringMilkShakeBoxInTruck", &WorkerHandler::startPoint_ToBringMilkShakeBoxInTruck),
        Ref("startPoint_ToBringChocolateBoxInTruck", &WorkerHandler::startPoint_ToBringChocolateBoxInTruck),
        Ref("workerParent", &WorkerHandler::workerParent),
    };

    // Carriers of each kind on their way to the queue.
    std::int32_t currentMeatWorker = 0;
    std::int32_t currentSkinWorker = 0;
    std::int32_t currentLeatherWorker = 0;
    std::int32_t currentMilkBoxWorker = 0;
    std::int32_t currentCheeseWorker = 0;
    std::int32_t currentMilkShakeWorker = 0;
    std::int32_t currentIceCreamWorker = 0;
    std::int32_t currentChocolateWorker = 0;

    // A carrier for a product of this kind at its factory; `callback` runs when he reaches the queue.
    // Kinds without a carrier get none, and their callback never runs.
    void CreateWorker(CharacterType type, Callback callback);
    void CreateWorkerToBringMeatInQueue(Callback callback);
    void CreateWorkerToBringSkinInQueue(Callback callback);
    void CreateWorkerToBringMilkBoxInQueue(Callback callback);
    void CreateWorkerToBringLeaterInQueue(Callback callback);
    void CreateWorkerToBringCheeseInQueue(Callback callback);
    void CreateWorkerToBringIceCreamBoxInQueue(Callback callback);
    void CreateWorkerToBringMilkShakeBoxInQueue(Callback callback);
    void CreateWorkerToBringChocolateBoxInQueue(Callback callback);

    // A new loader standing at the route's loading point; the truck directs and removes him.
    engine::GameObject* GetWorkerToFillTruck();
    engine::GameObject* GetWorkerToFillSkinTruck();
    engine::GameObject* GetWorkerToFillMilkBoxTruck();
    engine::GameObject* GetWorkerToFillLeatherBoxTruck();
    engine::GameObject* GetWorkerToFillCheeseBoxTruck();
    engine::GameObject* GetWorkerToFillIceCreamBoxTruck();
    engine::GameObject* GetWorkerToFillMilkShakeTruck();
    engine::GameObject* GetWorkerToFillChocolateTruck();

    // This object's own x and z angles, with the heading from start to end as the y angle.
    engine::Vec3 GetAngle(engine::Vec3 startPoint, engine::Vec3 endpoint) const;

    // Carriers turn this far short of the direct heading.
    static constexpr float kCarrierTurnShort = 40;

    // One carrier route (defined with the routes' table).
    struct CarrierKind;

private:
    static const CarrierKind* FindCarrierKind(CharacterType type);
    engine::Routine CarrierTrip(const CarrierKind& kind, Callback callback);
    void WalkLeg(engine::ObjectId worker, engine::Vec3 to, std::function<void()> onArrival);
    void FaceAlong(engine::GameObject& worker, engine::Vec3 from, engine::Vec3 to) const;
    engine::GameObject* CreateLoader(const engine::GameObject* original, engine::Transform* point);
};

}  // namespace dalvony

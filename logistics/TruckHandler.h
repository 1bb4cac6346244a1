#pragma once
// The supply trucks: scenery that comes and goes on its own. A milk truck calls every 35 s while cows
// are being milked and takes milk from the office's tank; a grass truck calls every 25 s while cows wait
// in the feeding queue and is met by a grass hand. They read two cow counts and change nothing else of
// the farm: no counter, no balance, no saved file. The tank's level rises as the cows give milk.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Tween.h"
#include "scene/SceneBinding.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace dalvony {

class CowBoyCharacter;
class MovingTruck;

class TruckHandler : public engine::Behaviour<TruckHandler>, public engine::Singleton<TruckHandler> {
public:
    // A spawn limit above this stops that kind of truck for good.
    static constexpr int kLastSpawningLimit = 11;
    static constexpr float kMilkTruckSeconds = 35;
    static constexpr float kIdleTestSeconds = 25;
    static constexpr float kGrassTruckSeconds = 25;

    static void DeclareOperations(engine::OperationTable& ops);

    // ---- scene references (set in the scene) ----------------------------------------------------

    engine::GameObject* parent = nullptr;  // trucks and grass hands are created under it
    int totalMilkTruck = 0;
    int totalGrassTruck = 0;
    const engine::GameObject* milkTruckPre = nullptr;
    const engine::GameObject* grassTruckPre = nullptr;
    const engine::GameObject* cowBoyPre = nullptr;
    // Three children each: the start, the stop and the end of the drive.
    engine::Transform* milkTruckPoints = nullptr;
    engine::Transform* grassTruckPoints = nullptr;
    engine::Transform* grassStartPoint = nullptr;   // where the grass hand comes from and goes back to
    engine::Transform* grassTargetPoint = nullptr;  // where he fetches the grass
    engine::GameObject* milk = nullptr;             // its vertical scale shows the tank's level, 0…1
    engine::Image* officeFillImage = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("supplyTruckParent", &TruckHandler::parent),
        Ref("milkTruckPre", &TruckHandler::milkTruckPre),
        Ref("grassTruckPre", &TruckHandler::grassTruckPre),
        Ref("cowBoyPre", &TruckHandler::cowBoyPre),
        Ref("milkTruckPoints", &TruckHandler::milkTruckPoints),
        Ref("grassTruckPoints", &TruckHandler::grassTruckPoints),
        Ref("grassStartPoint", &TruckHandler::grassStartPoint),
        Ref("grassTargetPoint", &TruckHandler::grassTargetPoint),
        Ref("milk", &TruckHandler::milk),
        Ref("officeFillImage", &TruckHandler::officeFillImage),
    };

    // The level last set on `milk`.
    float currentMilkScale = 1;

    void Start() override;

    // One more spawning loop of that kind.
    void InstantiateMilkTruck();
    void InstantiateGrassTruck();
    void CreateMilkTruck();
    void CreateGrassTruck();
    CowBoyCharacter* CreateCowBoyForGrass();
    // The end of every supply truck's drive: nothing more to do.
    void Callback(engine::GameObject& g);
    // A milk truck takes 0.3 of the tank (not below empty).
    void FillThemilkTruck();
    // A cow gave milk: the tank rises by 0.1 (not above full) and the office's bar runs.
    void IncreaseMilk();
    void StartFillingAnim();

private:
    engine::Routine MilkLoop();
    engine::Routine GrassLoop();
    MovingTruck* CreateTruck(const engine::GameObject* original, engine::Transform* points);
    void SetMilkLevel(float level, float seconds);

    engine::TweenHandle milkTween_;
    engine::TweenHandle officeTween_;
};

}  // namespace dalvony

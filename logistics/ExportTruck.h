#pragma once
// One truck on one trip of its route: it drives to its loading point, is loaded (milk at once, skins and
// boxes by two loaders), drives to its destination, unloads there (paying where the route pays), drives
// off and removes itself. Every unit it moves is booked with the farm controller. Every leg is a chain
// of cubic Bezier segments of five seconds each, whatever their length; trucks on one road keep apart
// through the triggers at their two ends. The truck writes its state into its record in the fleet's
// list as it goes, so that a restart resumes it where it stopped.
//
// Unloading at the four factories books a unit every half second, which can outlast the drive away:
// the load shrinks with each unit booked, and the truck waits at the end of its road until the last
// one is booked (a restart goes on booking what is still aboard, without paying again).

#include <functional>
#include <string>

#include "logistics/TruckData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {
class Transform;
}

namespace dalvony {

struct TruckRoute;

class ExportTruck : public engine::Behaviour<ExportTruck> {
public:
    static constexpr float kSegmentSeconds = 5;
    static constexpr float kTurnRate = 3;
    static constexpr float kLoaderWalkSeconds = 2;
    static constexpr float kUnloadSecondsPerUnit = 0.5f;
    // Where the load shows on the truck: one crate per unit aboard, up to the number of crates.
    static constexpr std::string_view kLoadPath = "Truck/Load";
    static constexpr std::string_view kFillImagePath = "Truck/Canvas/FillBg/FillImage";
    static constexpr std::string_view kBarCanvasPath = "Truck/Canvas";

    TruckRecord thisTruckData;
    engine::Transform* p0 = nullptr;
    engine::Transform* p1 = nullptr;
    engine::Transform* p2 = nullptr;
    engine::Transform* p3 = nullptr;
    float totalTime = kSegmentSeconds;
    float _speed = 1;  // 0 while stopped behind another truck
    engine::Vec3 currentPos, previousPos;
    float fillTime = 5;
    int totalWorker = 2;
    // Loader steps handed out so far, and the units this loading takes, per loaded product.
    int loadingMeatCount = 0, loadingSkinCount = 0, loadingMilkBoxCount = 0, loadingLeatherBoxCount = 0,
        loadingCheeseBoxCount = 0, loadingIceCreamBoxCount = 0, loadingMilkShakeBoxCount = 0,
        loadingChocolateBoxCount = 0;
    int totalMeatInQueue = 0, totalSkinInQueue = 0, totalMilkBoxInQueue = 0, totalLeatherBoxInQueue = 0,
        totalCheeseBoxInQueue = 0, totalIceCreamBoxInQueue = 0, totalMilkShakeBoxInQueue = 0,
        totalChocolateBoxInQueue = 0;
    bool isCollidedWithFront = false;

    // A new truck; milk and skin routes carry `quantity`, box routes start empty.
    void Init(int quantity);
    engine::Routine StartTruckMove();
    // A truck restored from the file: placed where it was, then loading again or driving on.
    void StartFromRemain();
    // The drive of the leg in progress, from the record's segment and time.
    engine::Routine MoveToNext();
    void LoadTruck();
    void UnloadTruck();
    engine::Routine StartUnloadingAtMilkPackaging();
    engine::Routine StartUnloadingAtCheeseFactory();
    engine::Routine StartUnloadingAtMilkShakeFactory();
    engine::Routine StartUnloadingAtLeatherFactory();
    // Runs the fill bar (over fillTime, or at once when not IsUnlock), then `callback`, then the drive
    // of the leg in progress.
    void ImageFilling(std::function<void()> callback, bool IsUnlock);
    void InstantiateEntryEnrningPre(const std::string& str);
    void DestroyTruck();
    static engine::Vec3 GetPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3);
    engine::Vec3 GetAngle(engine::Vec3 startPoint, engine::Vec3 endpoint) const;

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

private:
    const TruckRoute& Route() const;
    int& LoadingCount();
    int& UnitTotal();
    void SendOutLoaders();
    // One step of a loader (`g`, the worker): take a ticket, fetch a unit or finish.
    void FillStep(engine::GameObject* g);
    engine::Routine FetchUnit(engine::ObjectId worker, int index);
    void FinishLoading();
    engine::Routine UnloadAtFactory(bool pay);
    void UnloadAtOnce();
    void Pay(int load);
    void FaceBarToCamera(engine::GameObject& fill);
    void FillBarDone();
    engine::Routine LeaveWhenUnloaded();
    void DriveOn();
    void ShowLoad();

    std::function<void()> afterFill_;
    int shownLoad_ = -1;
};

}  // namespace dalvony

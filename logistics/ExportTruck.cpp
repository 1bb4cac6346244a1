// The truck's drive along its legs, the spacing between trucks, its restore and its end.

#include "logistics/ExportTruck.h"

#include <cmath>

#include "farm/CharacterHandler.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckRoutes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace dalvony {
namespace {

// Drives a truck through three legs, with one run of MoveToNext per leg. Init or StartFromRemain
// starts the drive, and the end of a leg hands over to loading, unloading or removal. The position
// comes from the segment index and segment time kept in the record, which the fleet's list shares,
// so progress needs no separate bookkeeping. The trigger callbacks steer the drive only through
// _speed. thisTruckData must be set before either start method is called.
constexpr float kRadToDeg = 57.29578f;
constexpr float kEarningRise = 10;
constexpr float kEarningSeconds = 3;

}  // namespace

// The enum value is used directly as the table index, so the order of kTruckRoutes must match
// ExportTruckType. There is no range check or null test here, unlike the fleet's FindTruckRoute
// lookups.
const TruckRoute& ExportTruck::Route() const {
    return kTruckRoutes[std::size_t(thisTruckData->truckType)];
}

void ExportTruck::Init(int quantity) {
    _speed = 1;
    thisTruckData->currentPath = 0;
    thisTruckData->currentTime = 0;
    fillTime = 5;
    totalWorker = 2;
    // For a box route the argument is ignored and the record keeps its own load; the fleet passes
    // 0 there.
    if (Route().group != RouteGroup::Box) thisTruckData->loadedQuantity = quantity;
    ShowLoad();
    StartCoroutine(StartTruckMove());
}

engine::Routine ExportTruck::StartTruckMove() {
    _speed = 1;
    // Yielding one frame lets the caller finish first: StartFromRemain can start booking leftover
    // units before the truck moves or reaches the end of its road.
    co_await engine::NextFrame();
    co_await MoveToNext();
}

void ExportTruck::StartFromRemain() {
    TruckData& record = *thisTruckData;
    transform().SetPosition(record._position);
    transform().SetLocalEulerAngles(record._rotation);
    _speed = 1;
    fillTime = 5;
    totalWorker = 2;
    ShowLoad();
    if (record.isLoading) {
        transform().SetPosition(record._position);
        LoadTruck();
        return;
    }
    StartCoroutine(StartTruckMove());
    // Units still aboard at the destination were paid for before the restart: book them only.
    if (record.pathStage == PathStage::Stage3 && record.loadedQuantity > 0) {
        if (Route().paced)
            StartCoroutine(UnloadAtFactory(/*pay=*/false));
        else
            UnloadAtOnce();
    }
}

engine::Routine ExportTruck::MoveToNext() {
    TruckData& record = *thisTruckData;
    ExportTruckHandler* fleet = ExportTruckHandler::Instance();
    engine::Transform* leg = fleet ? fleet->Getpath(record.truckType, record.pathStage) : nullptr;
    if (!leg) {
        engine::Log::Error("a truck of route " + std::to_string(int(record.truckType)) +
                           " has no path for its leg; it stays where it is");
        co_return;
    }
    const int n = leg->ChildCount();
    // A restored index continues mid-leg and a negative one counts as 0. An index at or past the
    // last segment skips the loop, so the leg counts as driven.
    for (int i = std::max(0, record.currentPath); i < n; ++i) {
        engine::Transform& segment = leg->GetChild(i);
        if (segment.ChildCount() < 4) continue;
        p0 = &segment.GetChild(0);
        p1 = &segment.GetChild(1);
        p2 = &segment.GetChild(2);
        p3 = &segment.GetChild(3);
        totalTime = kSegmentSeconds;
        record.currentPath = i;
        // Progress is time, not distance: at 2.5 of 5 seconds the truck is at t = 0.5 of the
        // curve, however long that is. Control points are read anew each frame.
        while (record.currentTime < totalTime) {
            const float dt = engine::Time().deltaTime;
            record.currentTime += dt * _speed;
            previousPos = transform().Position();
            currentPos = GetPoint(record.currentTime / totalTime, p0->Position(), p1->Position(),
                                  p2->Position(), p3->Position());
            transform().SetPosition(currentPos);
            // A truck that has not moved has no direction. GetAngle would return a yaw of 0 for a
            // zero step and slowly turn a waiting truck away from its road.
            if (!(currentPos == previousPos)) {
                engine::Vec3 angles = transform().LocalEulerAngles();
                // Turns by a share of the remaining angle: a frame of 0.02 seconds closes 6% of
                // it, which rounds off the corners between segments.
                angles.y = engine::LerpAngle(angles.y, GetAngle(previousPos, currentPos).y, dt * kTurnRate);
                transform().SetLocalEulerAngles(angles);
            }
            record._position = currentPos;
            record._rotation = transform().LocalEulerAngles();
            co_await engine::NextFrame();
        }
        // The excess is dropped, not carried over: a segment left at 5.01 seconds has been clamped
        // to its end point, and the next one starts at 0.
        record.currentTime = 0;
    }
    record.currentPath = 0;
    switch (record.pathStage) {
        case PathStage::Stage1:
            // The stage moves on before the stop is handled, because the next MoveToNext picks its
            // leg from the record. With the old stage it would drive the same leg again.
            record.pathStage = PathStage::Stage2;
            LoadTruck();
            break;
        case PathStage::Stage2:
            record.pathStage = PathStage::Stage3;
            UnloadTruck();
            break;
        default:
            co_await LeaveWhenUnloaded();
            break;
    }
}

// Only paced routes can wait here; on the others the truck is removed at once. The wait tests the
// load every time it is polled, so whatever books the units must bring it down to zero.
engine::Routine ExportTruck::LeaveWhenUnloaded() {
    // The last units of a paced unloading are still being booked.
    if (thisTruckData->loadedQuantity > 0 && Route().paced)
        co_await engine::WaitUntil([this] { return thisTruckData->loadedQuantity <= 0; });
    DestroyTruck();
}

void ExportTruck::DriveOn() {
    StartCoroutine(MoveToNext());
}

void ExportTruck::DestroyTruck() {
    // The record leaves the list before the object is destroyed, so a later save cannot bring back
    // a finished truck. The truck's own share keeps the record alive during the call.
    if (ExportTruckHandler* fleet = ExportTruckHandler::Instance()) fleet->RemoveTruckData(*thisTruckData);
    scene().Destroy(gameObject());
}

engine::Vec3 ExportTruck::GetPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                   engine::Vec3 p3) {
    t = engine::Clamp01(t);
    const float u = 1 - t;
    // The cubic Bezier weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so
    // the curve starts at p0, ends at p3 and is only pulled towards p1 and p2.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

engine::Vec3 ExportTruck::GetAngle(engine::Vec3 startPoint, engine::Vec3 endpoint) const {
    const engine::Vec3 own = transform().LocalEulerAngles();
    const engine::Vec3 d = endpoint - startPoint;
    // Yaw is measured from the z axis towards x, hence x as the first argument: a step along +x
    // gives 90 degrees. Pitch and roll stay as they are.
    return {own.x, std::atan2(d.x, d.z) * kRadToDeg, own.z};
}

// A truck that runs into another's back waits until that back has left it; one whose own back is
// reached by a follower's front keeps going.
void ExportTruck::OnTriggerEnter(engine::GameObject& other) {
    if (other.CompareTag("truckFrontCollider")) {
        isCollidedWithFront = true;
        _speed = 1;
    } else if (other.CompareTag("truckBackCollider") && !isCollidedWithFront) {
        // Zero stops the segment clock, not the coroutine. MoveToNext keeps looping with
        // currentTime unchanged, so setting 1 again continues from the same point.
        _speed = 0;
    }
}

void ExportTruck::OnTriggerExit(engine::GameObject& other) {
    if (other.CompareTag("truckFrontCollider")) {
        _speed = 1;
    } else if (other.CompareTag("truckBackCollider")) {
        isCollidedWithFront = false;
        _speed = 1;
    }
}

void ExportTruck::ShowLoad() {
    const int load = thisTruckData ? thisTruckData->loadedQuantity : 0;
    if (load == shownLoad_) return;
    // Stored before the crates are looked up, so a truck without them searches again only when its
    // load changes. The initial -1 makes a first call with load 0 still hide the crates.
    shownLoad_ = load;
    engine::GameObject* crates = gameObject().Find(kLoadPath);
    if (!crates) return;
    for (int i = 0; i < crates->ChildCount(); ++i) crates->Child(i).SetActive(i < load);
}

void ExportTruck::InstantiateEntryEnrningPre(const std::string& str) {
    ExportTruckHandler* fleet = ExportTruckHandler::Instance();
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!fleet || !fleet->entryEarningPre) return;
    engine::Scene& here = scene();
    engine::GameObject& popUp = here.Instantiate(*fleet->entryEarningPre, &gameObject());
    popUp.transform().SetLocalPosition({});
    // It rises on its own, so that it outlives the truck.
    if (farm && farm->characterParent) popUp.SetParent(farm->characterParent);
    if (popUp.ChildCount() > 0)
        if (auto* text = popUp.Child(0).GetComponentInChildren<engine::Text>()) text->text = "+" + str;
    // Read after the change of parent, because the tween works in local coordinates and those
    // belong to the new parent.
    const engine::Vec3 from = popUp.transform().LocalPosition();
    const engine::ObjectId id = popUp.Id();
    here.Tweens()
        .MoveLocal(popUp, from + engine::Vec3{0, kEarningRise, 0}, kEarningSeconds)
        .OnComplete([&here, id] {
            // The callback holds an id instead of a pointer, since the text may be gone before the
            // three seconds are over. It does not capture the truck, which may have been removed
            // by then.
            if (engine::GameObject* done = here.Resolve(id)) here.Destroy(*done);
        });
}

}  // namespace dalvony

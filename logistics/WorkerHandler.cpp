/*
 * Sends workers out on foot along fixed routes and hands out standing workers for trucks. A
 * carrier request is looked up by product kind in one constant table, then run as a coroutine that
 * waits its turn, creates the worker and starts the first of two tweened legs. Arrival at the
 * queue triggers the caller's callback and the walk back, after which the worker is destroyed. The
 * per-kind counters link the trips: each trip reads one to choose its delay, raises it on leaving
 * and lowers it on arrival. Loaders skip all this and are simply created and returned.
 */
#include "logistics/WorkerHandler.h"

#include <array>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace dalvony {

// One carrier route: which product kind it serves, who walks it and where.
struct WorkerHandler::CarrierKind {
    CharacterType type;
    // Member pointers, not values, let the table be a compile-time constant and still read
    // whatever the handler's fields hold when a trip starts.
    const engine::GameObject* WorkerHandler::*worker;
    engine::Transform* WorkerHandler::*start;
    engine::Transform* WorkerHandler::*end;
    // The counter of this route alone, so a busy meat route does not delay the ice cream route,
    // though both use the same worker template.
    std::int32_t WorkerHandler::*walking;
};

namespace {

using W = WorkerHandler;
using Type = CharacterType;

// Ice cream and chocolate have no worker of their own: the meat factory's hands carry for them, as
// they also load those routes' trucks.
constexpr std::array<W::CarrierKind, 8> kCarriers{{
    {Type::CowAtMeatFactory, &W::worker_ForMeatAtMeatFactory, &W::startPoint_ToBringMeatInQueue,
     &W::endPoint__ToBringMeatInQueue, &W::currentMeatWorker},
    {Type::SkinAtMeatFactory, &W::worker_ForSkinAtMeatFactory, &W::startPoint_ToBringSkinInQueue,
     &W::endPoint__ToBringSkinInQueue, &W::currentSkinWorker},
    {Type::MilkAtPackaging, &W::worker_ForMilkPackaging, &W::startPoint_ToBringMilkBoxInQueue,
     &W::endPoint__ToBringMilkBoxInQueue, &W::currentMilkBoxWorker},
    {Type::SkinAtLeatherFactory, &W::worker_ForLeatherFactory, &W::startPoint_ToBringLeatherBoxInQueue,
     &W::endPoint__ToBringLeatherBoxInQueue, &W::currentLeatherWorker},
    {Type::MilkAtCheeceFactory, &W::worker_ForCheeseFactory, &W::startPoint_ToBringCheeseBoxInQueue,
     &W::endPoint__ToBringCheeseBoxInQueue, &W::currentCheeseWorker},
    {Type::MilkAtIceCreamFactory, &W::worker_ForMeatAtMeatFactory, &W::startPoint_ToBringIceCreamBoxInQueue,
     &W::endPoint__ToBringIceCreamBoxInQueue, &W::currentIceCreamWorker},
    {Type::MilkAtMilkShakeFactory, &W::worker_ForMilkShakeFactory, &W::startPoint_ToBringMilkShakeBoxInQueue,
     &W::endPoint__ToBringMilkShakeBoxInQueue, &W::currentMilkShakeWorker},
    {Type::MilkAtChocolateFactory, &W::worker_ForMeatAtMeatFactory, &W::startPoint_ToBringChocolateBoxInQueue,
     &W::endPoint__ToBringChocolateBoxInQueue, &W::currentChocolateWorker},
}};

// 180 divided by pi, as atan2 answers in radians and the transforms take degrees.
constexpr float kRadToDeg = 57.29578f;

void Play(engine::GameObject& worker, const char* state) {
    if (auto* animator = worker.GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

void ShowBox(engine::GameObject& worker, bool shown) {
    if (engine::GameObject* box = worker.Find("Cow Boy:Hips/Box")) box->SetActive(shown);
}

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run; null means that
// no carrier serves this kind.
const WorkerHandler::CarrierKind* WorkerHandler::FindCarrierKind(CharacterType type) {
    for (const CarrierKind& kind : kCarriers)
        if (kind.type == type) return &kind;
    return nullptr;
}

void WorkerHandler::CreateWorker(CharacterType type, Callback callback) {
    if (const CarrierKind* kind = FindCarrierKind(type))
        StartCoroutine(CarrierTrip(*kind, std::move(callback)));
}

// This and the seven requests below only fix the kind; the lookup and the trip are the same for
// all of them.
void WorkerHandler::CreateWorkerToBringMeatInQueue(Callback callback) {
    CreateWorker(Type::CowAtMeatFactory, std::move(callback));
}
void WorkerHandler::CreateWorkerToBringSkinInQueue(Callback callback) {
    CreateWorker(Type::SkinAtMeatFactory, std::move(callback));
}
void WorkerHandler::CreateWorkerToBringMilkBoxInQueue(Callback callback) {
    CreateWorker(Type::MilkAtPackaging, std::move(callback));
}
// The kind is named after what enters the factory, skin, while its route carries the leather box.
void WorkerHandler::CreateWorkerToBringLeaterInQueue(Callback callback) {
    CreateWorker(Type::SkinAtLeatherFactory, std::move(callback));
}
void WorkerHandler::CreateWorkerToBringCheeseInQueue(Callback callback) {
    CreateWorker(Type::MilkAtCheeceFactory, std::move(callback));
}
void WorkerHandler::CreateWorkerToBringIceCreamBoxInQueue(Callback callback) {
    CreateWorker(Type::MilkAtIceCreamFactory, std::move(callback));
}
void WorkerHandler::CreateWorkerToBringMilkShakeBoxInQueue(Callback callback) {
    CreateWorker(Type::MilkAtMilkShakeFactory, std::move(callback));
}
void WorkerHandler::CreateWorkerToBringChocolateBoxInQueue(Callback callback) {
    CreateWorker(Type::MilkAtChocolateFactory, std::move(callback));
}

// The coroutine keeps kind as a reference across its wait, which holds because CreateWorker passes
// an entry of the constant table. The callback is taken by value, so it lives in the coroutine
// until the arrival step takes it over.
engine::Routine WorkerHandler::CarrierTrip(const CarrierKind& kind, Callback callback) {
    engine::Transform* startPoint = this->*kind.start;
    engine::Transform* endPoint = this->*kind.end;
    const engine::GameObject* original = this->*kind.worker;
    // Checked before the wait and before the counter is touched, so a failed trip does not delay
    // later ones. The callback is not run.
    if (!startPoint || !endPoint || !original) {
        engine::Log::Error("a carrier route lacks its points or its worker; the product stays carried");
        co_return;
    }
    const engine::Vec3 start = startPoint->Position();
    const engine::Vec3 end = endPoint->Position();
    // The spacing reads the count when the trip is asked for; trips asked for together leave together.
    const int waiting = this->*kind.walking;
    // With two carriers on the way the new one waits 2 seconds. With none it still waits a frame,
    // so the worker is not created inside the caller's own call.
    if (waiting > 0)
        co_await engine::WaitForSeconds(float(waiting));
    else
        co_await engine::NextFrame();

    // Refers to the handler's own field, not to a local, so the arrival step can still lower it
    // after this coroutine has ended.
    std::int32_t& walking = this->*kind.walking;
    ++walking;
    engine::GameObject& worker = scene().Instantiate(*original, start, engine::Quat{}, workerParent);
    FaceAlong(worker, start, end);
    Play(worker, "CowBoy_Walk With Hay");
    ShowBox(worker, true);
    // The later steps hold the id and resolve it again, because the worker may be gone by the time
    // a leg ends.
    const engine::ObjectId id = worker.Id();
    WalkLeg(id, end, [this, id, start, end, &walking, callback = std::move(callback)] {
        // Lowered before the worker is looked up, so the count drops even if he no longer exists.
        // The walk back is therefore not counted: at 3 seconds a leg he holds up others for 3
        // seconds but stays in the scene for 6.
        --walking;
        engine::GameObject* arrived = scene().Resolve(id);
        if (!arrived) return;
        Play(*arrived, "CowBoy_Walk");
        ShowBox(*arrived, false);
        if (callback) callback();
        FaceAlong(*arrived, end, start);
        // The second leg has no callback for the caller; it only removes the worker once he is
        // back at the start.
        WalkLeg(id, start, [this, id] {
            if (engine::GameObject* back = scene().Resolve(id)) scene().Destroy(*back);
        });
    });
}

// Moves the worker in a straight line at an even pace. The time is the same for any distance, so
// longer routes are walked faster. If the worker is already gone, onArrival is not run.
void WorkerHandler::WalkLeg(engine::ObjectId worker, engine::Vec3 to, std::function<void()> onArrival) {
    engine::GameObject* object = scene().Resolve(worker);
    if (!object) return;
    scene()
        .Tweens()
        .Move(*object, to, walkTime_ToBringMeatInQueue)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(onArrival));
}

void WorkerHandler::FaceAlong(engine::GameObject& worker, engine::Vec3 from, engine::Vec3 to) const {
    engine::Vec3 angles = worker.transform().LocalEulerAngles();
    // Only the y angle of the result is used; the worker keeps his own x and z. A heading of 90
    // becomes 50 after the 40 degree shortfall.
    angles.y = GetAngle(from, to).y - kCarrierTurnShort;
    worker.transform().SetLocalEulerAngles(angles);
}

engine::Vec3 WorkerHandler::GetAngle(engine::Vec3 startPoint, engine::Vec3 endpoint) const {
    const engine::Vec3 own = transform().LocalEulerAngles();
    const engine::Vec3 d = endpoint - startPoint;
    // With x as the first argument, the heading is 0 along +z and 90 along +x: a step of (1, 0, 0)
    // gives atan2(1, 0), or 90 degrees. Height differences are ignored, and two equal points give
    // 0.
    return {own.x, std::atan2(d.x, d.z) * kRadToDeg, own.z};
}

// Shared by the eight loader requests below. It starts no walk and touches no counter, and callers
// must be ready for null when the template or point is unset.
engine::GameObject* WorkerHandler::CreateLoader(const engine::GameObject* original,
                                                engine::Transform* point) {
    if (!original || !point) {
        engine::Log::Error("a truck route lacks its loader template or loading point");
        return nullptr;
    }
    return &scene().Instantiate(*original, point->Position(), engine::Quat{}, workerParent);
}

engine::GameObject* WorkerHandler::GetWorkerToFillTruck() {
    return CreateLoader(worker_ForMeatAtMeatFactory, startPoint_ToBringMeatInTruck);
}
engine::GameObject* WorkerHandler::GetWorkerToFillSkinTruck() {
    return CreateLoader(worker_ForSkinAtMeatFactory, startPoint_ToBringSkinInTruck);
}
engine::GameObject* WorkerHandler::GetWorkerToFillMilkBoxTruck() {
    return CreateLoader(worker_ForMilkPackaging, startPoint_ToBringMilkBoxInTruck);
}
engine::GameObject* WorkerHandler::GetWorkerToFillLeatherBoxTruck() {
    return CreateLoader(worker_ForLeatherFactory, startPoint_ToBringLeatherBoxInTruck);
}
engine::GameObject* WorkerHandler::GetWorkerToFillCheeseBoxTruck() {
    return CreateLoader(worker_ForCheeseFactory, startPoint_ToBringCheeseBoxInTruck);
}
// Uses the meat factory's worker, as the carrier table does for this product; only the loading
// point is its own.
engine::GameObject* WorkerHandler::GetWorkerToFillIceCreamBoxTruck() {
    return CreateLoader(worker_ForMeatAtMeatFactory, startPoint_ToBringIceCreamBoxInTruck);
}
engine::GameObject* WorkerHandler::GetWorkerToFillMilkShakeTruck() {
    return CreateLoader(worker_ForMilkShakeFactory, startPoint_ToBringMilkShakeBoxInTruck);
}
engine::GameObject* WorkerHandler::GetWorkerToFillChocolateTruck() {
    return CreateLoader(worker_ForMeatAtMeatFactory, startPoint_ToBringChocolateBoxInTruck);
}

}  // namespace dalvony

// Loading at the end of the first leg: milk at once at the container; skins and boxes by two loaders.
//
// Loaders draw tickets from one counter: tickets 0 to T − 1 each fetch one unit, the far end of the queue
// first; ticket T removes the first loader that finds nothing left to fetch and ticket T + 1 the second,
// which sends the truck away. A loader whose unit is still on its way to the queue waits for it, so the
// truck always leaves once its loaders are done and never leaves a counted unit behind.

#include <algorithm>

#include "farm/CharacterHandler.h"
#include "farm/Character_AfterMeatFActory.h"
#include "logistics/ExportTruck.h"
#include "logistics/TruckRoutes.h"
#include "logistics/WorkerHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace dalvony {
namespace {

constexpr const char* kCarriedBox = "Cow Boy:Hips/Box";

void Play(engine::GameObject& worker, const char* state) {
    if (auto* animator = worker.GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

void ShowCarriedBox(engine::GameObject& worker, bool shown) {
    if (engine::GameObject* box = worker.Find(kCarriedBox)) box->SetActive(shown);
}

// The live item nearest to position `index` under the queue's parent (items taken this frame are
// still there until the frame ends).
engine::GameObject* NearestItem(engine::GameObject* parent, int index) {
    if (!parent) return nullptr;
    engine::GameObject* best = nullptr;
    int bestDistance = 0;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject& child = parent->Child(i);
        if (child.IsPendingDestroy() || !child.GetComponent<Character_AfterMeatFActory>()) continue;
        const int distance = std::abs(i - index);
        if (!best || distance < bestDistance) {
            best = &child;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

int& ExportTruck::LoadingCount() {
    switch (thisTruckData->truckType) {
        case ExportTruckType::LeatherImport:
            return loadingSkinCount;
        case ExportTruckType::LeatherBoxExport:
            return loadingLeatherBoxCount;
        case ExportTruckType::MilkPackaging_To_SuperMarket:
            return loadingMilkBoxCount;
        case ExportTruckType::CheeseFactory_To_SuperMarket:
            return loadingCheeseBoxCount;
        case ExportTruckType::IceCreamFactory_To_SuperMarket:
            return loadingIceCreamBoxCount;
        case ExportTruckType::MilkShakeFactory_To_SuperMarket:
            return loadingMilkShakeBoxCount;
        case ExportTruckType::ChocolateFactory_To_SuperMarket:
            return loadingChocolateBoxCount;
        default:
            return loadingMeatCount;
    }
}

int& ExportTruck::UnitTotal() {
    switch (thisTruckData->truckType) {
        case ExportTruckType::LeatherImport:
            return totalSkinInQueue;
        case ExportTruckType::LeatherBoxExport:
            return totalLeatherBoxInQueue;
        case ExportTruckType::MilkPackaging_To_SuperMarket:
            return totalMilkBoxInQueue;
        case ExportTruckType::CheeseFactory_To_SuperMarket:
            return totalCheeseBoxInQueue;
        case ExportTruckType::IceCreamFactory_To_SuperMarket:
            return totalIceCreamBoxInQueue;
        case ExportTruckType::MilkShakeFactory_To_SuperMarket:
            return totalMilkShakeBoxInQueue;
        case ExportTruckType::ChocolateFactory_To_SuperMarket:
            return totalChocolateBoxInQueue;
        default:
            return totalMeatInQueue;
    }
}

void ExportTruck::LoadTruck() {
    TruckData& record = *thisTruckData;
    CharacterHandler* farm = CharacterHandler::Instance();
    const TruckRoute& route = Route();
    record.isLoading = true;
    if (!farm) {
        engine::Log::Error("a truck is loading without the farm controller");
        return;
    }
    CountData& counts = farm->countData;
    switch (route.group) {
        case RouteGroup::Milk:
            for (int unit = 0; unit < record.loadedQuantity; ++unit) farm->UpdateCount_Out(route.milkLoaded);
            record.isLoading = false;
            ImageFilling(
                [] {
                    if (CharacterHandler* h = CharacterHandler::Instance())
                        h->isFillingTruckAtMilkContainer = false;
                },
                true);
            return;
        case RouteGroup::Skin:
            // The skins still reserved for this truck: all it ordered, or what a restart left to load.
            UnitTotal() = std::min(record.loadedQuantity, counts.*route.reservation);
            break;
        case RouteGroup::Box:
            UnitTotal() = counts.*route.inQueue + counts.*route.carriedToQueue;
            break;
    }
    SendOutLoaders();
}

void ExportTruck::SendOutLoaders() {
    LoadingCount() = 0;
    WorkerHandler* workers = WorkerHandler::Instance();
    for (int k = 0; k < totalWorker; ++k) {
        engine::GameObject* g = workers ? (workers->*Route().loader)() : nullptr;
        FillStep(g);
    }
}

void ExportTruck::FillStep(engine::GameObject* g) {
    const int n = LoadingCount()++;
    const int total = UnitTotal();
    if (n < total && g) {
        StartCoroutine(FetchUnit(g->Id(), total - LoadingCount()));
        return;
    }
    if (n == total + 1) FinishLoading();
    if (g) scene().Destroy(*g);
}

engine::Routine ExportTruck::FetchUnit(engine::ObjectId worker, int index) {
    CharacterHandler* farm = CharacterHandler::Instance();
    const TruckRoute& route = Route();
    if (!farm) co_return;
    // The unit is counted but still on its way to the queue.
    co_await engine::WaitUntil([farm, &route] { return farm->countData.*route.inQueue > 0; });

    WorkerHandler* workers = WorkerHandler::Instance();
    engine::GameObject* slots = farm->*route.slotParent;
    engine::GameObject* g = scene().Resolve(worker);
    if (!g || !slots || slots->ChildCount() == 0 || !workers || !(workers->*route.returnPoint)) {
        engine::Log::Error("a loader lacks its queue's slots or its return point");
        co_return;
    }
    const engine::Vec3 target =
        slots->Child(std::clamp(index, 0, slots->ChildCount() - 1)).transform().Position();
    const engine::Vec3 home = (workers->*route.returnPoint)->Position();

    engine::Vec3 angles = g->transform().LocalEulerAngles();
    angles.y = GetAngle(g->transform().Position(), target).y;
    g->transform().SetLocalEulerAngles(angles);
    Play(*g, "CowBoy_Walk");
    ShowCarriedBox(*g, false);
    engine::TweenHandle walk =
        scene().Tweens().Move(*g, target, kLoaderWalkSeconds).SetEase(engine::Ease::Linear);
    co_await engine::WaitUntil([walk] { return !walk.IsPlaying(); });

    // Another loader may have taken the last item meanwhile: this one waits for the next to arrive.
    co_await engine::WaitUntil([farm, &route, index] {
        return farm->countData.*route.inQueue > 0 && NearestItem(farm->*route.itemParent, index);
    });
    g = scene().Resolve(worker);
    if (!g) co_return;
    Play(*g, "CowBoy_Walk With Hay");
    ShowCarriedBox(*g, true);
    if (route.group != RouteGroup::Skin) ++thisTruckData->loadedQuantity;
    ShowLoad();
    NearestItem(farm->*route.itemParent, index)
        ->GetComponent<Character_AfterMeatFActory>()
        ->SendToSuperMarket();

    angles = g->transform().LocalEulerAngles();
    angles.y = GetAngle(g->transform().Position(), home).y;
    g->transform().SetLocalEulerAngles(angles);
    walk = scene().Tweens().Move(*g, home, kLoaderWalkSeconds).SetEase(engine::Ease::Linear);
    co_await engine::WaitUntil([walk] { return !walk.IsPlaying(); });
    g = scene().Resolve(worker);
    if (!g) co_return;
    ShowCarriedBox(*g, false);
    FillStep(g);
}

void ExportTruck::FinishLoading() {
    if (CharacterHandler* farm = CharacterHandler::Instance()) (farm->*Route().flag).Set(false);
    thisTruckData->isLoading = false;
    DriveOn();
}

}  // namespace dalvony

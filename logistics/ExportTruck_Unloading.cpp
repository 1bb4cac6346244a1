// Arrival at the end of the second leg: the load is booked where it arrives, the route pays, and the
// fill bar's end sends the truck on its last leg.

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckRoutes.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "presentation/NumberNotation.h"

namespace dalvony {

// The four routes in the switch book their load one unit at a time in a coroutine; the rest empty
// the truck in a single call and then start the bar. Both ways leave DriveOn to the end of the
// bar.
void ExportTruck::UnloadTruck() {
    switch (thisTruckData->truckType) {
        case ExportTruckType::MilkContainer_To_MilkPackaging:
            StartCoroutine(StartUnloadingAtMilkPackaging());
            return;
        case ExportTruckType::MilkContainer_To_CheeseFactory:
            StartCoroutine(StartUnloadingAtCheeseFactory());
            return;
        case ExportTruckType::MilkContainer_To_MilkShakeFactory:
            StartCoroutine(StartUnloadingAtMilkShakeFactory());
            return;
        case ExportTruckType::LeatherImport:
            StartCoroutine(StartUnloadingAtLeatherFactory());
            return;
        default:
            break;
    }
    // Read before UnloadAtOnce counts loadedQuantity down to 0; with 6 units aboard, Pay would
    // otherwise be handed 0 instead of 6.
    const int load = thisTruckData->loadedQuantity;
    UnloadAtOnce();
    CharacterHandler* farm = CharacterHandler::Instance();
    // Without the farm controller, or with the destination still locked, the bar gets a duration
    // of 0 and nothing is paid, yet the truck still drives on.
    const bool open = farm && (farm->*Route().unlocked).Get() == 1;
    ImageFilling({}, open);
    if (open && Route().pays) Pay(load);
}

// This and the next three routines hand back the same coroutine with payment on; what differs
// between the factories comes from Route().
engine::Routine ExportTruck::StartUnloadingAtMilkPackaging() {
    return UnloadAtFactory(/*pay=*/true);
}
engine::Routine ExportTruck::StartUnloadingAtCheeseFactory() {
    return UnloadAtFactory(/*pay=*/true);
}
engine::Routine ExportTruck::StartUnloadingAtMilkShakeFactory() {
    return UnloadAtFactory(/*pay=*/true);
}
engine::Routine ExportTruck::StartUnloadingAtLeatherFactory() {
    return UnloadAtFactory(/*pay=*/true);
}

void ExportTruck::UnloadAtOnce() {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return;
    // The count drops only after a unit is booked, so an empty truck books nothing and a load of 3
    // calls UpdateCount_In three times.
    for (; thisTruckData->loadedQuantity > 0; --thisTruckData->loadedQuantity)
        farm->UpdateCount_In(Route().arrival);
    ShowLoad();
}

// The bar and the booking loop run side by side and neither waits for the other: DriveOn comes
// from the bar's end, not from the last unit. With `pay` false only the units still aboard are
// booked, with no bar and no money.
engine::Routine ExportTruck::UnloadAtFactory(bool pay) {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) co_return;
    const TruckRoute& route = Route();
    if (pay) {
        const bool open = (farm->*route.unlocked).Get() == 1;
        ImageFilling({}, open);
        // Pay must come before the loop, which takes loadedQuantity down to 0.
        if (open && route.pays) Pay(thisTruckData->loadedQuantity);
    }
    // Each unit leaves the load as it is booked, so that a restart books only what is still aboard.
    while (thisTruckData->loadedQuantity > 0) {
        farm->UpdateCount_In(route.arrival);
        --thisTruckData->loadedQuantity;
        ShowLoad();
        // The wait follows the booking, so the first unit arrives at once and the second one
        // kUnloadSecondsPerUnit later.
        co_await engine::WaitForSeconds(kUnloadSecondsPerUnit);
    }
    co_await engine::NextFrame();
}

// A tenth of the route's entry earning is paid for each unit: an earning of 500 with 6 units gives
// 500 / 10 × 6 = 300, which a supermarket route then multiplies by kSuperMarketFactor.
void ExportTruck::Pay(int load) {
    DataStructure* store = DataStructure::Instance();
    if (!store) return;
    const TruckRoute& route = Route();
    IdleCurrency pay = IdleCurrency::Divide(route.entryEarning(*store), IdleCurrency(10));
    pay = IdleCurrency::Multiply(pay, IdleCurrency(load));
    if (route.supermarket) pay = IdleCurrency::Multiply(pay, kSuperMarketFactor);
    store->UpdateGameCurrency(pay, false);
    InstantiateEntryEnrningPre(AmountText(pay));
}

void ExportTruck::ImageFilling(std::function<void()> callback, bool IsUnlock) {
    // Stored before anything else, because FillBarDone may run within this very call. There is one
    // slot, so a second call before the bar ends replaces the first callback.
    afterFill_ = std::move(callback);
    engine::GameObject* fill = gameObject().Find(kFillImagePath);
    auto* image = fill ? fill->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        // A truck without a fill image skips the bar but still runs the callback and drives on;
        // otherwise it would stand here for good.
        FillBarDone();
        return;
    }
    image->fillAmount = 0;
    if (engine::GameObject* bar = fill->Parent()) bar->SetActive(true);
    FaceBarToCamera(*fill);
    engine::Scene& here = scene();
    const engine::ObjectId truck = gameObject().Id();
    // The completion handler holds the truck's id, not `this`, and looks the truck up again, since
    // the truck may be gone when the tween ends.
    here.Tweens()
        .Float(*fill, &image->fillAmount, 1, IsUnlock ? fillTime : 0)
        .SetEase(engine::Ease::Linear)
        .OnComplete([&here, truck] {
            if (engine::GameObject* object = here.Resolve(truck))
                if (auto* self = object->GetComponent<ExportTruck>()) self->FillBarDone();
        });
}

// The bar's canvas turns with the truck; while it runs it faces the camera as it was built to.
void ExportTruck::FaceBarToCamera(engine::GameObject& fill) {
    ExportTruckHandler* fleet = ExportTruckHandler::Instance();
    const engine::GameObject* original = fleet ? fleet->GetTruckTemplate(thisTruckData->truckType) : nullptr;
    const engine::GameObject* built = original ? original->Find(kBarCanvasPath) : nullptr;
    // The canvas is two levels above the fill image: image, bar, canvas.
    engine::GameObject* canvas = fill.Parent() ? fill.Parent()->Parent() : nullptr;
    if (built && canvas) canvas->transform().SetRotation(built->transform().Rotation());
}

void ExportTruck::FillBarDone() {
    if (engine::GameObject* fill = gameObject().Find(kFillImagePath))
        if (engine::GameObject* bar = fill->Parent()) bar->SetActive(false);
    // The callback runs before DriveOn, so at the milk container the filling flag is cleared
    // before the truck sets off.
    if (auto callback = std::move(afterFill_)) callback();
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly.
    afterFill_ = nullptr;
    DriveOn();
}

}  // namespace dalvony

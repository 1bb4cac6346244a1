// Ordering trucks, the paths and templates the trucks ask for, and the list of records.

#include "logistics/ExportTruckHandler.h"

#include "farm/CharacterHandler.h"
#include "logistics/ExportTruck.h"
#include "logistics/TruckRoutes.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace dalvony {
namespace {

// Turns orders into trucks and answers the trucks' questions about their route. An order passes
// its checks, CreateTruck builds the object and a record shared with the list, and Init then sets
// the truck moving. Queue counter, loading flag, template and path are reached through member
// pointers in the route table, so one method serves a whole group of routes. Box and skin orders
// also update the farm's flags and its manager requirement count; milk orders touch neither. A
// truck later comes back for each leg's path and finally to have its record removed.
constexpr int kFullQueue = CharacterHandler::kQueueLimit;

}  // namespace

// The strings are the keys under which the operations are registered, separate from the method
// pointers: renaming a method in C++ leaves its key as it was. The milk and skin quantity entries
// take an int, the other orders nothing.
void ExportTruckHandler::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&ExportTruckHandler::Init>("Init");
    ops.Add<&ExportTruckHandler::ReadLevelData>("ReadLevelData");
    ops.Add<&ExportTruckHandler::SaveLevelData>("SaveLevelData");
    ops.Add<&ExportTruckHandler::CreateMeatExportTruck>("CreateMeatExportTruck");
    ops.Add<&ExportTruckHandler::CreateLeatherExportTruck>("CreateLeatherExportTruck");
    ops.Add<&ExportTruckHandler::CreateMilkExportTruck>("CreateMilkExportTruck");
    ops.Add<&ExportTruckHandler::CreateCheeseBoxExportTruck>("CreateCheeseBoxExportTruck");
    ops.Add<&ExportTruckHandler::CreateIceCreamBoxExportTruck>("CreateIceCreamBoxExportTruck");
    ops.Add<&ExportTruckHandler::CreateMilkShakeBoxExportTruck>("CreateMilkShakeBoxExportTruck");
    ops.Add<&ExportTruckHandler::CreateChocolateBoxExportTruck>("CreateChocolateBoxExportTruck");
    ops.Add<&ExportTruckHandler::CreateSkinExportTruck>("CreateSkinExportTruck");
    ops.Add<&ExportTruckHandler::CreateSkinExportTruckWithQuantity>("CreateSkinExportTruckWithQuantity");
    ops.Add<&ExportTruckHandler::CreateMilkContainerToMilkPackagingTruck>(
        "CreateMilkContainerToMilkPackagingTruck");
    ops.Add<&ExportTruckHandler::CreateMilkContainerToCheeseFactoryTruck>(
        "CreateMilkContainerToCheeseFactoryTruck");
    ops.Add<&ExportTruckHandler::CreateMilkContainerToIceCreamFactoryTruck>(
        "CreateMilkContainerToIceCreamFactoryTruck");
    ops.Add<&ExportTruckHandler::CreateMilkContainerToMilkShakeFactoryTruck>(
        "CreateMilkContainerToMilkShakeFactoryTruck");
    ops.Add<&ExportTruckHandler::CreateMilkContainerToChocolateFactoryTruck>(
        "CreateMilkContainerToChocolateFactoryTruck");
}

// ---- ordering -------------------------------------------------------------------------------------

ExportTruck* ExportTruckHandler::CreateTruck(ExportTruckType type) {
    // The template is checked before anything is created, so a route without one changes neither
    // the scene nor the list.
    const engine::GameObject* original = GetTruckTemplate(type);
    if (!original) {
        engine::Log::Error("no truck template for route " + std::to_string(int(type)));
        return nullptr;
    }
    engine::GameObject& object = scene().Instantiate(*original, truckParent);
    auto* truck = object.GetComponent<ExportTruck>();
    if (!truck) {
        engine::Log::Error("the truck template of route " + std::to_string(int(type)) + " has no truck");
        // The copy is already in the scene at this point and would stay there as an object that
        // nothing drives.
        scene().Destroy(object);
        return nullptr;
    }
    auto record = std::make_shared<TruckData>();
    record->truckType = type;
    // Truck and list share one record, so what the truck writes while driving is what
    // SaveLevelData stores, with no copying back. It must be set before the caller runs Init,
    // which writes to it.
    truck->thisTruckData = record;
    // Appended only once the truck is complete, so a failed order leaves no record behind. Adding
    // at the end keeps the list in creation order.
    allTruckInfo.truckList.push_back(std::move(record));
    return truck;
}

void ExportTruckHandler::OrderBoxRoute(ExportTruckType type) {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return;
    // Dereferenced without a test, so the type must be one the route table knows. The callers pass
    // fixed enum values.
    const TruckRoute& route = *FindTruckRoute(type);
    // A copy taken before the truck exists, so the comparison with the full queue below uses the
    // count at the moment of the order.
    const int inQueue = farm->countData.*route.inQueue;
    StoredFlag& loading = farm->*route.flag;
    if (inQueue <= 0 || loading.Get()) return;
    ExportTruck* truck = CreateTruck(type);
    if (!truck) return;
    // Set only after the truck exists: if creation fails, the flag stays clear and the queue can
    // be ordered again. From here on, a second order returns early until the flag is cleared.
    loading.Set(true);
    truck->Init(0);
    // Only a queue exactly at its limit lowers the count; one unit below it, the order changes
    // nothing here.
    if (inQueue == kFullQueue) --farm->managerRequirementCount;
}

// The route type is all that differs between the box orders; it selects the queue, flag, template
// and path.
void ExportTruckHandler::CreateMeatExportTruck() {
    OrderBoxRoute(ExportTruckType::MeatExport);
}
void ExportTruckHandler::CreateLeatherExportTruck() {
    OrderBoxRoute(ExportTruckType::LeatherBoxExport);
}
void ExportTruckHandler::CreateMilkExportTruck() {
    OrderBoxRoute(ExportTruckType::MilkPackaging_To_SuperMarket);
}
void ExportTruckHandler::CreateCheeseBoxExportTruck() {
    OrderBoxRoute(ExportTruckType::CheeseFactory_To_SuperMarket);
}
void ExportTruckHandler::CreateIceCreamBoxExportTruck() {
    OrderBoxRoute(ExportTruckType::IceCreamFactory_To_SuperMarket);
}
void ExportTruckHandler::CreateMilkShakeBoxExportTruck() {
    OrderBoxRoute(ExportTruckType::MilkShakeFactory_To_SuperMarket);
}
void ExportTruckHandler::CreateChocolateBoxExportTruck() {
    OrderBoxRoute(ExportTruckType::ChocolateFactory_To_SuperMarket);
}

void ExportTruckHandler::CreateSkinExportTruck() {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return;
    // One skin truck loads at a time: a second one would reserve the same skins again and its loaders
    // would wait for skins that the held-back meat factory never sends.
    if (farm->isFillingSkinTruck.Get()) return;
    // No truck is created in this method. A false answer from the farm leads to the tutorial, a
    // true one needs nothing more here.
    if (!farm->CanGenerateSkinTruck()) farm->PlayLeatherFactoryUpgradeTutorial();
}

// Does not test the flag itself; that check is in CreateSkinExportTruck, so a direct caller has to
// make sure that no skin truck is loading.
void ExportTruckHandler::CreateSkinExportTruckWithQuantity(int quantity) {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return;
    ExportTruck* truck = CreateTruck(ExportTruckType::LeatherImport);
    if (!truck) return;
    farm->isFillingSkinTruck.Set(true);
    truck->Init(quantity);
    // The queue's count decides here, not the quantity ordered: a small load from a full queue
    // lowers the requirement count too.
    if (farm->countData.skinIn_MeatFactoryQueue == kFullQueue) --farm->managerRequirementCount;
}

// There is no loading flag for milk, so two orders for the same factory put two trucks on the
// road, each with its own record and quantity.
void ExportTruckHandler::OrderMilkRoute(ExportTruckType type, int quantity) {
    if (ExportTruck* truck = CreateTruck(type)) truck->Init(quantity);
}

// The quantity reaches the record unchanged, because Init stores it for every route outside the
// box group.
void ExportTruckHandler::CreateMilkContainerToMilkPackagingTruck(int quantity) {
    OrderMilkRoute(ExportTruckType::MilkContainer_To_MilkPackaging, quantity);
}
void ExportTruckHandler::CreateMilkContainerToCheeseFactoryTruck(int quantity) {
    OrderMilkRoute(ExportTruckType::MilkContainer_To_CheeseFactory, quantity);
}
void ExportTruckHandler::CreateMilkContainerToIceCreamFactoryTruck(int quantity) {
    OrderMilkRoute(ExportTruckType::MilkContainer_To_IceCreamFactory, quantity);
}
void ExportTruckHandler::CreateMilkContainerToMilkShakeFactoryTruck(int quantity) {
    OrderMilkRoute(ExportTruckType::MilkContainer_To_MilkShakeFactory, quantity);
}
void ExportTruckHandler::CreateMilkContainerToChocolateFactoryTruck(int quantity) {
    OrderMilkRoute(ExportTruckType::MilkContainer_To_ChocolateFactory, quantity);
}

// ---- what the trucks ask --------------------------------------------------------------------------

engine::Transform* ExportTruckHandler::Getpath(ExportTruckType type, PathStage stage) const {
    const TruckRoute* route = FindTruckRoute(type);
    // The route names a member of this object, so the root is whatever the scene has set there,
    // and null if nothing was set.
    engine::Transform* root = route ? this->*route->path : nullptr;
    const int leg = int(stage);
    // With three legs as children, 0, 1 and 2 are accepted and 3 gives null. On null, MoveToNext
    // logs an error and leaves the truck where it stands.
    if (!root || leg < 0 || leg >= root->ChildCount()) return nullptr;
    return &root->GetChild(leg);
}

// Null can also mean a known route whose template is not set in the scene, so callers must test
// the result. Two routes may share one template.
const engine::GameObject* ExportTruckHandler::GetTruckTemplate(ExportTruckType type) const {
    const TruckRoute* route = FindTruckRoute(type);
    return route ? this->*route->truckTemplate : nullptr;
}

void ExportTruckHandler::RemoveTruckData(const TruckData& dt) {
    auto& list = allTruckInfo.truckList;
    // The test runs before the decrement takes effect in the body: a list of three visits 2, 1, 0,
    // and an empty list is never entered, although the index is unsigned.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].get() == &dt) {
            // Erasing shifts the later records forward and keeps their order. It ends only the
            // list's share, so the caller's reference stays valid as long as the truck holds its
            // own.
            list.erase(list.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

}  // namespace dalvony

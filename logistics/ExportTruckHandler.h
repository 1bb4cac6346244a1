#pragma once
// The truck fleet: it creates a truck when a route is ordered, keeps the records of every truck on the
// road in one list (creation order), hands each truck the path of each leg, removes a record when its
// truck is gone, and keeps the list in "/AllTruckData". It is written at every save point of the farm's
// own files (pause, quit, disable) so that the two always describe the same moment; at start the fleet
// is restored from it and the farm's truck counters and loading flags are brought in line with the
// trucks that exist.
//
// Box routes are ordered by the player's taps on the queues, the skin route by a tap on the skin queue
// (the farm decides the quantity), the milk routes by the farm's milk container rules.

#include <string_view>

#include "logistics/ExportTruckType.h"
#include "logistics/TruckData.h"
#include "platform/core/Component.h"
#include "platform/core/Singleton.h"
#include "scene/SceneBinding.h"

namespace engine {
class Transform;
}

namespace dalvony {

class ExportTruck;

class ExportTruckHandler : public engine::Behaviour<ExportTruckHandler>,
                           public engine::Singleton<ExportTruckHandler> {
public:
    static constexpr std::string_view kTruckFile = "/AllTruckData";

    static void DeclareOperations(engine::OperationTable& ops);

    AllTruckInfo allTruckInfo;

    // ---- scene references (set in the scene) ----------------------------------------------------

    // The floating "+amount" text that trucks show on delivery.
    const engine::GameObject* entryEarningPre = nullptr;
    // Truck templates, each with its fill bar "Truck/Canvas/FillBg/FillImage" and the two tagged ends.
    const engine::GameObject* milkPackagingImportTruckPre = nullptr;
    const engine::GameObject* CheesefactoryImportTruckPre = nullptr;
    const engine::GameObject* IceCreamImportTruckPre = nullptr;
    const engine::GameObject* milkShakeImportTruckPre = nullptr;
    const engine::GameObject* ChocolateImportTruckPre = nullptr;
    const engine::GameObject* LeatherTruckPre = nullptr;  // the skin route and the leather box route
    const engine::GameObject* meatExportTruckPre = nullptr;
    const engine::GameObject* milkBoxExportTruckPre = nullptr;
    const engine::GameObject* cheeseBoxExportTruckPre = nullptr;
    const engine::GameObject* iceCreamBoxExportTruckPre = nullptr;
    const engine::GameObject* milkShakeExportTruckPre = nullptr;
    const engine::GameObject* chocolateExportTruckPre = nullptr;
    engine::GameObject* truckParent = nullptr;
    // Path roots: three legs as children, each with its segments, each with four control points.
    engine::Transform* MilkPackagingImport_Path = nullptr;
    engine::Transform* CheeseFactoryImport_Path = nullptr;
    engine::Transform* IceCreamFactoryImport_Path = nullptr;
    engine::Transform* MilkShakeFactoryImport_Path = nullptr;
    engine::Transform* ChocolateFactoryImport_Path = nullptr;
    engine::Transform* LeatherImportPath = nullptr;
    engine::Transform* MeatExportPath = nullptr;
    engine::Transform* LeatherExportPath = nullptr;
    engine::Transform* MilkPackagingExport_Path = nullptr;
    engine::Transform* CheeseFactoryExport_Path = nullptr;
    engine::Transform* IceCreamFactoryExport_Path = nullptr;
    engine::Transform* MilkShakeFactoryExport_Path = nullptr;
    engine::Transform* ChocolateFactoryExport_Path = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("EntryEarning", &ExportTruckHandler::entryEarningPre),
        Ref("milkPackagingImportTruckPre", &ExportTruckHandler::milkPackagingImportTruckPre),
        Ref("CheesefactoryImportTruckPre", &ExportTruckHandler::CheesefactoryImportTruckPre),
        Ref("IceCreamImportTruckPre", &ExportTruckHandler::IceCreamImportTruckPre),
        Ref("milkShakeImportTruckPre", &ExportTruckHandler::milkShakeImportTruckPre),
        Ref("ChocolateImportTruckPre", &ExportTruckHandler::ChocolateImportTruckPre),
        Ref("LeatherTruckPre", &ExportTruckHandler::LeatherTruckPre),
        Ref("meatExportTruckPre", &ExportTruckHandler::meatExportTruckPre),
        Ref("milkBoxExportTruckPre", &ExportTruckHandler::milkBoxExportTruckPre),
        Ref("cheeseBoxExportTruckPre", &ExportTruckHandler::cheeseBoxExportTruckPre),
        Ref("iceCreamBoxExportTruckPre", &ExportTruckHandler::iceCreamBoxExportTruckPre),
        Ref("milkShakeExportTruckPre", &ExportTruckHandler::milkShakeExportTruckPre),
        Ref("chocolateExportTruckPre", &ExportTruckHandler::chocolateExportTruckPre),
        Ref("truckParent", &ExportTruckHandler::truckParent),
        Ref("MilkPackagingImport_Path", &ExportTruckHandler::MilkPackagingImport_Path),
        Ref("CheeseFactoryImport_Path", &ExportTruckHandler::CheeseFactoryImport_Path),
        Ref("IceCreamFactoryImport_Path", &ExportTruckHandler::IceCreamFactoryImport_Path),
        Ref("MilkShakeFactoryImport_Path", &ExportTruckHandler::MilkShakeFactoryImport_Path),
        Ref("ChocolateFactoryImport_Path", &ExportTruckHandler::ChocolateFactoryImport_Path),
        Ref("LeatherImportPath", &ExportTruckHandler::LeatherImportPath),
        Ref("MeatExportPath", &ExportTruckHandler::MeatExportPath),
        Ref("LeatherExportPath", &ExportTruckHandler::LeatherExportPath),
        Ref("MilkPackagingExport_Path", &ExportTruckHandler::MilkPackagingExport_Path),
        Ref("CheeseFactoryExport_Path", &ExportTruckHandler::CheeseFactoryExport_Path),
        Ref("IceCreamFactoryExport_Path", &ExportTruckHandler::IceCreamFactoryExport_Path),
        Ref("MilkShakeFactoryExport_Path", &ExportTruckHandler::MilkShakeFactoryExport_Path),
        Ref("ChocolateFactoryExport_Path", &ExportTruckHandler::ChocolateFactoryExport_Path),
    };

    // ---- start-up and the save file --------------------------------------------------------------

    // The data store's delayed start step: restores the fleet.
    void Init();
    // Restores the fleet from the file (a missing file leaves it empty; a damaged one is set aside).
    void ReadLevelData();
    // Replaces the file with the list (only once the file has been read: before that the empty list
    // would wipe the trucks on the road).
    void SaveLevelData();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;

    // ---- ordering ---------------------------------------------------------------------------------

    // Box routes: nothing while the queue is empty or its truck is already on the way.
    void CreateMeatExportTruck();
    void CreateLeatherExportTruck();
    void CreateMilkExportTruck();
    void CreateCheeseBoxExportTruck();
    void CreateIceCreamBoxExportTruck();
    void CreateMilkShakeBoxExportTruck();
    void CreateChocolateBoxExportTruck();
    // The skin queue: the farm decides the quantity; without room at the leather factory the player is
    // pointed to its upgrade. Nothing while a skin truck is already on its way to load.
    void CreateSkinExportTruck();
    void CreateSkinExportTruckWithQuantity(int quantity);
    // Milk routes, each loading exactly `quantity` units (already reserved by the farm).
    void CreateMilkContainerToMilkPackagingTruck(int quantity);
    void CreateMilkContainerToCheeseFactoryTruck(int quantity);
    void CreateMilkContainerToIceCreamFactoryTruck(int quantity);
    void CreateMilkContainerToMilkShakeFactoryTruck(int quantity);
    void CreateMilkContainerToChocolateFactoryTruck(int quantity);

    // ---- what the trucks ask --------------------------------------------------------------------

    // Leg `stage` of the route (child `stage` of its path root); null outside the known routes.
    engine::Transform* Getpath(ExportTruckType type, PathStage stage) const;
    // The route's truck template; null outside the known routes.
    const engine::GameObject* GetTruckTemplate(ExportTruckType type) const;
    // Removes this very record (not an equal one); the last matching position if listed twice.
    void RemoveTruckData(const TruckData& dt);

private:
    ExportTruck* CreateTruck(ExportTruckType type);
    void OrderBoxRoute(ExportTruckType type);
    void OrderMilkRoute(ExportTruckType type, int quantity);

    bool fileRead_ = false;
};

}  // namespace dalvony

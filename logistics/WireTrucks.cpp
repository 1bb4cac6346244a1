#include "logistics/WireTrucks.h"

#include <array>
#include <string_view>
#include <utility>

#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"

namespace dalvony {
namespace {

using E = ExportTruckHandler;

constexpr std::array<std::pair<std::string_view, const engine::GameObject * E::*>, 12> kTemplates{{
    {"milkPackagingImportTruckPre", &E::milkPackagingImportTruckPre},
    {"CheesefactoryImportTruckPre", &E::CheesefactoryImportTruckPre},
    {"IceCreamImportTruckPre", &E::IceCreamImportTruckPre},
    {"milkShakeImportTruckPre", &E::milkShakeImportTruckPre},
    {"ChocolateImportTruckPre", &E::ChocolateImportTruckPre},
    {"LeatherTruckPre", &E::LeatherTruckPre},
    {"meatExportTruckPre", &E::meatExportTruckPre},
    {"milkBoxExportTruckPre", &E::milkBoxExportTruckPre},
    {"cheeseBoxExportTruckPre", &E::cheeseBoxExportTruckPre},
    {"iceCreamBoxExportTruckPre", &E::iceCreamBoxExportTruckPre},
    {"milkShakeExportTruckPre", &E::milkShakeExportTruckPre},
    {"chocolateExportTruckPre", &E::chocolateExportTruckPre},
}};

constexpr std::array<std::pair<std::string_view, engine::Transform * E::*>, 13> kPaths{{
    {"MilkPackagingImport_Path", &E::MilkPackagingImport_Path},
    {"CheeseFactoryImport_Path", &E::CheeseFactoryImport_Path},
    {"IceCreamFactoryImport_Path", &E::IceCreamFactoryImport_Path},
    {"MilkShakeFactoryImport_Path", &E::MilkShakeFactoryImport_Path},
    {"ChocolateFactoryImport_Path", &E::ChocolateFactoryImport_Path},
    {"LeatherImportPath", &E::LeatherImportPath},
    {"MeatExportPath", &E::MeatExportPath},
    {"LeatherExportPath", &E::LeatherExportPath},
    {"MilkPackagingExport_Path", &E::MilkPackagingExport_Path},
    {"CheeseFactoryExport_Path", &E::CheeseFactoryExport_Path},
    {"IceCreamFactoryExport_Path", &E::IceCreamFactoryExport_Path},
    {"MilkShakeFactoryExport_Path", &E::MilkShakeFactoryExport_Path},
    {"ChocolateFactoryExport_Path", &E::ChocolateFactoryExport_Path},
}};

template <class T>
T& Ensure(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

}  // namespace

void WireTrucks(engine::Scene& scene, const MainSceneAssets&) {
    engine::GameObject* home = FindReference(scene, "ExportTruckHandler");
    if (!home) return;
    E& fleet = Ensure<E>(*home);
    engine::Resources& resources = engine::Engine::Current().Resources();
    for (const auto& [name, field] : kTemplates) {
        // Templates are finished here, while the scene is built and before anything copies them.
        if (engine::GameObject* truck = resources.FindTemplateToEdit(name)) Ensure<ExportTruck>(*truck);
        fleet.*field = resources.FindTemplate(name);
    }
    for (const auto& [name, field] : kPaths) {
        engine::GameObject* root = FindReference(scene, name);
        fleet.*field = root ? &root->transform() : nullptr;
    }
    fleet.entryEarningPre = resources.FindTemplate("EntryEarning");
    fleet.truckParent = FindReference(scene, "truckParent");
}

}  // namespace dalvony

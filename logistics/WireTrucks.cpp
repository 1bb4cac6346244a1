/*
 * Puts an ExportTruckHandler on its scene object, binds its references, then walks the route table
 * and gives the truck template of each route an ExportTruck.
 */
#include "logistics/WireTrucks.h"

#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckRoutes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/MainScene.h"
#include "scene/SceneBinder.h"

namespace dalvony {
namespace {

template <class T>
T& Ensure(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

}  // namespace

void WireTrucks(engine::Scene& scene, const MainSceneAssets&) {
    engine::GameObject* home = FindReference(scene, "ExportTruckHandler");
    if (!home) return;
    ExportTruckHandler& fleet = Ensure<ExportTruckHandler>(*home);
    // Must come before the loop below, which reads the truck templates out of the fleet's own
    // fields.
    BindSceneReferences(scene, fleet);
    // The route trucks' templates are finished here, while the scene is built and before anything
    // copies them.
    engine::Resources& resources = engine::Engine::Current().Resources();
    // Each route names its template by member pointer; a null field is skipped, and routes sharing
    // a template still add one component.
    for (const TruckRoute& route : kTruckRoutes)
        if (const engine::GameObject* truck = fleet.*route.truckTemplate)
            if (engine::GameObject* editable = resources.FindTemplateToEdit(truck->Name()))
                Ensure<ExportTruck>(*editable);
}

}  // namespace dalvony

#include "scene/models/FarmModels.h"

#include "platform/resources/Resources.h"

namespace dalvony {

std::string CowModelName(std::string_view set, std::string_view model) {
    return std::string(set) + std::string(model);
}

void RegisterFarmModels(engine::Resources& resources) {
    // The first model of the last family marks a complete registration.
    if (resources.FindModel("Ground")) return;
    RegisterAnimalModels(resources);
    RegisterPeopleModels(resources);
    RegisterVehicleModels(resources);
    RegisterBuildingModels(resources);
    RegisterPropModels(resources);
}

}  // namespace dalvony

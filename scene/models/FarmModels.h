#pragma once
// The farm's procedural low-poly models, registered in the engine's resources by name. The scene and
// the game refer to them by these names; the client draws them.

#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace engine {
class Resources;
}

namespace dalvony {

// The two sets of cow models. The game picks one by its low-poly setting; the model is the set's
// prefix followed by "Calf", "Cow", "Calf_Brown" or "Cow_Brown" (the detailed set has no brown).
inline constexpr std::string_view kLowPolyModelSet = "LowPoly/";
inline constexpr std::string_view kDetailedModelSet = "Detailed/";

std::string CowModelName(std::string_view set, std::string_view model);

// Registers every model unless the resources hold them already (the meshes never change).
void RegisterFarmModels(engine::Resources& resources);

// Builders, one per family; each returns a mesh in model space (+z forward, +y up, origin on the ground).
void RegisterAnimalModels(engine::Resources& resources);
void RegisterPeopleModels(engine::Resources& resources);
void RegisterVehicleModels(engine::Resources& resources);
void RegisterBuildingModels(engine::Resources& resources);
void RegisterPropModels(engine::Resources& resources);

}  // namespace dalvony

// Trucks: a cab at the front (+z) and a load bed whose shape says what the truck carries (the route
// trucks show their load as crates of their own on the bed). Wheels are
// separate models ("WheelPair") on their own objects so that they can spin.

#include <optional>

#include "platform/resources/Resources.h"
#include "scene/models/FarmModels.h"
#include "scene/models/MeshBuilder.h"
#include "scene/models/Palette.h"

namespace dalvony {

namespace {

using engine::Color;
using engine::Vec3;
namespace pal = palette;

constexpr float kWidth = 2.1f;
constexpr float kBedY = 0.75f;  // top of the chassis

void Chassis(MeshBuilder& b, Color cab) {
    b.Box({0, 0.55f, 0}, {kWidth * 0.9f, 0.4f, 5.0f}, pal::kCharcoal);
    b.Box({0, 1.35f, 1.85f}, {kWidth, 1.3f, 1.3f}, cab);
    b.Box({0, 1.65f, 2.51f}, {kWidth * 0.86f, 0.55f, 0.04f}, pal::kGlass);
    b.Box({0, 0.75f, 2.52f}, {kWidth * 0.9f, 0.2f, 0.06f}, pal::kStone);
    for (float sx : {-1.0f, 1.0f}) b.Box({sx * 0.72f, 0.95f, 2.53f}, {0.26f, 0.14f, 0.04f}, pal::kYellow);
}

// An open bed with low boards in the product's colours, so that the crates aboard show from above.
engine::Mesh BoxTruck(Color cab, Color stripe) {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    Chassis(b, cab);
    b.Box({0, kBedY + 0.1f, -0.75f}, {kWidth, 0.2f, 3.3f}, pal::kWhite);
    for (float sx : {-1.0f, 1.0f})
        b.Box({sx * kWidth * 0.48f, kBedY + 0.45f, -0.75f}, {0.1f, 0.5f, 3.3f}, stripe);
    b.Box({0, kBedY + 0.45f, -2.37f}, {kWidth, 0.5f, 0.08f}, stripe);
    return mesh;
}

engine::Mesh Tanker(Color cab, Color tank) {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    Chassis(b, cab);
    b.SetPose({0, kBedY + 0.75f, -0.75f}, engine::Quat::AngleAxis(90.0f, Vec3::Up()));
    b.CylinderX({0, 0, 0}, 0.85f, 3.2f, 8, tank);
    b.ResetPose();
    b.Box({0, kBedY + 1.62f, -0.75f}, {0.5f, 0.12f, 0.5f}, pal::kMetal);
    return mesh;
}

// A bare bed; with `load` it carries three bales of it for good (the supply trucks).
engine::Mesh Flatbed(Color cab, std::optional<Color> load) {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    Chassis(b, cab);
    b.Box({0, kBedY + 0.1f, -0.75f}, {kWidth, 0.2f, 3.3f}, pal::kWood);
    if (load)
        for (float z : {-1.8f, -0.75f, 0.3f})
            b.Box({0, kBedY + 0.55f, z}, {kWidth * 0.86f, 0.7f, 0.9f}, *load);
    return mesh;
}

engine::Mesh WheelPair() {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    for (float sx : {-1.0f, 1.0f}) {
        b.CylinderX({sx * kWidth * 0.47f, 0, 0}, 0.45f, 0.34f, 7, pal::kTyre);
        b.CylinderX({sx * kWidth * 0.5f, 0, 0}, 0.2f, 0.06f, 4, pal::kStone);
    }
    return mesh;
}

}  // namespace

void RegisterVehicleModels(engine::Resources& resources) {
    resources.RegisterModel("Truck_MilkTanker", Tanker(pal::kBlue, pal::kWhite));
    resources.RegisterModel("Truck_SupplyMilk", Tanker(pal::kSky, pal::kCream));
    resources.RegisterModel("Truck_Skins", Flatbed(pal::kOrange, std::nullopt));
    resources.RegisterModel("Truck_Grass", Flatbed(pal::kLeaf, pal::kHay));
    resources.RegisterModel("Truck_Box_Meat", BoxTruck(pal::kRed, pal::kMeat));
    resources.RegisterModel("Truck_Box_Milk", BoxTruck(pal::kBlue, pal::kSky));
    resources.RegisterModel("Truck_Box_Leather", BoxTruck(pal::kOrange, pal::kLeather));
    resources.RegisterModel("Truck_Box_Cheese", BoxTruck(pal::kGold, pal::kYellow));
    resources.RegisterModel("Truck_Box_IceCream", BoxTruck(pal::kMint, pal::kPink));
    resources.RegisterModel("Truck_Box_MilkShake", BoxTruck(pal::kPurple, pal::kPink));
    resources.RegisterModel("Truck_Box_Chocolate", BoxTruck(pal::kChocolate, pal::kOrange));
    resources.RegisterModel("WheelPair", WheelPair());
}

}  // namespace dalvony

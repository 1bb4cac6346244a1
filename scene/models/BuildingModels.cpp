// Station buildings: a body, a roof, a door and windows on the front (+z), and a large emblem on the
// roof that names the station from above (a cross for the calf clinic, a cheese wedge for cheese...).

#include <functional>

#include "platform/resources/Resources.h"
#include "scene/models/FarmModels.h"
#include "scene/models/MeshBuilder.h"
#include "scene/models/Palette.h"

namespace dalvony {

namespace {

using engine::Color;
using engine::Vec3;
namespace pal = palette;

using Emblem = std::function<void(MeshBuilder&, Vec3 base)>;

// Applied through the builder's pose, so the emblem functions below give their sizes before this
// enlargement.
constexpr float kEmblemScale = 1.9f;

// The styles below are filled in by position, so a change in the order of these fields must be
// carried into each of them.
struct BuildingStyle {
    Vec3 size;  // width (x), wall height (y), depth (z)
    Color walls;
    Color roof;
    Color trim;
    // True for a pitched roof with its ridge along z, false for a flat slab.
    bool gable;
    // May be empty; Building then leaves the roof bare.
    Emblem emblem;
};

void Windows(MeshBuilder& b, const BuildingStyle& s) {
    // The frame is 0.06 thick, so a center 0.03 out puts its back on the wall plane. The glass
    // sits 0.02 further out and shows in front of the frame instead of sharing its surface.
    const float front = s.size.z * 0.5f + 0.03f;
    for (float sx : {-1.0f, 1.0f}) {
        b.Box({sx * s.size.x * 0.3f, s.size.y * 0.58f, front}, {1.5f, 1.2f, 0.06f}, s.trim);
        b.Box({sx * s.size.x * 0.3f, s.size.y * 0.58f, front + 0.02f}, {1.2f, 0.9f, 0.06f}, pal::kGlass);
    }
}

// Stacks the parts from the ground up in model space, keeping the height of the roof's top in
// roofTop so that the emblem can stand on it.
engine::Mesh Building(const BuildingStyle& s) {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    const Vec3 h = s.size * 0.5f;
    // The stone base reaches 0.3 beyond the walls on each side and overlaps their lowest 0.3, so
    // the walls can start at y = 0.
    b.Box({0, 0.15f, 0}, {s.size.x + 0.6f, 0.3f, s.size.z + 0.6f}, pal::kStone);
    b.Box({0, h.y, 0}, s.size, s.walls);
    float roofTop = s.size.y;
    if (s.gable) {
        // Gable takes the center of its base, so it starts right at the wall top, while the slab
        // below needs its center raised by half its thickness. The rise follows the width: 4.5
        // wide gives 1.44. The triangular ends take the wall color and continue the front and back
        // walls.
        b.Gable({0, s.size.y, 0}, {s.size.x + 0.8f, s.size.x * 0.32f, s.size.z + 0.6f}, s.roof, s.walls);
        roofTop += s.size.x * 0.32f;
    } else {
        b.Box({0, s.size.y + 0.2f, 0}, {s.size.x + 0.4f, 0.4f, s.size.z + 0.4f}, s.roof);
        roofTop += 0.4f;
    }
    b.Box({0, 1.2f, h.z + 0.04f}, {2.2f, 2.4f, 0.1f}, s.trim);
    // The door panel's face is at h.z + 0.11 and the trim's at h.z + 0.09, so the panel stays
    // visible inside its frame.
    b.Box({0, 1.1f, h.z + 0.08f}, {1.8f, 2.2f, 0.06f}, pal::kWoodDark);
    Windows(b, s);
    if (s.emblem) {
        // Twice life size, at the front of the roof: the station's name seen from above.
        b.SetPose({0, roofTop, s.gable ? 0.0f : h.z - 2.8f}, engine::Quat::Identity(), kEmblemScale);
        // The pose already holds the position, so the emblem is drawn around a zero base. On a
        // flat roof its center is 2.8 behind the front wall; a plinth reaches 1.3 * 1.9 = 2.47
        // forward and so stays 0.33 short of the wall line.
        s.emblem(b, {});
        b.ResetPose();
    }
    return mesh;
}

// The top is 0.5 above base; the emblems that use a plinth start their figures at about that
// height.
void Plinth(MeshBuilder& b, Vec3 base) {
    b.Box(base + Vec3{0, 0.25f, 0}, {2.6f, 0.5f, 2.6f}, pal::kWhite);
}

void Cross(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    // The upright spans 0.5 to 3.5 in height. Both bars have the same depth and color, so their
    // overlap does not show.
    b.Box(base + Vec3{0, 2.0f, 0}, {0.9f, 3.0f, 0.5f}, pal::kRed);
    b.Box(base + Vec3{0, 2.0f, 0}, {3.0f, 0.9f, 0.5f}, pal::kRed);
}

void MilkDrop(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    b.Sphere(base + Vec3{0, 1.6f, 0}, 1.0f, 4, 8, pal::kWhite);
    // The cone starts inside the ball, at a height where the faceted ball is about as wide as the
    // cone's 0.75 radius, so the outline runs on smoothly to the tip at 3.7.
    b.Cone(base + Vec3{0, 2.2f, 0}, 0.75f, 1.5f, 8, pal::kWhite);
    b.Box(base + Vec3{0.35f, 1.8f, 0.9f}, {0.3f, 0.5f, 0.1f}, pal::kSky);
}

void Hay(MeshBuilder& b, Vec3 base) {
    // No plinth here: two rolls of radius 0.7 lie on the base with a gap of 0.1 between their
    // ends, and the third sinks 0.2 into them from above.
    for (float x : {-1.0f, 1.0f}) b.CylinderX(base + Vec3{x * 0.7f, 0.7f, 0}, 0.7f, 1.3f, 8, pal::kHay);
    b.CylinderX(base + Vec3{0, 1.9f, 0}, 0.7f, 1.3f, 8, pal::kHay);
}

void Steak(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    b.Box(base + Vec3{0, 1.7f, 0}, {2.4f, 1.9f, 0.5f}, pal::kMeat);
    // Moved 0.05 forward, so the pink shows on the front and stays buried at the back.
    b.Box(base + Vec3{0, 1.7f, 0.05f}, {1.7f, 1.2f, 0.5f}, pal::kPink);
    b.Box(base + Vec3{1.5f, 2.3f, 0}, {1.0f, 0.35f, 0.35f}, pal::kWhite);
}

void Carton(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    b.Box(base + Vec3{0, 1.6f, 0}, {1.6f, 2.2f, 1.6f}, pal::kWhite);
    // Slightly wider than the carton, so the band stands 0.01 out on all four sides.
    b.Box(base + Vec3{0, 1.3f, 0}, {1.62f, 0.7f, 1.62f}, pal::kBlue);
    b.Gable(base + Vec3{0, 2.7f, 0}, {1.6f, 0.7f, 1.6f}, pal::kSky, pal::kWhite);
}

void Hide(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    b.Box(base + Vec3{0, 1.7f, 0}, {2.4f, 1.8f, 0.25f}, pal::kLeather);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            b.Box(base + Vec3{sx * 1.25f, 1.7f + sy * 0.85f, 0}, {0.5f, 0.5f, 0.25f}, pal::kLeather);
    b.Box(base + Vec3{0, 1.7f, 0.14f}, {1.6f, 0.1f, 0.04f}, pal::kCream);
}

void CheeseWedge(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    // The wedge is 1.4 deep, which puts its front face at z = 0.7; the small box below straddles
    // that plane and stands out by 0.03.
    b.Gable(base + Vec3{0, 0.5f, 0}, {2.6f, 2.2f, 1.4f}, pal::kYellow, pal::kGold);
    b.Box(base + Vec3{0.3f, 1.3f, 0.71f}, {0.4f, 0.4f, 0.04f}, pal::kGold);
}

void Shake(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    b.Cylinder(base + Vec3{0, 0.5f, 0}, 0.9f, 2.2f, 8, pal::kPink);
    b.Sphere(base + Vec3{0, 2.8f, 0}, 0.9f, 3, 8, pal::kWhite);
    b.Box(base + Vec3{0.35f, 3.6f, 0}, {0.18f, 1.6f, 0.18f}, pal::kRed);
}

void IceCream(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    // The negative height turns the cone over: its rim is at 2.4 and its tip at 0.5, on the
    // plinth. Cone takes its inside point from the same height, so the faces still point outward.
    b.Cone(base + Vec3{0, 2.4f, 0}, 0.85f, -1.9f, 8, pal::kHay);
    b.Sphere(base + Vec3{0, 2.8f, 0}, 0.95f, 4, 8, pal::kPink);
    b.Sphere(base + Vec3{0, 3.7f, 0}, 0.25f, 3, 6, pal::kRed);
}

void ChocolateBar(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    b.Box(base + Vec3{0, 1.7f, 0}, {2.2f, 2.4f, 0.45f}, pal::kChocolate);
    // Two columns by three rows of squares, each raised 0.05 above the front of the bar.
    for (float x : {-0.55f, 0.55f})
        for (float y : {-0.8f, 0.0f, 0.8f})
            b.Box(base + Vec3{x, 1.7f + y, 0.2f}, {0.9f, 0.6f, 0.15f}, pal::kWoodDark);
}

void Cart(MeshBuilder& b, Vec3 base) {
    Plinth(b, base);
    b.Box(base + Vec3{0, 1.6f, 0}, {2.4f, 1.3f, 1.4f}, pal::kRed);
    b.Box(base + Vec3{-1.5f, 2.2f, 0}, {0.8f, 0.18f, 0.18f}, pal::kCharcoal);
    for (float x : {-0.8f, 0.8f}) b.CylinderX(base + Vec3{x, 0.8f, 0}, 0.3f, 1.6f, 6, pal::kCharcoal);
}

engine::Mesh SuperMarket() {
    engine::Mesh mesh = Building({{14, 5, 11}, pal::kCream, pal::kLeaf, pal::kLeaf, false, Cart});
    // New shapes number their vertices from the mesh's current count, so a second builder can add
    // to the finished building.
    MeshBuilder b(mesh);
    // A striped awning over the front.
    for (int i = 0; i < 7; ++i)
        b.Box({-6.0f + float(i) * 2.0f, 3.6f, 6.2f}, {2.0f, 0.2f, 1.6f}, i % 2 ? pal::kWhite : pal::kLeaf);
    return mesh;
}

engine::Mesh Office() {
    return Building({{4.5f, 3, 4}, pal::kWood, pal::kRed, pal::kCream, true, nullptr});
}

}  // namespace

// Each row gives size, wall, roof and trim colors, the gable flag and the emblem. The names are
// the keys under which the models are looked up, so a renamed one must change at its users too.
void RegisterBuildingModels(engine::Resources& resources) {
    resources.RegisterModel("Building_Breeding",
                            Building({{12, 5, 9}, pal::kWhite, pal::kSky, pal::kSky, false, Cross}));
    resources.RegisterModel("Building_Feeding",
                            Building({{12, 5, 10}, pal::kRed, pal::kCream, pal::kWhite, false, Hay}));
    resources.RegisterModel("Building_Milking",
                            Building({{12, 5, 10}, pal::kSky, pal::kNavy, pal::kWhite, false, MilkDrop}));
    resources.RegisterModel("Building_MeatFactory",
                            Building({{12, 6, 11}, pal::kOrange, pal::kCharcoal, pal::kCream, false, Steak}));
    resources.RegisterModel("Building_MilkPackaging",
                            Building({{12, 6, 11}, pal::kWhite, pal::kBlue, pal::kBlue, false, Carton}));
    resources.RegisterModel("Building_LeatherFactory",
                            Building({{12, 6, 11}, pal::kDirt, pal::kWoodDark, pal::kWood, false, Hide}));
    resources.RegisterModel(
        "Building_CheeseFactory",
        Building({{12, 6, 11}, pal::kYellow, pal::kOrange, pal::kWhite, false, CheeseWedge}));
    resources.RegisterModel("Building_MilkShakeFactory",
                            Building({{12, 6, 11}, pal::kPink, pal::kPurple, pal::kWhite, false, Shake}));
    resources.RegisterModel("Building_IceCreamFactory",
                            Building({{12, 6, 11}, pal::kMint, pal::kPink, pal::kWhite, false, IceCream}));
    resources.RegisterModel(
        "Building_ChocolateFactory",
        Building({{12, 6, 11}, pal::kChocolate, pal::kOrange, pal::kCream, false, ChocolateBar}));
    resources.RegisterModel("Building_SuperMarket", SuperMarket());
    resources.RegisterModel("Building_Office", Office());
}

}  // namespace dalvony

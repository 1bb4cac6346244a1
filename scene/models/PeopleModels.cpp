// Farm hands, milkers and managers: chunky figures about 1.8 m tall whose shirt and hat tell their job
// apart from above.

#include "platform/resources/Resources.h"
#include "scene/models/FarmModels.h"
#include "scene/models/MeshBuilder.h"
#include "scene/models/Palette.h"

namespace dalvony {

namespace {

using engine::Color;
using engine::Vec3;
namespace pal = palette;

// Filled by position at the call sites. The first three members have the same type, so reordering
// them still compiles but silently swaps the colours of clothes.
struct Outfit {
    Color shirt;
    Color trousers;
    Color hat;
    bool wideBrim;  // a cowboy hat; otherwise a cap
};

engine::Mesh Figure(const Outfit& o) {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    for (float sx : {-1.0f, 1.0f}) {
        b.Box({sx * 0.14f, 0.42f, 0}, {0.22f, 0.84f, 0.26f}, o.trousers);
        // The shoe is shifted forward: it reaches z = 0.21 where the leg stops at 0.13, so the
        // toes show which way the figure faces.
        b.Box({sx * 0.14f, 0.05f, 0.04f}, {0.24f, 0.1f, 0.34f}, pal::kWoodDark);
        b.Box({sx * 0.37f, 1.12f, 0}, {0.16f, 0.56f, 0.18f}, o.shirt);
        b.Box({sx * 0.37f, 0.8f, 0}, {0.14f, 0.12f, 0.14f}, pal::kSkin);
    }
    b.Box({0, 1.12f, 0}, {0.58f, 0.62f, 0.34f}, o.shirt);
    b.Box({0, 1.6f, 0}, {0.36f, 0.36f, 0.34f}, pal::kSkin);
    if (o.wideBrim) {
        b.Box({0, 1.8f, 0}, {0.72f, 0.05f, 0.66f}, o.hat);
        b.Box({0, 1.9f, 0}, {0.38f, 0.18f, 0.36f}, o.hat);
    } else {
        b.Box({0, 1.82f, 0}, {0.4f, 0.12f, 0.38f}, o.hat);
        // The peak spans z = 0.12 to 0.32, well past the face at 0.17, and marks the front from
        // above.
        b.Box({0, 1.78f, 0.22f}, {0.36f, 0.04f, 0.2f}, o.hat);
    }
    return mesh;
}

// Appends to a finished figure through a second builder. The tie's front lies at z = 0.185, just
// proud of the shirt at 0.17; flush faces would flicker.
engine::Mesh Manager() {
    engine::Mesh mesh = Figure({pal::kNavy, pal::kCharcoal, pal::kCharcoal, false});
    MeshBuilder b(mesh);
    b.Box({0, 1.2f, 0.175f}, {0.08f, 0.4f, 0.02f}, pal::kRed);     // tie
    b.Box({0.4f, 1.0f, 0.18f}, {0.3f, 0.38f, 0.04f}, pal::kWood);  // clipboard
    return mesh;
}

// Centred on the origin, unlike the figures, which stand on it.
engine::Mesh CarriedBox() {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    b.Box({0, 0, 0}, {0.56f, 0.42f, 0.46f}, pal::kWood);
    b.Box({0, 0.22f, 0}, {0.58f, 0.04f, 0.12f}, pal::kWoodDark);
    return mesh;
}

engine::Mesh GrassBundle() {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    b.Box({0, 0, 0}, {0.7f, 0.36f, 0.44f}, pal::kHay);
    b.Box({0, 0.19f, 0}, {0.72f, 0.04f, 0.1f}, pal::kWood);
    return mesh;
}

engine::Mesh PointingHand() {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    b.Box({0, 0.35f, 0}, {0.7f, 0.6f, 0.35f}, pal::kSkin);
    b.Box({0.05f, 1.0f, 0}, {0.2f, 0.75f, 0.22f}, pal::kSkin);
    b.Box({-0.45f, 0.45f, 0}, {0.22f, 0.4f, 0.25f}, pal::kSkin);
    b.Box({0, -0.12f, 0}, {0.74f, 0.3f, 0.38f}, pal::kWhite);
    return mesh;
}

}  // namespace

void RegisterPeopleModels(engine::Resources& resources) {
    resources.RegisterModel("Worker", Figure({pal::kRed, pal::kJeans, pal::kHay, true}));
    resources.RegisterModel("Milker", Figure({pal::kWhite, pal::kSky, pal::kBlue, false}));
    resources.RegisterModel("GrassHand", Figure({pal::kLeafLight, pal::kJeans, pal::kHay, true}));
    resources.RegisterModel("Manager", Manager());
    resources.RegisterModel("CarriedBox", CarriedBox());
    resources.RegisterModel("GrassBundle", GrassBundle());
    resources.RegisterModel("Hand", PointingHand());
}

}  // namespace dalvony

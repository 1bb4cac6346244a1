// Cows and calves. A calf is a cow with a shorter body, longer legs for its size and a larger head.
// The low-detail set keeps the silhouette and one coat patch; the detailed set adds hooves, horns,
// ears, an udder and a tail.

#include "platform/resources/Resources.h"
#include "scene/models/FarmModels.h"
#include "scene/models/MeshBuilder.h"
#include "scene/models/Palette.h"

namespace dalvony {

namespace {

using engine::Color;
using engine::Vec3;
namespace pal = palette;

struct Coat {
    Color base;
    Color patch;
};

struct Proportions {
    Vec3 body;  // size of the barrel
    float legHeight;
    float legWidth;
    float headSize;
};

constexpr Proportions kCow{{0.9f, 0.78f, 1.7f}, 0.62f, 0.2f, 0.52f};
constexpr Proportions kCalf{{0.62f, 0.55f, 1.05f}, 0.5f, 0.16f, 0.44f};

void AddBodyAndLegs(MeshBuilder& b, const Proportions& p, const Coat& coat) {
    const float bodyY = p.legHeight + p.body.y * 0.5f;
    b.Box({0, bodyY, 0}, p.body, coat.base);
    const float legX = p.body.x * 0.5f - p.legWidth * 0.5f;
    const float legZ = p.body.z * 0.5f - p.legWidth * 0.7f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Box({sx * legX, p.legHeight * 0.5f, sz * legZ}, {p.legWidth, p.legHeight, p.legWidth},
                  coat.base);
}

Vec3 HeadCenter(const Proportions& p) {
    return {0, p.legHeight + p.body.y + p.headSize * 0.15f, p.body.z * 0.5f + p.headSize * 0.35f};
}

void AddHead(MeshBuilder& b, const Proportions& p, const Coat& coat) {
    const Vec3 head = HeadCenter(p);
    const float s = p.headSize;
    b.Box(head, {s, s, s * 1.05f}, coat.base);
    b.Box(head + Vec3{0, -s * 0.22f, s * 0.55f}, {s * 0.86f, s * 0.5f, s * 0.22f}, pal::kMuzzle);
}

// One wide patch over the back: the coat's pattern at a glance.
void AddBackPatch(MeshBuilder& b, const Proportions& p, const Coat& coat) {
    const float bodyY = p.legHeight + p.body.y * 0.5f;
    b.Box({0, bodyY + p.body.y * 0.12f, -p.body.z * 0.12f},
          {p.body.x + 0.02f, p.body.y * 0.8f, p.body.z * 0.38f}, coat.patch);
}

engine::Mesh LowDetail(const Proportions& p, const Coat& coat) {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    AddBodyAndLegs(b, p, coat);
    AddHead(b, p, coat);
    AddBackPatch(b, p, coat);
    return mesh;
}

engine::Mesh Detailed(const Proportions& p, const Coat& coat, bool adult) {
    engine::Mesh mesh;
    MeshBuilder b(mesh);
    AddBodyAndLegs(b, p, coat);
    AddHead(b, p, coat);
    AddBackPatch(b, p, coat);
    const float bodyY = p.legHeight + p.body.y * 0.5f;
    // A second, smaller patch on the rump and one over an eye.
    b.Box({p.body.x * 0.2f, bodyY - p.body.y * 0.05f, -p.body.z * 0.4f},
          {p.body.x * 0.62f, p.body.y * 0.55f, p.body.z * 0.22f}, coat.patch);
    const Vec3 head = HeadCenter(p);
    const float s = p.headSize;
    b.Box(head + Vec3{s * 0.2f, s * 0.18f, s * 0.08f}, {s * 0.62f, s * 0.5f, s * 0.92f}, coat.patch);
    // Hooves.
    const float legX = p.body.x * 0.5f - p.legWidth * 0.5f;
    const float legZ = p.body.z * 0.5f - p.legWidth * 0.7f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Box({sx * legX, p.legWidth * 0.4f, sz * legZ},
                  {p.legWidth * 1.08f, p.legWidth * 0.8f, p.legWidth * 1.08f}, pal::kHoof);
    // Ears and horns.
    for (float sx : {-1.0f, 1.0f}) {
        b.Box(head + Vec3{sx * s * 0.66f, s * 0.22f, -s * 0.05f}, {s * 0.36f, s * 0.14f, s * 0.24f},
              coat.base);
        if (adult)
            b.Box(head + Vec3{sx * s * 0.3f, s * 0.62f, -s * 0.1f}, {s * 0.12f, s * 0.3f, s * 0.12f},
                  pal::kHorn);
    }
    // Udder for the cow, and a tail with its dark tuft.
    if (adult)
        b.Box({0, p.legHeight - 0.02f, -p.body.z * 0.18f}, {p.body.x * 0.42f, 0.16f, p.body.z * 0.2f},
              pal::kMuzzle);
    const Vec3 tail{0, bodyY, -p.body.z * 0.5f - 0.04f};
    b.Box(tail + Vec3{0, -p.body.y * 0.3f, 0}, {0.07f, p.body.y * 0.6f, 0.07f}, coat.base);
    b.Box(tail + Vec3{0, -p.body.y * 0.66f, 0}, {0.13f, 0.16f, 0.13f}, coat.patch);
    return mesh;
}

}  // namespace

void RegisterAnimalModels(engine::Resources& resources) {
    const Coat holstein{pal::kCowWhite, pal::kCowBlack};
    const Coat brown{pal::kCowBrown, pal::kCowPatchLight};
    resources.RegisterModel(CowModelName(kLowPolyModelSet, "Calf"), LowDetail(kCalf, holstein));
    resources.RegisterModel(CowModelName(kLowPolyModelSet, "Cow"), LowDetail(kCow, holstein));
    resources.RegisterModel(CowModelName(kLowPolyModelSet, "Calf_Brown"), LowDetail(kCalf, brown));
    resources.RegisterModel(CowModelName(kLowPolyModelSet, "Cow_Brown"), LowDetail(kCow, brown));
    resources.RegisterModel(CowModelName(kDetailedModelSet, "Calf"), Detailed(kCalf, holstein, false));
    resources.RegisterModel(CowModelName(kDetailedModelSet, "Cow"), Detailed(kCow, holstein, true));
}

}  // namespace dalvony

// Everything else on the farm: ground and roads, fences, trees, milk stands and tanks, locks, signs,
// product boxes, the kit of building parts that each level adds, effects and the flying bonus icons.

#include <cmath>

#include "platform/resources/Resources.h"
#include "scene/models/FarmModels.h"
#include "scene/models/MeshBuilder.h"
#include "scene/models/Palette.h"

namespace dalvony {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec3;
namespace pal = palette;

// Runs build on a builder that writes into a local mesh, then returns that mesh. The callable is
// used only during this call, so the lambdas below may capture their function's parameters by
// reference.
template <class F>
Mesh Make(F&& build) {
    Mesh mesh;
    MeshBuilder b(mesh);
    build(b);
    return mesh;
}

// Unit-sized pieces, stretched by their objects' scale.
Mesh Ground() {
    // The slab is 0.1 thick and its centre lies at -0.05, which puts the walkable top exactly at y
    // = 0, the level the other props are built up from.
    return Make([](MeshBuilder& b) { b.Box({0, -0.05f, 0}, {1, 0.1f, 1}, pal::kGrass); });
}
Mesh Road() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 0.01f, 0}, {1, 0.02f, 1}, pal::kRoad);
        // Spans y = 0.02 to 0.03, resting on the road's top at 0.02 so that the two surfaces don't
        // coincide. Its width follows the object's z scale: at a scale of 4 the line is 0.24 wide.
        b.Box({0, 0.025f, 0}, {1, 0.01f, 0.06f}, pal::kRoadLine);
    });
}
Mesh Path() {
    // Has the same top height as the road, 0.02, so overlapping the two would put both surfaces in
    // one plane.
    return Make([](MeshBuilder& b) { b.Box({0, 0.01f, 0}, {1, 0.02f, 1}, pal::kDirt); });
}
Mesh FenceRail() {
    // Only the length along x is one unit. Stretching x alone keeps the rails' thickness and their
    // heights, which fall within the 1.1 of a post.
    return Make([](MeshBuilder& b) {
        b.Box({0, 0.45f, 0}, {1, 0.1f, 0.08f}, pal::kWhite);
        b.Box({0, 0.85f, 0}, {1, 0.1f, 0.08f}, pal::kWhite);
    });
}
Mesh FencePost() {
    return Make([](MeshBuilder& b) { b.Box({0, 0.55f, 0}, {0.18f, 1.1f, 0.18f}, pal::kWhite); });
}

// The parts overlap in height: trunk 0 to 1.6, lower cone 1.2 to 3.4, upper cone 2.4 to 4.2. This
// hides the trunk's top and the lower cone's tip inside the foliage.
Mesh Tree(Color leaves) {
    return Make([&](MeshBuilder& b) {
        b.Cylinder({0, 0, 0}, 0.3f, 1.6f, 6, pal::kWoodDark);
        b.Cone({0, 1.2f, 0}, 1.6f, 2.2f, 7, leaves);
        b.Cone({0, 2.4f, 0}, 1.2f, 1.8f, 7, leaves);
    });
}
Mesh Bush() {
    // A radius of 0.8 around y = 0.5 sinks the ball 0.3 below the ground, leaving a dome about 1.3
    // high instead of a sphere touching at one point.
    return Make([](MeshBuilder& b) { b.Sphere({0, 0.5f, 0}, 0.8f, 3, 6, pal::kLeafLight); });
}

// The side rails run along z between posts at z = 1.3 and -1.3, leaving both ends free of rails.
// The head end is +z, where the feed box stands.
Mesh MilkStand() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 0.08f, 0}, {1.8f, 0.16f, 2.8f}, pal::kStone);
        for (float sx : {-1.0f, 1.0f}) {
            b.Box({sx * 0.85f, 0.7f, 0.0f}, {0.1f, 0.1f, 2.6f}, pal::kMetal);
            b.Box({sx * 0.85f, 0.6f, 1.3f}, {0.12f, 1.2f, 0.12f}, pal::kMetal);
            b.Box({sx * 0.85f, 0.6f, -1.3f}, {0.12f, 1.2f, 0.12f}, pal::kMetal);
        }
        b.Box({0, 0.35f, 1.2f}, {0.9f, 0.5f, 0.35f}, pal::kBlue);  // feed box at the head end
    });
}

Mesh MilkTank(float radius, float height) {
    return Make([&](MeshBuilder& b) {
        b.Cylinder({0, 0, 0}, radius + 0.3f, 0.4f, 10, pal::kStone);
        for (int i = 0; i < 4; ++i) {
            // Quarter turns offset by an eighth give 45, 135, 225 and 315 degrees, so the posts
            // stand on the diagonals. With radius 2.2 the first is at x = z = 1.56.
            const float a = float(i) * engine::kPi * 0.5f + engine::kPi * 0.25f;
            b.Box({std::cos(a) * radius, 0.4f + height * 0.5f, std::sin(a) * radius}, {0.25f, height, 0.25f},
                  pal::kMetal);
        }
        b.Cylinder({0, 0.4f + height, 0}, radius + 0.15f, 0.35f, 10, pal::kBlue);
    });
}
// The milk inside a tank: one unit high, its object's vertical scale is the fill level.
Mesh MilkBody(float radius) {
    // The base lies at the origin, so vertical scaling moves only the surface and the bottom stays
    // put. In the large tank 3.4 units separate base and lid, so a scale of 1.7 is half full.
    return Make([&](MeshBuilder& b) { b.Cylinder({0, 0, 0}, radius, 1.0f, 10, pal::kWhite); });
}

Mesh Padlock() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 0.35f, 0}, {0.5f, 0.7f, 0.5f}, pal::kWood);
        b.Box({0, 1.45f, 0}, {1.6f, 1.3f, 0.5f}, pal::kGold);
        b.Box({0, 1.3f, 0.27f}, {0.25f, 0.45f, 0.06f}, pal::kCharcoal);
        for (float sx : {-1.0f, 1.0f}) b.Box({sx * 0.5f, 2.35f, 0}, {0.22f, 0.6f, 0.3f}, pal::kMetal);
        // The bar's half width of 0.61 equals the legs' outer edge, 0.5 + 0.11, so the shackle's
        // corners close flush.
        b.Box({0, 2.65f, 0}, {1.22f, 0.22f, 0.3f}, pal::kMetal);
    });
}

// Built for the 2.3 rest scale that the banner's pulse keeps it at.
Mesh Banner(Color cloth) {
    // Sizes grow by that scale in the scene: the 1.2 posts become 2.76 high. The white stripe lies
    // on the +z side only, so the banner has a definite front.
    return Make([&](MeshBuilder& b) {
        for (float sx : {-1.0f, 1.0f}) b.Box({sx * 0.7f, 0.6f, 0}, {0.08f, 1.2f, 0.08f}, pal::kWoodDark);
        b.Box({0, 0.95f, 0}, {1.3f, 0.5f, 0.06f}, cloth);
        b.Box({0, 0.95f, 0.04f}, {1.1f, 0.06f, 0.02f}, pal::kWhite);
    });
}

// The origin is the middle of the bubble, not its tail, which reaches down to y = -1.15. The two
// orange boxes form an exclamation mark, raised 0.05 from the front face at z = 0.2.
Mesh PopUpBubble() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 0, 0}, {1.6f, 1.6f, 0.4f}, pal::kWhite);
        b.Box({0, -0.95f, 0}, {0.5f, 0.4f, 0.3f}, pal::kWhite);
        b.Box({0, 0.2f, 0.22f}, {0.28f, 0.8f, 0.06f}, pal::kOrange);
        b.Box({0, -0.45f, 0.22f}, {0.28f, 0.25f, 0.06f}, pal::kOrange);
    });
}

Mesh ProductBox(Color color, Color band) {
    return Make([&](MeshBuilder& b) {
        b.Box({0, 0.3f, 0}, {0.8f, 0.6f, 0.8f}, color);
        // The band is 0.02 wider than the box, so it stands out by 0.01 on each side and doesn't
        // share a plane with the box.
        b.Box({0, 0.3f, 0}, {0.82f, 0.16f, 0.82f}, band);
    });
}
Mesh RolledHide() {
    // The centre height equals the radius, which rests the roll on y = 0 like the boxes.
    return Make([](MeshBuilder& b) { b.CylinderX({0, 0.3f, 0}, 0.3f, 0.9f, 6, pal::kLeather); });
}

Mesh Silo() {
    return Make([](MeshBuilder& b) {
        b.Cylinder({0, 0, 0}, 1.2f, 5.0f, 8, pal::kStone);
        b.Cone({0, 5.0f, 0}, 1.35f, 1.2f, 8, pal::kRed);
    });
}
// The lower bales leave a gap of 0.1 around x = 0, and the upper one, from x = -0.55 to 0.55,
// bridges it and rests on both at y = 0.8.
Mesh HayBales() {
    return Make([](MeshBuilder& b) {
        b.Box({-0.6f, 0.4f, 0}, {1.1f, 0.8f, 1.6f}, pal::kHay);
        b.Box({0.6f, 0.4f, 0}, {1.1f, 0.8f, 1.6f}, pal::kHay);
        b.Box({0, 1.2f, 0}, {1.1f, 0.8f, 1.6f}, pal::kHay);
    });
}
Mesh Crates() {
    return Make([](MeshBuilder& b) {
        b.Box({-0.5f, 0.45f, 0}, {0.9f, 0.9f, 0.9f}, pal::kWood);
        b.Box({0.5f, 0.45f, 0.1f}, {0.9f, 0.9f, 0.9f}, pal::kWood);
        b.Box({0, 1.35f, 0}, {0.9f, 0.9f, 0.9f}, pal::kWoodDark);
    });
}
Mesh Tank() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 0.3f, 0}, {2.2f, 0.6f, 1.4f}, pal::kCharcoal);
        // The lowest point would be 1.3 - 0.8 = 0.5, below the cradle's top at 0.6, so the tank
        // looks seated instead of balanced on an edge.
        b.CylinderX({0, 1.3f, 0}, 0.8f, 2.6f, 8, pal::kMetal);
    });
}
// A small shed; white so that its object's tint gives it the station's colour.
Mesh Annex() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 1.1f, 0}, {2.6f, 2.2f, 2.4f}, pal::kWhite);
        // The roof starts at the wall top and is 0.4 larger both ways, giving eaves of 0.2 on each
        // side.
        b.Gable({0, 2.2f, 0}, {3.0f, 1.0f, 2.8f}, pal::kStone, pal::kWhite);
    });
}
Mesh Lamp() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 1.5f, 0}, {0.15f, 3.0f, 0.15f}, pal::kCharcoal);
        b.Box({0, 3.1f, 0}, {0.5f, 0.3f, 0.5f}, pal::kYellow);
    });
}
Mesh Flowers() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 0.2f, 0}, {2.0f, 0.4f, 0.8f}, pal::kWood);
        // Places blooms at x = -0.75, -0.25, 0.25 and 0.75, starting with yellow and alternating
        // with pink.
        for (int i = 0; i < 4; ++i)
            b.Box({-0.75f + float(i) * 0.5f, 0.55f, 0}, {0.3f, 0.3f, 0.3f},
                  i % 2 ? pal::kPink : pal::kYellow);
    });
}
Mesh WaterTower() {
    return Make([](MeshBuilder& b) {
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                b.Box({sx * 0.7f, 1.5f, sz * 0.7f}, {0.18f, 3.0f, 0.18f}, pal::kWoodDark);
        b.Cylinder({0, 3.0f, 0}, 1.2f, 1.6f, 8, pal::kWood);
        b.Cone({0, 4.6f, 0}, 1.35f, 0.8f, 8, pal::kRed);
    });
}
// Each pair of centres is more than 0.8 apart, twice the radius, so the barrels don't cut into
// each other.
Mesh Barrels() {
    return Make([](MeshBuilder& b) {
        b.Cylinder({-0.45f, 0, 0}, 0.4f, 1.0f, 7, pal::kBlue);
        b.Cylinder({0.45f, 0, 0.1f}, 0.4f, 1.0f, 7, pal::kRed);
        b.Cylinder({0, 0, -0.7f}, 0.4f, 1.0f, 7, pal::kYellow);
    });
}
Mesh Trough() {
    return Make([](MeshBuilder& b) {
        b.Box({0, 0.3f, 0}, {3.0f, 0.6f, 0.8f}, pal::kWood);
        // The trough is a solid box; this inset slab rises 0.01 above its top at 0.6 and makes it
        // look filled.
        b.Box({0, 0.58f, 0}, {2.7f, 0.06f, 0.6f}, pal::kHay);
    });
}

Mesh DustPuff() {
    return Make([](MeshBuilder& b) { b.Sphere({0, 0, 0}, 0.5f, 3, 6, pal::kCream); });
}
Mesh ConfettiPiece() {
    return Make([](MeshBuilder& b) { b.Box({0, 0, 0}, {0.3f, 0.04f, 0.18f}, pal::kPink); });
}

// Two cones share the base circle at y = 0. The negative height sends the second tip down to -1.2,
// making a low crown over a deep point.
Mesh FlyingGem() {
    return Make([](MeshBuilder& b) {
        b.Cone({0, 0, 0}, 1.0f, 0.6f, 6, pal::kSky);
        b.Cone({0, 0, 0}, 1.0f, -1.2f, 6, pal::kBlue);
    });
}
Mesh FlyingMoney() {
    return Make([](MeshBuilder& b) {
        b.Sphere({0, 0, 0}, 1.0f, 4, 7, pal::kLeaf);
        b.Box({0, 0.95f, 0}, {0.7f, 0.3f, 0.7f}, pal::kGold);
    });
}
// The dial lies across x, so its face is at x = 0.15 and looks towards +x, not +z like the banner
// and bubble. The hands start at that plane.
Mesh FlyingClock() {
    return Make([](MeshBuilder& b) {
        b.CylinderX({0, 0, 0}, 1.0f, 0.3f, 10, pal::kWhite);
        b.Box({0.18f, 0.3f, 0}, {0.06f, 0.6f, 0.12f}, pal::kCharcoal);
        b.Box({0.18f, 0, 0.2f}, {0.06f, 0.12f, 0.45f}, pal::kCharcoal);
    });
}

}  // namespace

// The strings are the lookup keys, so renaming one breaks whoever asks for it by name. Tree_Light
// and Part_Tree have equal geometry but are built and registered separately.
void RegisterPropModels(engine::Resources& resources) {
    resources.RegisterModel("Road", Road());
    resources.RegisterModel("Path", Path());
    resources.RegisterModel("FenceRail", FenceRail());
    resources.RegisterModel("FencePost", FencePost());
    resources.RegisterModel("Tree", Tree(pal::kLeaf));
    resources.RegisterModel("Tree_Light", Tree(pal::kLeafLight));
    resources.RegisterModel("Bush", Bush());
    resources.RegisterModel("MilkStand", MilkStand());
    // Tank and milk radii go in pairs: 2.2 holds 2.0 here, and the supply tank's 1.0 holds 0.85.
    resources.RegisterModel("MilkContainer", MilkTank(2.2f, 3.4f));
    resources.RegisterModel("MilkBody", MilkBody(2.0f));
    resources.RegisterModel("SupplyMilkTank", MilkTank(1.0f, 2.0f));
    resources.RegisterModel("SupplyMilkBody", MilkBody(0.85f));
    resources.RegisterModel("Lock", Padlock());
    resources.RegisterModel("Banner", Banner(pal::kOrange));
    resources.RegisterModel("PopUpBubble", PopUpBubble());
    resources.RegisterModel("Box_Meat", ProductBox(pal::kMeat, pal::kWhite));
    resources.RegisterModel("Box_Skin", RolledHide());
    resources.RegisterModel("Box_Milk", ProductBox(pal::kWhite, pal::kBlue));
    resources.RegisterModel("Box_Leather", ProductBox(pal::kLeather, pal::kCream));
    resources.RegisterModel("Box_Cheese", ProductBox(pal::kYellow, pal::kOrange));
    resources.RegisterModel("Box_IceCream", ProductBox(pal::kPink, pal::kWhite));
    resources.RegisterModel("Box_MilkShake", ProductBox(pal::kPurple, pal::kPink));
    resources.RegisterModel("Box_Chocolate", ProductBox(pal::kChocolate, pal::kGold));
    resources.RegisterModel("Part_Silo", Silo());
    resources.RegisterModel("Part_HayBales", HayBales());
    resources.RegisterModel("Part_Crates", Crates());
    resources.RegisterModel("Part_Tank", Tank());
    resources.RegisterModel("Part_Annex", Annex());
    resources.RegisterModel("Part_Lamp", Lamp());
    resources.RegisterModel("Part_Flowers", Flowers());
    resources.RegisterModel("Part_WaterTower", WaterTower());
    resources.RegisterModel("Part_Barrels", Barrels());
    resources.RegisterModel("Part_Tree", Tree(pal::kLeafLight));
    resources.RegisterModel("Trough", Trough());
    resources.RegisterModel("DustPuff", DustPuff());
    resources.RegisterModel("ConfettiPiece", ConfettiPiece());
    resources.RegisterModel("FlyingGem", FlyingGem());
    resources.RegisterModel("FlyingMoney", FlyingMoney());
    resources.RegisterModel("FlyingClock", FlyingClock());
    // Last: its presence marks a complete registration (RegisterFarmModels).
    resources.RegisterModel("Ground", Ground());
}

}  // namespace dalvony

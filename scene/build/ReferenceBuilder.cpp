/*
 * Turns one entry of the reference table into scene objects: BuildReference fetches the layout
 * entry by the reference's field and picks a builder by its kind. The builders make or reuse the
 * objects on the reference's path, place them in world space from the layout, then add models,
 * colliders, tags and canvases. For some kinds the path names an inner object, such as a bar's
 * fill image, and the builder works back up from it to the object it has to create. Things that
 * appear later in play are built complete but inactive. Building the same entry twice would add
 * its components or children twice.
 */
#include "scene/build/ReferenceBuilder.h"

#include <algorithm>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/collision/Collider.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshShapes.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "scene/build/BuildHelpers.h"
#include "scene/models/Palette.h"

namespace dalvony::build {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

// The stack's boxes stand in two rows of five; the row count follows from these two numbers.
constexpr int kBoxesPerStack = 10;
constexpr int kBoxesPerRow = 5;

// For "A/B/C" this gives "A/B". A path without a slash comes back whole, since rfind then yields
// npos, so going up stops at the first name instead of reaching an empty path.
std::string ParentPath(std::string_view path) {
    return std::string(path.substr(0, path.rfind('/')));
}
// Without a slash, npos + 1 wraps to 0 and the whole path is the leaf.
std::string LeafName(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

// The position is in world space but the yaw is relative to the parent, so the two agree with the
// layout as long as the parent is not turned.
void Place(GameObject& object, const ObjectLayout& layout) {
    object.transform().SetPosition(layout.position);
    object.transform().SetLocalEulerAngles({0, layout.yaw, 0});
}

// The building's footprint, kept clear of walking agents whether or not the building is shown.
void AddObstacle(BuildContext& c, std::string_view name, const GameObject& building, std::string_view model) {
    // Without a mesh there are no bounds to take a footprint from, so no obstacle is made.
    const engine::Mesh* mesh = c.resources.FindModel(model);
    if (!mesh) return;
    // The obstacle lives in its own branch, away from the building, so that hiding the building
    // leaves it active. It copies the building's world transform once, so the building must
    // already be placed and scaled.
    GameObject& obstacle = EnsurePath(c.scene, "Farm/Navigation/Obstacles/" + std::string(name));
    obstacle.transform().SetPosition(building.transform().Position());
    obstacle.transform().SetRotation(building.transform().Rotation());
    // The building's world scale is used as a local scale, which is right as long as the
    // obstacle's parents are unscaled.
    obstacle.transform().SetLocalScale(building.transform().LossyScale());
    auto& box = obstacle.AddComponent<engine::NavMeshObstacle>();
    box.center = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    box.size = mesh->boundsMax - mesh->boundsMin;
}

// A tagged object answers taps over at least the scene's tap area, however small its model.
void Tappable(BuildContext& c, GameObject& object, std::string_view tag) {
    if (tag.empty()) return;
    object.SetTag(std::string(tag));
    // Only a box already on the object is enlarged, and its growth is worked out from the object's
    // scale at this moment. With no box, the tag alone is set.
    if (auto* box = object.GetComponent<engine::BoxCollider>())
        GrowToAtLeast(*box, c.farm.settings.minTapSize);
}

// A label on a dark backing so that it reads over any roof or field.
GameObject& WorldText(BuildContext& c, GameObject& canvasParent, std::string canvasName, Vec3 position,
                      std::string leaf, std::string text, int fontSize, engine::Color color, Vec2 size) {
    GameObject& canvas = AddWorldCanvas(canvasParent, std::move(canvasName), {}, size, c.facing);
    // Layout positions are in world space, so the canvas is created at its parent's origin and
    // then moved.
    canvas.transform().SetPosition(position);
    AddImage(AddUiChild(canvas, "Backing", size), engine::Color::Hex(0x1E2A3A, 0.6f)).raycastTarget = false;
    GameObject& label = AddUiChild(canvas, std::move(leaf), size);
    AddText(label, std::move(text), fontSize, color);
    // Returns the label and not the canvas; a caller that wants to hide the backing as well goes
    // through the label's parent.
    return label;
}

// The points keep the layout's order in their names, from Point_0 up. An empty list still leaves
// the set object itself on its path.
void BuildPointSet(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& set = EnsurePath(c.scene, r.path);
    for (std::size_t i = 0; i < l.points.size(); ++i) {
        GameObject& point = set.CreateChild("Point_" + std::to_string(i));
        point.transform().SetPosition(l.points[i]);
    }
}

// The path names the holder of the parts; the building is its parent and carries the placement, so
// the parts are laid out in the building's own space.
void BuildStation(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& building = EnsurePath(c.scene, ParentPath(r.path));
    Place(building, l);
    GameObject& parts = EnsurePath(c.scene, r.path);
    GameObject& main = AddModel(parts, "Part_0", l.model);
    Tappable(c, main, r.tag);
    AddModelCollider(main, c.resources, l.model);
    for (int i = 1; i < l.parts; ++i) {
        // The kit repeats when there are more parts than models. With 5 parts and a kit of 3,
        // parts 1 to 4 take kit models 0, 1, 2, 0 and are turned by 90, 180, 270 and 0 degrees.
        // More than one part therefore needs a kit that is not empty, and a slot for each part
        // after the first.
        const std::string& model = l.partKit[std::size_t(i - 1) % l.partKit.size()];
        GameObject& part = AddModel(parts, "Part_" + std::to_string(i), model,
                                    l.partSlots[std::size_t(i - 1)], float((i * 90) % 360), l.partScale);
        if (l.tint) part.GetComponent<engine::MeshRenderer>()->tint = *l.tint;
        // A station starts at level 0: the later parts arrive with its levels.
        part.SetActive(false);
    }
    AddObstacle(c, r.field, building, l.model);
}

// Unlike a station, the building carries its model itself, so the box, the tag and the footprint
// all use the one object on the path.
void BuildBuilding(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& building = EnsurePath(c.scene, r.path);
    Place(building, l);
    building.AddComponent<engine::MeshRenderer>(l.model);
    AddModelCollider(building, c.resources, l.model);
    Tappable(c, building, r.tag);
    AddObstacle(c, r.field, building, l.model);
}

void BuildLock(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& lock = EnsurePath(c.scene, r.path);
    Place(lock, l);
    AddModel(lock, "Padlock", "Lock", {}, 0, l.scale);
    // The padlock is a scaled child while the lock itself is not scaled by the layout, so the box
    // on the lock has to take the scale as an argument. The canvas height is multiplied for the
    // same reason: at scale 2 it floats at 6.8.
    AddModelCollider(lock, c.resources, "Lock", l.scale);
    Tappable(c, lock, r.tag);
    GameObject& canvas = AddWorldCanvas(lock, "Canvas", {0, 3.4f * l.scale, 0}, {320, 110}, c.facing);
    GameObject& background = AddUiChild(canvas, "CostBg", {320, 110});
    AddImage(background, c.farm.settings.disableColor);
    AddText(AddUiChild(background, "CostText", {300, 100}), "0", 64, pal::kWhite);
}

void BuildManager(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& manager = EnsurePath(c.scene, r.path);
    Place(manager, l);
    // Set before Tappable, which divides the least tap size by this scale.
    manager.transform().SetLocalScale(Vec3::One() * l.scale);
    manager.AddComponent<engine::MeshRenderer>("Manager");
    // The 1.4 multiplies the object's own scale, so the box is 40 percent larger than the figure
    // at any layout scale.
    AddModelCollider(manager, c.resources, "Manager", 1.4f);
    Tappable(c, manager, r.tag);
    auto& animator = manager.AddComponent<engine::Animator>();
    animator.AddState("Idle", 2.0f);
    animator.AddState("Whistle", 1.0f);
    animator.AddTransition("", "Whistle", "DoWhistle", true);
    animator.AddTransition("", "Idle", "DoIdle", true);
    animator.defaultState = "Idle";
}

void BuildPopUp(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& popUp = EnsurePath(c.scene, r.path);
    Place(popUp, l);
    // Replaces the yaw from Place: the bubble faces the camera. The hand below is offset in the
    // bubble's space, so it keeps its place on the screen side of it.
    popUp.transform().SetRotation(c.facing);
    popUp.AddComponent<engine::MeshRenderer>("PopUpBubble");
    popUp.AddComponent<engine::Animator>().AddState("PopUpBounce", 0.8f);
    if (l.hand) {
        GameObject& hand = AddModel(popUp, "Hand", "Hand", {1.1f, -0.9f, -0.3f});
        hand.transform().SetLocalEulerAngles({0, 0, 150});
        hand.AddComponent<engine::Animator>().AddState("HandTap", 0.6f);
    }
    popUp.SetActive(false);
}

void BuildProgressBar(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    // The entry is .../ProgressBar/FillBg/FillImage.
    const std::string barPath = ParentPath(ParentPath(r.path));
    // For "X/ProgressBar/FillBg/FillImage" the holder is X and the canvas is ProgressBar. The last
    // two names are made by AddFillBar, so the path has to end in exactly those for a later lookup
    // to find the bar.
    GameObject& holder = EnsurePath(c.scene, ParentPath(barPath));
    GameObject& canvas = AddWorldCanvas(holder, LeafName(barPath), {}, {300, 60}, c.facing);
    canvas.transform().SetPosition(l.position);
    GameObject& fill = AddFillBar(canvas, {300, 44}, pal::kCharcoal, pal::kLeafLight);
    // Hung on FillBg, the image's parent, so the timer is hidden and shown together with the bar.
    GameObject& timer = AddUiChild(*fill.Parent(), "TimerText", {120, 60}, {200, 0});
    AddText(timer, "0", 44, pal::kWhite);
}

void BuildBoxStack(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& stack = EnsurePath(c.scene, r.path);
    stack.transform().SetPosition(l.position);
    // Starts inside out, so the first box sets both corners, and steps may run in negative
    // directions too.
    Vec3 min = Vec3::One() * 1e9f, max = -Vec3::One() * 1e9f;
    for (int i = 0; i < kBoxesPerStack; ++i) {
        // Box 7 stands in column 2 of row 1: two column steps plus one row step.
        const Vec3 at = l.columnStep * float(i % kBoxesPerRow) + l.rowStep * float(i / kBoxesPerRow);
        GameObject& box = AddModel(stack, "Box_" + std::to_string(i), l.model, at);
        box.SetActive(false);
        min = {std::min(min.x, at.x), std::min(min.y, at.y), std::min(min.z, at.z)};
        max = {std::max(max.x, at.x), std::max(max.y, at.y), std::max(max.z, at.z)};
    }
    // The whole queue area answers a tap, boxes or not.
    const Vec3 margin{1.2f, 0, 1.2f};
    // The corners cover the boxes' origins, not their models, so width, depth and height are
    // padded. With steps of 1 along x and z the corners are (0, 0, 0) and (4, 0, 1), giving size
    // (5.2, 1.5, 2.2) around (2, 0.75, 0.5), with its base on the ground.
    stack.AddComponent<engine::BoxCollider>(max - min + margin + Vec3{0, 1.5f, 0},
                                            (max + min) * 0.5f + Vec3{0, 0.75f, 0});
    Tappable(c, stack, r.tag);
}

void BuildTank(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& tank = EnsurePath(c.scene, r.path);
    Place(tank, l);
    tank.AddComponent<engine::MeshRenderer>(l.model);
    AddModelCollider(tank, c.resources, l.model);
    Tappable(c, tank, r.tag);
    GameObject& body = AddModel(tank, "MilkBody", l.bodyModel, {0, 0.4f, 0});
    // Scales the height alone: a level of 0.5 makes the milk half as tall without narrowing it.
    body.transform().SetLocalScale({1, l.level, 1});
    AddObstacle(c, r.field, tank, l.model);
}

void BuildConfetti(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    GameObject& confetti = EnsurePath(c.scene, r.path);
    confetti.transform().SetPosition(l.position);
    auto& particles = confetti.AddComponent<engine::ParticleSystem>();
    particles.duration = 1.5f;
    particles.startLifetime = 2.5f;
    particles.startSize = 0.35f;
    particles.startColor = pal::kPink;
    particles.maxParticles = 80;
    confetti.SetActive(false);
}

// Reads the path as BuildProgressBar does, but makes a smaller bar without a timer.
void BuildFillBar(BuildContext& c, const SceneReference& r, const ObjectLayout& l) {
    const std::string barPath = ParentPath(ParentPath(r.path));
    GameObject& holder = EnsurePath(c.scene, ParentPath(barPath));
    GameObject& canvas = AddWorldCanvas(holder, LeafName(barPath), {}, {240, 50}, c.facing);
    canvas.transform().SetPosition(l.position);
    AddFillBar(canvas, {240, 40}, pal::kCharcoal, pal::kSky);
}

}  // namespace

void BuildReference(BuildContext& c, const SceneReference& r) {
    const ObjectLayout& l = c.farm.Object(r.field);
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added without a branch.
    switch (r.kind) {
        case RefKind::Made:
        case RefKind::Route:
        case RefKind::FlightPaths:
            return;  // made by the camera, sound, HUD and path builders
        case RefKind::Group:
            EnsurePath(c.scene, r.path).transform().SetPosition(l.position);
            return;
        case RefKind::Point:
            EnsurePath(c.scene, r.path).transform().SetPosition(l.position);
            return;
        case RefKind::PointSet:
            return BuildPointSet(c, r, l);
        case RefKind::Station:
            return BuildStation(c, r, l);
        case RefKind::Building:
            return BuildBuilding(c, r, l);
        case RefKind::Lock:
            return BuildLock(c, r, l);
        case RefKind::Manager:
            return BuildManager(c, r, l);
        case RefKind::PopUp:
            return BuildPopUp(c, r, l);
        case RefKind::Label:
            // The path is read as holder/canvas/label: for "A/B/C" the canvas B goes under A and
            // the text is C.
            WorldText(c, EnsurePath(c.scene, ParentPath(ParentPath(r.path))), LeafName(ParentPath(r.path)),
                      l.position, LeafName(r.path), "0/0", 96, pal::kWhite, {360, 120});
            return;
        case RefKind::ProgressBar:
            return BuildProgressBar(c, r, l);
        case RefKind::HintText: {
            // Here the path names the canvas, and the label inside it is always called Text.
            // Hiding the label's parent takes the backing away as well.
            GameObject& text = WorldText(c, EnsurePath(c.scene, ParentPath(r.path)), LeafName(r.path),
                                         l.position, "Text", l.text, 64, pal::kYellow, {900, 150});
            text.Parent()->SetActive(false);
            return;
        }
        case RefKind::HintPointer: {
            GameObject& pointer = EnsurePath(c.scene, r.path);
            pointer.transform().SetPosition(l.position);
            // AddModel can turn a model about the vertical axis only, so the full rotation is set
            // afterwards and replaces its yaw.
            AddModel(pointer, "Hand", "Hand", {}, 0, 2.5f).transform().SetLocalEulerAngles({0, 90, 180});
            pointer.SetActive(false);
            return;
        }
        case RefKind::Banner: {
            GameObject& banner = EnsurePath(c.scene, r.path);
            Place(banner, l);
            banner.transform().SetLocalScale(Vec3::One() * l.scale);
            banner.AddComponent<engine::MeshRenderer>(l.model.empty() ? "Banner" : l.model);
            return;
        }
        case RefKind::Confetti:
            return BuildConfetti(c, r, l);
        case RefKind::BoxStack:
            return BuildBoxStack(c, r, l);
        case RefKind::Tank:
            return BuildTank(c, r, l);
        // Answers taps like a building but makes no obstacle, so this builder does not keep agents
        // off the spot.
        case RefKind::TapTarget: {
            GameObject& sign = EnsurePath(c.scene, r.path);
            Place(sign, l);
            sign.AddComponent<engine::MeshRenderer>(l.model);
            AddModelCollider(sign, c.resources, l.model);
            Tappable(c, sign, r.tag);
            return;
        }
        case RefKind::FillBar:
            return BuildFillBar(c, r, l);
    }
}

}  // namespace dalvony::build

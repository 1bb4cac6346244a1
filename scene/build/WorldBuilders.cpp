/*
 * Fills the main scene from the farm and path layouts: camera rig, sound sources, ground, scenery
 * and curves. Each public function works through the shared BuildContext, finds its parent objects
 * by path and hangs new children under them. Several of those paths come from the scene reference
 * table, looked up by field name, and the lookup result is used unchecked, so these names must be
 * present in the table. Numbered child names come from the position in the layout, so reordering a
 * layout renames objects.
 */
#include "scene/build/WorldBuilders.h"

#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshShapes.h"
#include "platform/render/MeshRenderer.h"
#include "scene/SceneReferences.h"
#include "scene/build/BuildHelpers.h"

namespace dalvony::build {

namespace {

using engine::GameObject;
using engine::Vec3;

// Each name serves both as the child object's name and as the name given to its AudioSource.
constexpr const char* kSounds[] = {"bgMusic", "TapSound", "cow0",    "cow1",     "cow2",
                                   "cow3",    "cow4",     "levelUp", "confettie"};

// Writes a path as objects: one "Segment_n" per curve, holding its four control points as children
// "P0" to "P3" in curve order.
void AddSegments(GameObject& parent, const BezierPath& path) {
    for (std::size_t s = 0; s < path.size(); ++s) {
        GameObject& segment = parent.CreateChild("Segment_" + std::to_string(s));
        for (std::size_t p = 0; p < 4; ++p) {
            GameObject& point = segment.CreateChild("P" + std::to_string(p));
            point.transform().SetLocalPosition(path[s].points[p]);
        }
    }
}

// Posts at the corners and along the sides, rails between; the gate side keeps an opening.
void BuildPen(GameObject& parent, const PenLayout& pen, int index) {
    GameObject& root = parent.CreateChild("Pen_" + std::to_string(index));
    root.transform().SetPosition(pen.center);
    // Only x and z shape the fence; the height in pen.size is not used.
    const Vec3 h = pen.size * 0.5f;
    struct Side {
        Vec3 from, to;
        bool gate;
    };
    // The four sides as corner pairs relative to the pen's center. At most one matches gateSide
    // and gets the opening.
    const Side sides[] = {{{-h.x, 0, -h.z}, {h.x, 0, -h.z}, pen.gateSide == PenSide::MinusZ},
                          {{-h.x, 0, h.z}, {h.x, 0, h.z}, pen.gateSide == PenSide::PlusZ},
                          {{-h.x, 0, -h.z}, {-h.x, 0, h.z}, pen.gateSide == PenSide::MinusX},
                          {{h.x, 0, -h.z}, {h.x, 0, h.z}, pen.gateSide == PenSide::PlusX}};
    for (const Side& side : sides) {
        const Vec3 along = side.to - side.from;
        const float length = along.Length();
        // The rail model is stretched along its x axis, so the heading is shifted by 90 degrees: a
        // side running along +x gives atan2 = 90 and yaw 0, one along +z gives 0 and yaw -90.
        const float yaw = std::atan2(along.x, along.z) * engine::kRad2Deg - 90.0f;
        // Capped at the side's length so that the rail pieces never get a negative length.
        const float gap = side.gate ? std::min(pen.gateWidth, length) : 0.0f;
        const float piece = (length - gap) * 0.5f;
        // Two rails that leave the gate in the middle (one rail when there is no gate).
        for (int k = 0; k < (gap > 0 ? 2 : 1); ++k) {
            const float railLength = gap > 0 ? piece : length;
            // For a side of 10 with a gate of 4, piece is 3: the first rail covers 0 to 3, the
            // second starts at 3 + 4 = 7 and ends at 10. Their centers lie at 0.15 and 0.85 of the
            // side.
            const float start = gap > 0 ? (k == 0 ? 0.0f : piece + gap) : 0.0f;
            const Vec3 center = side.from + along * ((start + railLength * 0.5f) / length);
            GameObject& rail = AddModel(root, "Rail", "FenceRail", center, yaw);
            rail.transform().SetLocalScale({railLength, 1, 1});
            // A post at both ends of each rail, so the inner ends of a split side frame the gate.
            // Neighboring sides both put a post on their shared corner.
            AddModel(root, "Post", "FencePost", side.from + along * (start / length));
            AddModel(root, "Post", "FencePost", side.from + along * ((start + railLength) / length));
        }
    }
}

}  // namespace

void BuildCamera(BuildContext& c) {
    const CameraLayout& layout = c.farm.camera;
    GameObject& rig = EnsurePath(c.scene, FindReferenceEntry("dragCamera2D")->path);
    // The rig carries the position; the view below it stays at local zero and carries only the
    // rotation.
    rig.transform().SetPosition(layout.RigPositionFor(layout.overviewTarget));
    GameObject& view = EnsurePath(c.scene, FindReferenceEntry("_3dcamera")->path);
    view.SetTag(engine::Camera::kMainCameraTag);
    view.transform().SetLocalPosition({});
    view.transform().SetRotation(c.facing);
    auto& camera = view.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // The camera is orthographic, so this setting is used as a view size, not as an angle.
    camera.orthographicSize = c.farm.settings.defaultFOV;
    camera.backgroundColor = layout.background;
    camera.farClipPlane = 1000;
    view.AddComponent<engine::AudioListener>();
}

void BuildSounds(BuildContext& c) {
    GameObject& controller = EnsurePath(c.scene, "SoundController");
    for (const char* name : kSounds) {
        // Compared as a string_view because == on two char pointers would compare addresses, not
        // text. Only the music loops.
        const bool music = std::string_view(name) == "bgMusic";
        controller.CreateChild(name).AddComponent<engine::AudioSource>(name, /*loop=*/music);
    }
}

// Lays the walkable boxes with their grass first, then the obstacles, the decor and the pens.
void BuildGround(BuildContext& c) {
    GameObject& navigation = EnsurePath(c.scene, "Farm/Navigation");
    GameObject& ground = EnsurePath(c.scene, "Farm/Ground");
    for (std::size_t i = 0; i < c.farm.walkable.size(); ++i) {
        const BoxArea& area = c.farm.walkable[i];
        GameObject& shape = navigation.CreateChild("Walkable_" + std::to_string(i));
        shape.transform().SetPosition(area.center);
        shape.transform().SetLocalEulerAngles({0, area.yaw, 0});
        auto& walkable = shape.AddComponent<engine::NavMeshGround>();
        walkable.size = area.size;
        // The grass on top of the walkable box.
        GameObject& grass = AddModel(ground, "Grass_" + std::to_string(i), "Ground",
                                     area.center + Vec3{0, area.size.y * 0.5f, 0}, area.yaw);
        // Only the footprint is stretched to the box; the height scale stays 1, so the grass keeps
        // the model's own thickness.
        grass.transform().SetLocalScale({area.size.x, 1, area.size.z});
    }
    for (std::size_t i = 0; i < c.farm.obstacles.size(); ++i) {
        const BoxArea& area = c.farm.obstacles[i];
        GameObject& shape =
            EnsurePath(c.scene, "Farm/Navigation/Obstacles").CreateChild("Extra_" + std::to_string(i));
        shape.transform().SetPosition(area.center);
        shape.transform().SetLocalEulerAngles({0, area.yaw, 0});
        shape.AddComponent<engine::NavMeshObstacle>().size = area.size;
    }
    GameObject& decor = EnsurePath(c.scene, "Farm/Decor");
    for (const DecorItem& item : c.farm.decor) {
        for (int k = 0; k < item.count; ++k) {
            // Spreads the pieces evenly with both ends included: a count of 5 gives t = 0, 0.25,
            // 0.5, 0.75 and 1. A single piece stays at item.position, which also avoids dividing
            // by zero.
            const float t = item.count > 1 ? float(k) / float(item.count - 1) : 0.0f;
            const Vec3 at = item.to ? engine::Lerp(item.position, *item.to, t) : item.position;
            GameObject& piece = AddModel(decor, item.model, item.model, at, item.yaw);
            piece.transform().SetLocalScale(item.scale);
        }
    }
    for (std::size_t i = 0; i < c.farm.pens.size(); ++i) BuildPen(decor, c.farm.pens[i], int(i));
}

void BuildPaths(BuildContext& c, const PathLayout& paths) {
    for (const RouteLayout& route : paths.routes) {
        GameObject& root = EnsurePath(c.scene, FindReferenceEntry(route.field)->path);
        // Legs count from 0 but their objects from 1: legs[0] becomes "Stage1". The flight paths
        // below keep the zero-based number, "Path_0".
        for (std::size_t leg = 0; leg < route.legs.size(); ++leg)
            AddSegments(root.CreateChild("Stage" + std::to_string(leg + 1)), route.legs[leg]);
    }
    GameObject& flights = EnsurePath(c.scene, FindReferenceEntry("pathParent")->path);
    for (std::size_t i = 0; i < paths.flightPaths.size(); ++i)
        AddSegments(flights.CreateChild("Path_" + std::to_string(i)), paths.flightPaths[i]);
}

}  // namespace dalvony::build

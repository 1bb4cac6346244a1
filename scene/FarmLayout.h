#pragma once
// The main scene's layout as read from assets/scene/farm.json: the scene settings of the game's
// components, the camera's framing, the walkable ground, the scenery, and one entry per named object
// of the reference table (SceneReferences.h) with where it stands and what it shows. Everything is
// checked when it is read; the builder then only places what it was given.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "scene/JsonRead.h"

namespace dalvony {

// Values the game's components take from the scene (speeds, sizes, counts, colours).
struct FarmSettings {
    float agentSpeed = 0;
    bool useLowPoly = true;
    float defaultFOV = 0;
    float focusFOV = 0;
    engine::Color enableColor;
    engine::Color disableColor;
    float walkTime_ToBringMeatInQueue = 0;
    int totalMilkTruck = 0;
    int totalGrassTruck = 0;
    float rewardMoney = 0;
    float wheelSpinSpeed = 0;    // degrees per second of the supply trucks' wheels
    float supplyTruckSpeed = 0;  // metres per second of the supply trucks' agents
    // The least box (world metres: x, height, z) over which a tappable object answers a tap.
    engine::Vec3 minTapSize;
    std::string privacyPolicyUrl;  // opened by the settings screen's privacy button
};

struct CameraLimits {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // "y" bounds the world z
};

struct CameraLayout {
    float height = 0;       // the camera's fixed height
    engine::Vec3 distance;  // from a centred target to the camera
    engine::Vec3 overviewTarget;
    float minFov = 0, maxFov = 0;
    CameraLimits atMaxZoom, atMinZoom;
    engine::Vec3 cameraRotation;  // Euler angles turning a pan offset into world axes
    float zoomOutMin = 0, zoomOutMax = 0;
    // The finger's pan factor, the zoom of one wheel notch and of one pixel of pinch.
    float dragSpeed = -0.06f;
    float wheelNotchZoom = 0.1f;
    float pinchFactor = 0.2f;
    engine::Color background;

    // Where the camera rig stands to centre a target (at the camera's height).
    engine::Vec3 RigPositionFor(engine::Vec3 target) const;
    // From the camera down to the target it centres.
    engine::Vec3 ViewDirection() const { return RigPositionFor({}) * -1.0f; }
};

struct BoxArea {
    engine::Vec3 center;
    engine::Vec3 size;
    float yaw = 0;
};

// Scenery: a model placed once, or repeated along a line from `position` to `to`.
struct DecorItem {
    std::string model;
    engine::Vec3 position;
    std::optional<engine::Vec3> to;
    int count = 1;
    float yaw = 0;
    engine::Vec3 scale = engine::Vec3::One();
};

// A fenced pen: posts and rails around a rectangle, with a gap for the gate on one side.
enum class PenSide { PlusX, MinusX, PlusZ, MinusZ };

struct PenLayout {
    engine::Vec3 center;
    engine::Vec3 size;
    float gateWidth = 0;
    PenSide gateSide = PenSide::PlusX;  // "+x", "-x", "+z" or "-z": where the animals come and go
};

// The layout entry of one named object; which members matter depends on the object's kind.
struct ObjectLayout {
    engine::Vec3 position;
    float yaw = 0;
    float scale = 1;
    std::string model;
    std::string text;
    std::vector<engine::Vec3> points;
    std::string bodyModel;  // tanks: the level body inside
    float level = 1;        // tanks: the starting level (vertical scale of the body)
    bool hand = false;
    engine::Vec3 size = engine::Vec3::One();
    // Stations: the building model, the number of level parts, the kit they are drawn from, the
    // slots they stand on (in the building's frame) and their size.
    int parts = 0;
    std::vector<std::string> partKit;
    std::vector<engine::Vec3> partSlots;
    float partScale = 1;
    std::optional<engine::Color> tint;
    // Box stacks: box i stands at position + columnStep × column + rowStep × row, five to a row.
    engine::Vec3 columnStep;
    engine::Vec3 rowStep;
};

struct FarmLayout {
    FarmSettings settings;
    CameraLayout camera;
    std::vector<BoxArea> walkable;
    std::vector<BoxArea> obstacles;
    std::vector<DecorItem> decor;
    std::vector<PenLayout> pens;
    std::map<std::string, ObjectLayout, std::less<>> objects;

    const ObjectLayout& Object(std::string_view field) const;
};

// Throws AssetError on anything missing or malformed, including a reference-table entry without
// its layout or a point set without points.
FarmLayout ParseFarmLayout(const Json& document);

}  // namespace dalvony

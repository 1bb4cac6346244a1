/*
 * Turns the farm's JSON document into a FarmLayout, checking while it reads, so that a returned
 * layout has passed the limits set here. ParseFarmLayout takes the fixed sections first, then
 * walks the scene reference table and reads the object entry belonging to each reference. The
 * readers hand the path of the current value down, so an error names its place. They rely on
 * FailAsset not returning: the first fault ends the parse and no partial layout comes out.
 */
#include "scene/FarmLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "scene/SceneReferences.h"

namespace dalvony {

namespace {

// All three sizes must be above zero, so a flat box with a height of 0 is refused too.
BoxArea ReadBoxArea(const Json& j, std::string_view where) {
    BoxArea box;
    box.center = ReadAt(j, "center", where, ReadVec3);
    box.size = ReadAt(j, "size", where, ReadVec3);
    box.yaw = ReadFloatOr(j, "yaw", 0, where);
    if (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0)
        FailAsset(Child(where, "size"), "expected a positive size");
    return box;
}

// The index becomes part of the path, so a fault in the second box is reported under 1. An empty
// list passes; whether that is acceptable is up to the caller.
std::vector<BoxArea> ReadBoxAreas(const Json& j, std::string_view where) {
    if (!j.is_array()) FailAsset(where, "expected a list of boxes");
    std::vector<BoxArea> boxes;
    for (std::size_t i = 0; i < j.size(); ++i)
        boxes.push_back(ReadBoxArea(j[i], Child(where, std::to_string(i))));
    return boxes;
}

CameraLimits ReadLimits(const Json& j, std::string_view where) {
    CameraLimits l;
    l.minX = ReadAt(j, "minX", where, ReadFloat);
    l.maxX = ReadAt(j, "maxX", where, ReadFloat);
    l.minY = ReadAt(j, "minY", where, ReadFloat);
    l.maxY = ReadAt(j, "maxY", where, ReadFloat);
    // Equal bounds pass and leave a range of a single value.
    if (l.minX > l.maxX || l.minY > l.maxY) FailAsset(where, "a minimum lies above its maximum");
    return l;
}

FarmSettings ReadSettings(const Json& j, std::string_view where) {
    auto number = [&](std::string_view key) { return ReadAt(j, key, where, ReadFloat); };
    FarmSettings s;
    s.agentSpeed = number("agentSpeed");
    s.useLowPoly = ReadAt(j, "useLowPoly", where, ReadBool);
    s.defaultFOV = number("defaultFOV");
    s.focusFOV = number("focusFOV");
    s.enableColor = ReadAt(j, "enableColor", where, ReadColor);
    s.disableColor = ReadAt(j, "disableColor", where, ReadColor);
    s.walkTime_ToBringMeatInQueue = number("walkTime_ToBringMeatInQueue");
    // ReadAt calls its reader with just the value and its path, so the range is bound in here.
    // Zero is allowed: a fleet may be empty.
    const auto fleetSize = [](const Json& value, std::string_view at) {
        return ReadIntIn(value, at, 0, 100);
    };
    s.totalMilkTruck = ReadAt(j, "totalMilkTruck", where, fleetSize);
    s.totalGrassTruck = ReadAt(j, "totalGrassTruck", where, fleetSize);
    s.rewardMoney = number("rewardMoney");
    s.wheelSpinSpeed = number("wheelSpinSpeed");
    s.supplyTruckSpeed = number("supplyTruckSpeed");
    s.minTapSize = ReadVec3Or(j, "minTapSize", {}, where);
    s.privacyPolicyUrl = ReadAt(j, "privacyPolicyUrl", where, ReadString);
    if (!s.privacyPolicyUrl.starts_with("https://"))
        FailAsset(where, "privacyPolicyUrl must be an https address");
    if (s.agentSpeed <= 0 || s.defaultFOV <= 0 || s.focusFOV <= 0 || s.walkTime_ToBringMeatInQueue <= 0 ||
        s.supplyTruckSpeed <= 0)
        FailAsset(where, "speeds, camera sizes and walk times must be positive");
    return s;
}

CameraLayout ReadCamera(const Json& j, std::string_view where) {
    auto number = [&](std::string_view key) { return ReadAt(j, key, where, ReadFloat); };
    auto vec = [&](std::string_view key) { return ReadAt(j, key, where, ReadVec3); };
    CameraLayout c;
    c.height = number("height");
    c.distance = vec("distance");
    c.overviewTarget = vec("overviewTarget");
    c.minFov = number("minFov");
    c.maxFov = number("maxFov");
    c.atMaxZoom = ReadAt(j, "limitsAtMaxZoom", where, ReadLimits);
    c.atMinZoom = ReadAt(j, "limitsAtMinZoom", where, ReadLimits);
    c.cameraRotation = vec("cameraRotation");
    c.zoomOutMin = number("zoomOutMin");
    c.zoomOutMax = number("zoomOutMax");
    // The field's own initial value serves as the fallback, which keeps the defaults in the
    // struct's declaration alone.
    c.dragSpeed = ReadFloatOr(j, "dragSpeed", c.dragSpeed, where);
    c.wheelNotchZoom = ReadFloatOr(j, "wheelNotchZoom", c.wheelNotchZoom, where);
    c.pinchFactor = ReadFloatOr(j, "pinchFactor", c.pinchFactor, where);
    c.background = ReadAt(j, "background", where, ReadColor);
    // Equal zoom limits are refused, unlike the equal bounds that ReadLimits accepts: minFov 5
    // with maxFov 5 fails.
    if (c.height <= 0 || !(c.minFov > 0 && c.minFov < c.maxFov))
        FailAsset(where, "expected 0 < minFov < maxFov and a height");
    // dragSpeed only has to be finite, so zero and negative values pass, while both zoom steps
    // must be above zero.
    if (!(c.wheelNotchZoom > 0) || !(c.pinchFactor > 0) || !std::isfinite(c.dragSpeed))
        FailAsset(where, "expected a finite dragSpeed and positive zoom steps");
    return c;
}

DecorItem ReadDecor(const Json& j, std::string_view where) {
    DecorItem d;
    d.model = ReadAt(j, "model", where, ReadString);
    d.position = ReadAt(j, "position", where, ReadVec3);
    // Stays at its default when the entry has no "to"; when present it must be a valid vector.
    if (HasMember(j, "to")) d.to = ReadVec3(j.at("to"), Child(where, "to"));
    d.count = ReadIntOr(j, "count", 1, where);
    d.yaw = ReadFloatOr(j, "yaw", 0, where);
    d.scale = ReadVec3Or(j, "scale", engine::Vec3::One(), where);
    if (d.count < 1 || d.count > 500) FailAsset(Child(where, "count"), "expected 1 to 500");
    return d;
}

// gateSide is checked even when gateWidth is left at 0, so a misspelt side fails in a pen without
// a gate too.
PenLayout ReadPen(const Json& j, std::string_view where) {
    PenLayout p;
    p.center = ReadAt(j, "center", where, ReadVec3);
    p.size = ReadAt(j, "size", where, ReadVec3);
    p.gateWidth = ReadFloatOr(j, "gateWidth", 0, where);
    const std::string side = ReadStringOr(j, "gateSide", "+x", where);
    constexpr std::pair<std::string_view, PenSide> kSides[] = {
        {"+x", PenSide::PlusX}, {"-x", PenSide::MinusX}, {"+z", PenSide::PlusZ}, {"-z", PenSide::MinusZ}};
    const auto it =
        std::find_if(std::begin(kSides), std::end(kSides), [&](const auto& s) { return s.first == side; });
    if (it == std::end(kSides)) FailAsset(Child(where, "gateSide"), "expected +x, -x, +z or -z");
    // Valid only because the failure above does not return; otherwise this would read past the end
    // of the table.
    p.gateSide = it->second;
    return p;
}

// An absent key means an empty list, but a key holding something other than a list is an error.
// Items keep the order of the file.
template <class T, class F>
std::vector<T> ReadList(const Json& parent, std::string_view key, std::string_view where, F read) {
    std::vector<T> items;
    if (!HasMember(parent, key)) return items;
    const Json& list = parent.at(std::string(key));
    const std::string at = Child(where, key);
    if (!list.is_array()) FailAsset(at, "expected a list");
    for (std::size_t i = 0; i < list.size(); ++i)
        items.push_back(read(list[i], Child(at, std::to_string(i))));
    return items;
}

// Nothing is required at this stage: an empty object gives scale, level and partScale 1 and no
// parts. What a given kind must have is left to CheckObject, which needs the reference's kind.
ObjectLayout ReadObject(const Json& j, std::string_view where) {
    if (!j.is_object()) FailAsset(where, "expected an object");
    ObjectLayout o;
    o.position = ReadVec3Or(j, "position", {}, where);
    o.yaw = ReadFloatOr(j, "yaw", 0, where);
    o.scale = ReadFloatOr(j, "scale", 1, where);
    o.model = ReadStringOr(j, "model", "", where);
    o.bodyModel = ReadStringOr(j, "bodyModel", "", where);
    o.text = ReadStringOr(j, "text", "", where);
    if (HasMember(j, "points")) o.points = ReadPoints(j.at("points"), Child(where, "points"));
    o.level = ReadFloatOr(j, "level", 1, where);
    o.hand = ReadBoolOr(j, "hand", false, where);
    o.size = ReadVec3Or(j, "size", engine::Vec3::One(), where);
    o.parts = ReadIntOr(j, "parts", 0, where);
    o.partKit = ReadList<std::string>(j, "partKit", where,
                                      [](const Json& v, std::string_view w) { return ReadString(v, w); });
    if (HasMember(j, "partSlots")) o.partSlots = ReadPoints(j.at("partSlots"), Child(where, "partSlots"));
    o.partScale = ReadFloatOr(j, "partScale", 1, where);
    if (HasMember(j, "tint")) o.tint = ReadColor(j.at("tint"), Child(where, "tint"));
    o.columnStep = ReadVec3Or(j, "columnStep", {}, where);
    o.rowStep = ReadVec3Or(j, "rowStep", {}, where);
    if (o.scale <= 0 || o.partScale <= 0) FailAsset(where, "scales must be positive");
    return o;
}

// What each kind of entry cannot do without.
void CheckObject(const SceneReference& ref, const ObjectLayout& o, std::string_view where) {
    switch (ref.kind) {
        case RefKind::PointSet:
            if (o.points.empty()) FailAsset(where, "a point set needs at least one point");
            break;
        case RefKind::Station:
            if (o.model.empty()) FailAsset(where, "a station needs its building model");
            if (o.parts < 1 || o.parts > 100)
                FailAsset(Child(where, "parts"), "expected 1 to 100 level parts");
            if (o.parts > 1 && o.partKit.empty())
                FailAsset(Child(where, "partKit"), "expected the part models");
            // One slot fewer than the parts is enough: 4 parts pass with 3 slots and fail with 2,
            // and a single part needs none. Extra slots are accepted.
            if (int(o.partSlots.size()) < o.parts - 1)
                FailAsset(Child(where, "partSlots"), "fewer slots than parts");
            break;
        case RefKind::Building:
        case RefKind::TapTarget:
            if (o.model.empty()) FailAsset(where, "expected a model");
            break;
        case RefKind::BoxStack:
            if (o.model.empty()) FailAsset(where, "a box stack needs its box model");
            // An omitted step is read as the zero vector, so testing the length also catches a
            // missing entry.
            if (o.columnStep.SqrLength() == 0 || o.rowStep.SqrLength() == 0)
                FailAsset(where, "a box stack needs its column and row steps");
            break;
        case RefKind::Tank:
            if (o.model.empty() || o.bodyModel.empty())
                FailAsset(where, "a tank needs its model and its body model");
            break;
        case RefKind::HintText:
            if (o.text.empty()) FailAsset(where, "a hint needs its text");
            break;
        // The remaining kinds have no demands of their own beyond what ReadObject checks.
        default:
            break;
    }
}

// The kinds listed here may go without an entry. If the file has one for them anyway, it is read
// and checked like the others.
bool NeedsLayout(RefKind kind) {
    return kind != RefKind::Made && kind != RefKind::Group && kind != RefKind::Route &&
           kind != RefKind::FlightPaths;
}

}  // namespace

// Only x and z follow the target; the y of distance has no effect because height replaces it. With
// target (10, 0, 5), distance (-3, 8, -4) and height 20 the rig stands at (7, 20, 1).
engine::Vec3 CameraLayout::RigPositionFor(engine::Vec3 target) const {
    const engine::Vec3 p = target + distance;
    return {p.x, height, p.z};
}

// An unknown field gives an object with default values instead of an error. It is static so that
// the returned reference stays valid after the call; a found entry is valid as long as this layout
// keeps it.
const ObjectLayout& FarmLayout::Object(std::string_view field) const {
    static const ObjectLayout kEmpty;
    auto it = objects.find(field);
    return it == objects.end() ? kEmpty : it->second;
}

FarmLayout ParseFarmLayout(const Json& document) {
    FarmLayout layout;
    layout.settings = ReadAt(document, "settings", "", ReadSettings);
    layout.camera = ReadAt(document, "camera", "", ReadCamera);
    const Json& nav = Member(document, "navigation", "");
    layout.walkable = ReadAt(nav, "walkable", "navigation", ReadBoxAreas);
    layout.obstacles = ReadAt(nav, "obstacles", "navigation", ReadBoxAreas);
    // Only the walkable list must have an entry; a farm without obstacles is accepted.
    if (layout.walkable.empty()) FailAsset("navigation.walkable", "expected at least one walkable box");
    layout.decor = ReadList<DecorItem>(document, "decor", "", ReadDecor);
    layout.pens = ReadList<PenLayout>(document, "pens", "", ReadPen);

    const Json& objects = Member(document, "objects", "");
    if (!objects.is_object()) FailAsset("objects", "expected an object");
    // The reference table drives the loop, not the file, so an entry whose name is not in the
    // table is ignored without a message.
    for (const SceneReference& ref : MainSceneReferences()) {
        // Skips only kinds that may lack an entry and do lack one. For the others the lookup below
        // goes ahead, so that a missing entry is reported under its field name.
        if (!NeedsLayout(ref.kind) && !objects.contains(ref.field)) continue;
        const std::string where = Child("objects", ref.field);
        ObjectLayout object = ReadObject(Member(objects, ref.field, "objects"), where);
        CheckObject(ref, object, where);
        layout.objects.emplace(std::string(ref.field), std::move(object));
    }
    return layout;
}

}  // namespace dalvony

/*
 * Turns the JSON description of a UI tree into UiNode values. ParseUiNode picks up the root's
 * templates and hands them to ParseNode, which expands a node's "use", reads its members with
 * defaults for those left out, and calls itself for the children. Expanded and Overlay do the
 * merging on copies, so the source JSON stays as it was. A path of names travels down with the
 * calls, and FailAsset gets it to say where the data is wrong; the code after such a call relies
 * on it not returning.
 */
#include "scene/UiLayout.h"

#include <algorithm>

namespace dalvony {

namespace {

constexpr std::string_view kAlignments[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};

// Callers pass the node's present value as the fallback, which keeps the defaults in UiNode alone.
engine::Vec2 ReadVec2Or(const Json& j, std::string_view key, engine::Vec2 fallback, std::string_view where) {
    return HasMember(j, key) ? ReadVec2(j.at(std::string(key)), Child(where, key)) : fallback;
}

UiImageLayout ReadImage(const Json& j, std::string_view where) {
    UiImageLayout image;
    if (HasMember(j, "color")) image.color = ReadColor(j.at("color"), Child(where, "color"));
    image.sprite = ReadStringOr(j, "sprite", "", where);
    // Presence alone makes an image a filled one: "fill": 1 gives a full bar that can shrink,
    // while no "fill" gives a plain image, though the amount is 1 in both cases.
    image.filled = HasMember(j, "fill");
    image.fill = ReadFloatOr(j, "fill", 1, where);
    image.takesTaps = ReadBoolOr(j, "taps", true, where);
    return image;
}

UiTextLayout ReadText(const Json& j, std::string_view where) {
    UiTextLayout text;
    text.text = ReadString(Member(j, "text", where), Child(where, "text"));
    // Sizes at the 1080×1920 reference; past a screen's height a glyph is a slip.
    text.fontSize = ReadIntInOr(j, "size", 40, 1, 1920, where);
    if (HasMember(j, "color")) text.color = ReadColor(j.at("color"), Child(where, "color"));
    text.alignment = ReadStringOr(j, "align", "MiddleCenter", where);
    text.bold = ReadBoolOr(j, "bold", false, where);
    // Checked here so that a misspelled alignment fails with its place in the data, and later code
    // meets only the nine names.
    if (std::find(std::begin(kAlignments), std::end(kAlignments), text.alignment) == std::end(kAlignments))
        FailAsset(Child(where, "align"), "unknown alignment");
    return text;
}

// A template may use another, and a tree may nest; deeper than these is a loop of templates.
constexpr int kMaxTemplateDepth = 8;
// Counts from 0 at the root. It also ends a template that has itself as a child, which
// kMaxTemplateDepth cannot catch because the count of template uses starts anew for each child.
constexpr int kMaxTreeDepth = 64;

// Gives an empty name for anything without a text "name" and raises no error; ParseNode does the
// reporting.
std::string NameOf(const Json& node) {
    if (!node.is_object() || !HasMember(node, "name") || !node.at("name").is_string()) return {};
    return node.at("name").get<std::string>();
}

// `over` laid onto `base`: objects merge member by member, a "children" list merges its entries by
// name (a child not in `base` is added at the end), anything else is replaced.
void Overlay(Json& base, const Json& over) {
    for (const auto& [key, value] : over.items()) {
        if (key == "use") continue;
        // Makes a null member when the base lacks the key; null is neither list nor object, so the
        // value then lands in the plain replacement below.
        Json& into = base[key];
        if (key == "children" && into.is_array() && value.is_array()) {
            for (const Json& child : value) {
                const std::string name = NameOf(child);
                // Nameless children never match, so they are added. A base child whose name comes
                // only from its own template does not match either, as it is not yet expanded
                // here.
                auto same = std::find_if(into.begin(), into.end(),
                                         [&](const Json& c) { return !name.empty() && NameOf(c) == name; });
                if (same != into.end() && child.is_object())
                    Overlay(*same, child);
                else
                    into.push_back(child);
            }
        } else if (into.is_object() && value.is_object()) {
            // A "text" of {"text": "A", "size": 50} overlaid with {"text": "B"} keeps size 50.
            Overlay(into, value);
        } else {
            into = value;
        }
    }
}

// A node that names a template ("use") is the template with the node's own members laid over it.
Json Expanded(const Json& j, const Json* templates, std::string_view where, int depth = 0) {
    if (!j.is_object() || !HasMember(j, "use")) return j;
    const std::string name = ReadString(j.at("use"), Child(where, "use"));
    if (!templates || !HasMember(*templates, name))
        FailAsset(Child(where, "use"), "no template \"" + name + "\"");
    // Allows a chain of eight uses; a ninth fails, as happens when A uses B and B uses A.
    if (depth >= kMaxTemplateDepth) FailAsset(Child(where, "use"), "templates use each other in a loop");
    Json node = Expanded(templates->at(name), templates, where, depth + 1);
    if (!node.is_object()) FailAsset(Child(where, "use"), "a template is a UI object");
    // The node's members go on last, so they win over the template's.
    Overlay(node, j);
    return node;
}

UiNode ParseNode(const Json& source, std::string_view where, const Json* templates, int depth) {
    if (depth > kMaxTreeDepth)
        FailAsset(where, "UI objects nested too deep (a template that contains itself?)");
    // Expansion comes before any member is read, since even the required "name" may come from the
    // template.
    const Json j = Expanded(source, templates, where);
    UiNode node;
    node.name = ReadString(Member(j, "name", where), Child(where, "name"));
    const std::string at = Child(where, node.name);
    node.anchorMin = ReadVec2Or(j, "anchorMin", node.anchorMin, at);
    node.anchorMax = ReadVec2Or(j, "anchorMax", node.anchorMax, at);
    node.pivot = ReadVec2Or(j, "pivot", node.pivot, at);
    node.position = ReadVec2Or(j, "position", node.position, at);
    node.size = ReadVec2Or(j, "size", node.size, at);
    node.active = ReadBoolOr(j, "active", true, at);
    node.button = ReadBoolOr(j, "button", false, at);
    node.canvasGroup = ReadBoolOr(j, "canvasGroup", false, at);
    node.scrollbar = ReadBoolOr(j, "scrollbar", false, at);
    if (HasMember(j, "image")) node.image = ReadImage(j.at("image"), Child(at, "image"));
    if (HasMember(j, "text")) node.text = ReadText(j.at("text"), Child(at, "text"));
    // Can also strike when a template brings an image and the node using it adds a text, because
    // merging keeps both.
    if (node.image && node.text) FailAsset(at, "an object shows an image or a text, not both");
    if (HasMember(j, "children")) {
        const Json& children = j.at("children");
        if (!children.is_array()) FailAsset(Child(at, "children"), "expected a list");
        for (const Json& child : children)
            node.children.push_back(ParseNode(child, at, templates, depth + 1));
    }
    return node;
}

}  // namespace

UiNode ParseUiNode(const Json& j, std::string_view where) {
    // Only the root's "templates" count; the pointer leads into the caller's JSON, which outlives
    // the parse.
    const Json* templates = j.is_object() && HasMember(j, "templates") ? &j.at("templates") : nullptr;
    if (templates && !templates->is_object()) FailAsset(Child(where, "templates"), "expected an object");
    return ParseNode(j, where, templates, 0);
}

}  // namespace dalvony

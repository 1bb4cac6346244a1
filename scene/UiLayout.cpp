#include "scene/UiLayout.h"

#include <algorithm>

namespace dalvony {

namespace {

constexpr std::string_view kAlignments[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};

engine::Vec2 ReadVec2Or(const Json& j, std::string_view key, engine::Vec2 fallback, std::string_view where) {
    return HasMember(j, key) ? ReadVec2(j.at(std::string(key)), Child(where, key)) : fallback;
}

UiImageLayout ReadImage(const Json& j, std::string_view where) {
    UiImageLayout image;
    if (HasMember(j, "color")) image.color = ReadColor(j.at("color"), Child(where, "color"));
    image.sprite = ReadStringOr(j, "sprite", "", where);
    image.filled = HasMember(j, "fill");
    image.fill = ReadFloatOr(j, "fill", 1, where);
    return image;
}

UiTextLayout ReadText(const Json& j, std::string_view where) {
    UiTextLayout text;
    text.text = ReadString(Member(j, "text", where), Child(where, "text"));
    text.fontSize = ReadIntOr(j, "size", 40, where);
    if (HasMember(j, "color")) text.color = ReadColor(j.at("color"), Child(where, "color"));
    text.alignment = ReadStringOr(j, "align", "MiddleCenter", where);
    text.bold = ReadBoolOr(j, "bold", false, where);
    if (std::find(std::begin(kAlignments), std::end(kAlignments), text.alignment) == std::end(kAlignments))
        FailAsset(Child(where, "align"), "unknown alignment");
    if (text.fontSize <= 0) FailAsset(Child(where, "size"), "expected a positive font size");
    return text;
}

}  // namespace

UiNode ParseUiNode(const Json& j, std::string_view where) {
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
    if (node.image && node.text) FailAsset(at, "an object shows an image or a text, not both");
    if (HasMember(j, "children")) {
        const Json& children = j.at("children");
        if (!children.is_array()) FailAsset(Child(at, "children"), "expected a list");
        for (const Json& child : children) node.children.push_back(ParseUiNode(child, at));
    }
    return node;
}

}  // namespace dalvony

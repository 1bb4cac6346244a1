#pragma once
// Screens laid out as data (assets/scene/hud.json, loading.json): a tree of UI objects with their
// anchors, sizes, images, texts and buttons, at the 1080×1920 reference size. The root may hold
// "templates" (name → UI object); an object with "use": name is that template with the object's own
// members laid over it (see the assets' README).

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "scene/JsonRead.h"

namespace dalvony {

struct UiImageLayout {
    engine::Color color = engine::Color::White();
    std::string sprite;
    bool filled = false;
    float fill = 1;
    bool takesTaps = true;  // false for a picture over a button, such as a hint's hand
};

struct UiTextLayout {
    std::string text;
    int fontSize = 40;
    engine::Color color = engine::Color::White();
    std::string alignment = "MiddleCenter";
    bool bold = false;
};

struct UiNode {
    std::string name;
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100, 100};
    bool active = true;
    bool button = false;
    bool canvasGroup = false;
    bool scrollbar = false;
    std::optional<UiImageLayout> image;
    std::optional<UiTextLayout> text;
    std::vector<UiNode> children;
};

// Throws AssetError.
UiNode ParseUiNode(const Json& j, std::string_view where);

}  // namespace dalvony

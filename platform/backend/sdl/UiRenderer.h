#pragma once
// Draws the UI widgets of every active canvas with ImGui draw lists: world canvases (bars, labels and
// pop-ups over the farm) first, then the screen canvases by sorting order. Images are our own sprites
// with their fill amounts, texts use the TrueType font, canvas groups fade their subtrees, buttons
// show their pressed and disabled states.

#include <array>
#include <optional>

#include <imgui.h>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class ImGuiLayer;
class Scrollbar;
class Text;

class UiRenderer {
public:
    explicit UiRenderer(ImGuiLayer& imgui) : imgui_(imgui) {}

    // Fills the current ImGui frame's draw list; `screenHeight` in pixels flips y to ImGui's downward axis.
    void Draw(int screenHeight);
    // The block a text takes when drawn into a box `boxWidth` pixels wide, canvas units shown at
    // `pixelsPerUnit`: its widest line and its lines' height, in pixels, wrapped as it is drawn.
    Vec2 TextBlock(const Text& text, float boxWidth, float pixelsPerUnit) const;

private:
    // On-screen corners bottom-left, top-left, top-right, bottom-right in ImGui pixels (y down).
    using Quad = std::array<ImVec2, 4>;
    struct Placed {
        ImVec2 min, max;      // bounding box on screen
        float pixelsPerUnit;  // canvas units → pixels, for font sizes
    };

    // `parent` is the pose of the parent's rect, when it has one, so the walk lays out each object once.
    void DrawTree(const GameObject& object, const Canvas& canvas, const std::optional<CanvasPose>& parent);
    std::optional<Placed> Place(const CanvasPose& pose, const Canvas& canvas) const;
    void DrawImage(const Image& image, const Placed& at, float alpha) const;
    void DrawText(const Text& text, const Placed& at, float alpha) const;
    void DrawScrollbar(const Scrollbar& bar, const Placed& at, float alpha) const;

    ImGuiLayer& imgui_;
    float screenHeight_ = 0;
    const Button* pressed_ = nullptr;
};

}  // namespace engine

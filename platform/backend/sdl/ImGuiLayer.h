#pragma once
// Dear ImGui as the client's 2D drawing layer: its OpenGL3 backend draws the draw lists that the UI
// renderer fills. ImGui's own windows and input are not used; clicks go through engine::Input.

#include <memory>

#include "platform/backend/sdl/Letterbox.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class ImGuiLayer {
public:
    // The font atlas holds this size; texts are scaled from it.
    static constexpr float kFontPixels = 56;

    static std::unique_ptr<ImGuiLayer> Create();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Draw lists are in pixels of the game's view, from its top-left corner.
    void BeginFrame(WindowSize view, float deltaTime);
    ImDrawList& DrawList() const;
    ImFont* Font(bool bold) const { return bold ? bold_ : regular_; }
    // Draws the frame's lists into `view` of the drawable.
    void Render(Viewport view, WindowSize drawable);

private:
    ImGuiLayer() = default;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
};

}  // namespace engine

#pragma once
// Dear ImGui as the client's 2D drawing layer: its OpenGL3 backend draws the draw lists that the UI
// renderer fills. ImGui's own windows and input are not used; clicks go through engine::Input.

#include <memory>

#include "platform/backend/sdl/Window.h"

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

    void BeginFrame(WindowSize drawable, float deltaTime);
    ImDrawList& DrawList() const;
    ImFont* Font(bool bold) const { return bold ? bold_ : regular_; }
    void Render();

private:
    ImGuiLayer() = default;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
};

}  // namespace engine

#include "platform/backend/sdl/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace engine {
namespace {

ImFont* LoadFont(const char* path) {
    ImGuiIO& io = ImGui::GetIO();
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0x2190, 0x2193, 0x2713, 0x2713, 0};
    // Glyphs this large need no sub-pixel copies: three of them per glyph made the atlas three times the
    // work, all of it before the first frame.
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        if (ImFont* font = io.Fonts->AddFontFromFileTTF(path, ImGuiLayer::kFontPixels, &config, kRanges))
            return font;
    Log::Warning(std::string("font ") + path + " not found: texts use ImGui's built-in font");
    config.SizePixels = ImGuiLayer::kFontPixels;
    return io.Fonts->AddFontDefault(&config);
}

}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's is saved
    io.LogFilename = nullptr;
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    layer->regular_ = LoadFont(DALVONY_UI_FONT);
    layer->bold_ = LoadFont(DALVONY_UI_BOLD_FONT);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Warning("ImGui's OpenGL3 renderer did not start: no UI is drawn");
        ImGui::DestroyContext();
        return nullptr;
    }
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::BeginFrame(WindowSize view, float deltaTime) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(view.width), float(view.height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

ImDrawList& ImGuiLayer::DrawList() const {
    return *ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::Render(Viewport view, WindowSize drawable) {
    ImGui::Render();
    // The backend draws the display rectangle over the whole framebuffer: widening it to the drawable,
    // with the view's corner at the origin of the lists, places them in the view (clip rects included).
    ImDrawData* data = ImGui::GetDrawData();
    const float top = float(drawable.height - view.y - view.height);
    data->DisplayPos = ImVec2(-float(view.x), -top);
    data->DisplaySize = ImVec2(float(drawable.width), float(drawable.height));
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace engine

#pragma once
// The windowed client: one window, the scene drawn every frame, the UI over it, sound and input.
// Game code never sees it; it steps the engine like the headless loop does, on real time.
// This header is free of SDL and OpenGL, so the executable can include it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/Window.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace engine {

class AdCard;
class Engine;
class ImGuiLayer;
class SdlAudio;
class SdlHaptics;
class SdlUrlOpener;
class SdlClipboard;
class ParticleRenderer;
class SdlInput;
class SceneRenderer;
struct RenderStats;
class UiRenderer;
class Text;

struct ClientOptions {
    // None: the size kept from the last run when placement is kept, else 540×960. A size given here
    // opens a window (not full screen), wherever the kept place is.
    std::optional<WindowSize> size;
    // The window's size, place and full-screen state come from the engine's preferences and go back
    // there when the client closes.
    bool keepPlacement = false;
    // Window shapes the game fills; others are letterboxed.
    AspectRange shapes;
    // Automation: render this many frames, then exit (writing the screenshot when one is named).
    std::optional<std::uint64_t> frames;
    std::optional<std::filesystem::path> screenshot;
    // Render this many frames as fast as possible and print frame-time statistics.
    std::optional<std::uint64_t> benchFrames;
    // When the program started: the first frame on screen logs how long after it came.
    std::optional<std::chrono::steady_clock::time_point> startedAt;
};

class Client {
public:
    // Real time steps are clamped so a stall (a breakpoint, a dragged window) is not a leap in game time.
    static constexpr float kMaxStep = 0.1f;
    // Null when no window can be opened; `whyNot` then says why in a few words.
    static std::unique_ptr<Client> Open(Engine& engine, const ClientOptions& options, std::string& whyNot);
    // The window alone, for a caller that needs to know a window opens before there is an engine (a
    // scripted run); the placement is not kept.
    static std::unique_ptr<Window> OpenWindow(const ClientOptions& options, std::string& whyNot);
    // The client in a window opened before, and the window back once the client is done, so that one
    // window serves engine after engine.
    static std::unique_ptr<Client> Open(Engine& engine, const ClientOptions& options,
                                        std::unique_ptr<Window> window);
    static std::unique_ptr<Window> Close(std::unique_ptr<Client> client);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Until the window closes, or the automation of the options is done. Returns the exit code.
    int Run();

    // One frame: pending events, a game step of dt, drawing. With `capture`, the frame's pixels are read
    // before they are shown. False once the window was asked to close.
    bool Frame(float dt, FrameImage* capture = nullptr);

    // The scene pass of the last frame.
    const RenderStats& Stats() const;
    // Where the game is drawn in the window's drawable this frame.
    Viewport View() const { return view_; }
    Window& GetWindow() const { return *window_; }
    // The block a text takes as the UI draws it into a box `boxWidth` pixels wide (see UiRenderer).
    Vec2 TextBlock(const Text& text, float boxWidth, float pixelsPerUnit) const;

private:
    Client(Engine& engine, const ClientOptions& options, std::unique_ptr<Window> window);
    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void Draw(float dt);
    int RunFrames(std::uint64_t frames);
    int RunBenchmark(std::uint64_t frames);
    int RunInteractive();

    Engine& engine_;
    ClientOptions options_;
    std::unique_ptr<Window> window_;
    bool presented_ = false;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<AdCard> adCard_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlHaptics> haptics_;
    std::unique_ptr<SdlUrlOpener> browser_;
    std::unique_ptr<SdlClipboard> clipboard_;
    Viewport view_;
    bool quit_ = false;
    bool screenshotRequested_ = false;
    bool adWasShown_ = false;
};

}  // namespace engine

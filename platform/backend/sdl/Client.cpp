/*
 * Runs the game in an SDL window: builds the renderers and devices around it, connects them to the
 * engine and drives the frame loop. Run picks a fixed number of frames, a benchmark or interactive
 * play, and all three go through Frame, which handles events, fits the view, steps the engine,
 * draws and presents. The viewport computed there is shared by drawing and by the mapping of
 * pointer positions. Close takes the window back out of a client, so that another one can be
 * opened on it.
 */
#include "platform/backend/sdl/Client.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/ads/LocalAdKit.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/AdCard.h"
#include "platform/backend/sdl/FrameStats.h"
#include "platform/backend/sdl/Gl.h"
#include "platform/backend/sdl/ImGuiLayer.h"
#include "platform/backend/sdl/ParticleRenderer.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/UiRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// Shown where no camera draws (a scene still loading).
constexpr Color kNoCameraColor = Color::Hex(0x2F3B2A);
// The bars beside a letterboxed game.
constexpr Color kLetterboxColor = Color::Hex(0x141A12);
// Frames left out of --bench-frames statistics: shader compilation and first uploads.
constexpr std::uint64_t kBenchWarmUpFrames = 30;
constexpr const char* kTitle = "Dalvony Farm";

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The window's placement: the kept one when asked for (and the engine has preferences), a size given
// on the command line over it.
WindowPlacement Placement(Engine& engine, const ClientOptions& options) {
    WindowPlacement placement;
    if (options.keepPlacement && engine.Services().prefs)
        placement = WindowPlacement::Load(*engine.Services().prefs, placement);
    // A size from the command line also turns full screen off, since a kept full-screen placement
    // would override it.
    if (options.size) {
        placement.size = *options.size;
        placement.fullscreen = false;
    }
    return placement;
}

}  // namespace

std::unique_ptr<Client> Client::Open(Engine& engine, const ClientOptions& options, std::string& whyNot) {
    auto window = Window::Open(kTitle, Placement(engine, options), whyNot);
    if (!window) return nullptr;
    return Open(engine, options, std::move(window));
}

// Needs no engine, so a window can be up before there is one; kept preferences are therefore not
// read. The result goes to the Open that takes a window.
std::unique_ptr<Window> Client::OpenWindow(const ClientOptions& options, std::string& whyNot) {
    WindowPlacement placement;
    if (options.size) placement.size = *options.size;
    return Window::Open(kTitle, placement, whyNot);
}

std::unique_ptr<Client> Client::Open(Engine& engine, const ClientOptions& options,
                                     std::unique_ptr<Window> window) {
    return std::unique_ptr<Client>(new Client(engine, options, std::move(window)));
}

std::unique_ptr<Window> Client::Close(std::unique_ptr<Client> client) {
    // The GL objects go with the client while the window's context still lives.
    // The placement goes on with the window: nothing is saved.
    client->options_.keepPlacement = false;
    // Leaves the client's window_ null, so the destructor must not reach for the placement;
    // clearing keepPlacement above ensures that.
    std::unique_ptr<Window> window = std::move(client->window_);
    client.reset();
    return window;
}

Client::Client(Engine& engine, const ClientOptions& options, std::unique_ptr<Window> window)
    : engine_(engine), options_(options), window_(std::move(window)) {
    scene_ = std::make_unique<SceneRenderer>();
    imgui_ = ImGuiLayer::Create();
    // Without an ImGui layer, ui_ and adCard_ stay null and the game runs without UI, particles or
    // ad card. Draw and HandleEvent test for this.
    if (imgui_) {
        ui_ = std::make_unique<UiRenderer>(*imgui_);
        adCard_ = std::make_unique<AdCard>(*imgui_);
    }
    particles_ = std::make_unique<ParticleRenderer>();
    input_ = std::make_unique<SdlInput>(Input::Get());
    // AudioSystem::Get() belongs to the current engine, so `engine` has to be the current one when
    // a client is built.
    audio_ = SdlAudio::Open(AudioSystem::Get());
    haptics_ = SdlHaptics::Open();
    // The engine borrows the haptics, browser and clipboard devices as raw pointers; the client
    // owns them and the destructor takes the pointers back.
    RuntimeSystem<Haptics>(engine_).SetDevice(haptics_.get());
    browser_ = std::make_unique<SdlUrlOpener>();
    RuntimeSystem<SystemBrowser>(engine_).SetOpener(browser_.get());
    clipboard_ = std::make_unique<SdlClipboard>();
    RuntimeSystem<Clipboard>(engine_).SetDevice(clipboard_.get());
    // Automation runs as fast as it can; play follows the display.
    window_->SetVsync(!options.benchFrames && !options.frames);
}

// Members go in reverse order: devices, sound and input first, the GL objects while the window's
// context lives. The engine may outlive the window: it keeps no pointer to the devices.
Client::~Client() {
    // The destructor's body runs before the members are destroyed, so the engine lets go of the
    // devices while they still exist.
    RuntimeSystem<Haptics>(engine_).SetDevice(nullptr);
    RuntimeSystem<SystemBrowser>(engine_).SetOpener(nullptr);
    RuntimeSystem<Clipboard>(engine_).SetDevice(nullptr);
    if (options_.keepPlacement && engine_.Services().prefs)
        window_->Placement().Save(*engine_.Services().prefs);
}

const RenderStats& Client::Stats() const {
    return scene_->Stats();
}

int Client::Run() {
    // The benchmark wins when both frame counts are given.
    if (options_.benchFrames) return RunBenchmark(*options_.benchFrames);
    if (options_.frames) return RunFrames(*options_.frames);
    return RunInteractive();
}

// Returns false once quitting was asked for, but still finishes the frame in which that happened.
bool Client::Frame(float dt, FrameImage* capture) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Read after the events, which may have resized the window. Screen must get its new size
    // before Step, so that game code works with the view this frame is drawn in.
    WindowSize drawable = window_->DrawableSize();
    view_ = Letterbox(drawable, options_.shapes);
    Screen::SetSize(view_.width, view_.height);
    // An ad coming on screen lifts every finger: the game hears nothing until it is gone.
    const bool adShown = LocalAdKit::Get().Showing() != nullptr;
    // Resets on the change alone, not on each frame of the ad. An ad that opens during Step is
    // noticed here on the next frame.
    if (adShown && !adWasShown_) input_->Reset();
    adWasShown_ = adShown;
    engine_.Step(dt);
    Draw(dt);
    // Pixels are read before Present, because the back buffer's content is undefined after a swap.
    if (capture) *capture = ReadFramebuffer(drawable.width, drawable.height);
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        WritePng("dalvony-" + std::to_string(engine_.Time().frameCount) + ".png",
                 ReadFramebuffer(drawable.width, drawable.height));
    }
    window_->Present();
    if (!presented_ && options_.startedAt)
        Log::Info("first frame on screen " +
                  std::to_string(int(Milliseconds(std::chrono::steady_clock::now() - *options_.startedAt))) +
                  " ms after the start");
    presented_ = true;
    return !quit_;
}

// Passes straight to ui_, so it must not be called when the ImGui layer could not be created.
Vec2 Client::TextBlock(const Text& text, float boxWidth, float pixelsPerUnit) const {
    return ui_->TextBlock(text, boxWidth, pixelsPerUnit);
}

void Client::HandleEvent(const SDL_Event& event) {
    // The ad card is asked first, then the game's input; whatever either takes goes no further, so
    // the window and key handling below sees just the rest. view_ is still the last frame's, the
    // picture the player was pointing at.
    if (adCard_ &&
        adCard_->HandleEvent(event, LocalAdKit::Get(), window_->Size(), window_->DrawableSize(), view_))
        return;
    if (input_->Handle(event, window_->Size(), window_->DrawableSize(), view_)) return;
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding F11 toggles full screen once.
            if (!event.key.repeat) HandleKey(event);
            break;
        case SDL_WINDOWEVENT:
            // Releases made while another window has the focus do not arrive here, so held keys
            // and buttons would stay down without the reset.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->Reset();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_.Pause(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine_.Pause(false);
            break;
        default:
            break;
    }
}

void Client::HandleKey(const SDL_Event& event) {
    // Scancodes name the key's place on the keyboard, whatever the layout.
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_F11:
            window_->SetFullscreen(!window_->Fullscreen());
            break;
        case SDL_SCANCODE_F12:
            // Writes "dalvony-<frame>.png" into the working directory.
            screenshotRequested_ = true;
            break;
        default:
            break;
    }
}

void Client::Draw(float dt) {
    WindowSize drawable = window_->DrawableSize();
    glViewport(0, 0, drawable.width, drawable.height);
    // glClear leaves the depth buffer untouched while depth writes are off, so they are turned on
    // before clearing.
    glDepthMask(GL_TRUE);
    // The bars are cleared across the whole drawable, before the scissor is set, and skipped when
    // the view fills it.
    if (view_ != Viewport{0, 0, drawable.width, drawable.height}) {
        glClearColor(kLetterboxColor.r, kLetterboxColor.g, kLetterboxColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(view_.x, view_.y, view_.width, view_.height);
    // glClear ignores the viewport but obeys the scissor box; without it the background colour
    // would cover the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view_.x, view_.y, view_.width, view_.height);
    const Camera* camera = engine_.HasScene() ? Camera::Main() : nullptr;
    Color background = camera ? camera->backgroundColor : kNoCameraColor;
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (camera && scene_->Valid()) {
        // The matrices apply from right to left: world to camera, then camera to clip space.
        RenderView view{camera->ProjectionMatrix() * camera->WorldToCameraMatrix(),
                        camera->transform().Forward()};
        scene_->Draw(engine_.CurrentScene(), engine_.Resources(), view, engine_.Time().time);
    }
    if (ui_) {
        // The ImGui frame has the size of the view, not of the drawable, so UI, particles and ad
        // card are laid out in view pixels. The calls below run from back to front, with the ad
        // card last, and it is drawn even without a scene.
        imgui_->BeginFrame({view_.width, view_.height}, dt);
        if (engine_.HasScene()) {
            particles_->DrawWorld(imgui_->DrawList(), engine_.CurrentScene(), camera, view_.height, dt);
            ui_->Draw(view_.height);
            particles_->DrawScreen(imgui_->DrawList(), engine_.CurrentScene(), view_.height);
        }
        adCard_->Draw(LocalAdKit::Get(), {view_.width, view_.height});
        imgui_->Render(view_, drawable);
    }
}

int Client::RunFrames(std::uint64_t frames) {
    FrameImage last;
    for (std::uint64_t i = 0; i < frames && !quit_; ++i) {
        bool lastFrame = i + 1 == frames;
        // The fixed step makes game time independent of how long drawing takes. Reading pixels
        // back is slow, so it is done for the last frame alone, and only if a screenshot is
        // wanted.
        Frame(kFixedStep, lastFrame && options_.screenshot ? &last : nullptr);
    }
    // A screenshot that cannot be written gives exit code 1, so scripts can notice.
    if (options_.screenshot && !WritePng(*options_.screenshot, last)) return 1;
    return 0;
}

int Client::RunBenchmark(std::uint64_t frames) {
    FrameStats stats;
    // The warm-up comes on top of the requested count: 300 frames run 330, and the last 300 are
    // measured.
    for (std::uint64_t i = 0; i < frames + kBenchWarmUpFrames && !quit_; ++i) {
        auto start = std::chrono::steady_clock::now();
        Frame(kFixedStep);
        glFinish();  // the frame counts until the GPU (llvmpipe: the CPU) has drawn it
        if (i >= kBenchWarmUpFrames) stats.Add(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    WindowSize drawable = window_->DrawableSize();
    std::printf("bench-frames %dx%d on %s: %s; %d draw calls, %d instances, %lld vertices per frame\n",
                drawable.width, drawable.height, window_->RendererName().c_str(),
                Describe(stats.Summary()).c_str(), Stats().drawCalls, Stats().instances,
                static_cast<long long>(Stats().vertices));
    return 0;
}

int Client::RunInteractive() {
    auto previous = std::chrono::steady_clock::now();
    for (bool open = true; open;) {
        auto now = std::chrono::steady_clock::now();
        // A long stall is cut to kMaxStep. As `previous` moves on to `now` regardless, the time
        // cut off is dropped rather than caught up in later frames.
        float dt = std::min(kMaxStep, float(std::chrono::duration<double>(now - previous).count()));
        previous = now;
        open = Frame(dt);
    }
    return 0;
}

}  // namespace engine

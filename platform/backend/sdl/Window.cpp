/*
 * Creates one SDL window with its OpenGL context and moves it between windowed and full-screen
 * display. Open turns away a missing display before starting SDL video, then sets the context
 * attributes and creates window and context; a failure on the way undoes the earlier steps and
 * reports through whyNot. The finished object holds the window, the context and one start of the
 * video subsystem until its destructor. SetFullscreen saves the windowed placement in windowed_,
 * and Placement reports that copy for as long as full screen lasts.
 */
#include "platform/backend/sdl/Window.h"

#include <SDL.h>

#include "platform/backend/sdl/Gl.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// SDL applies these attributes when it creates a window and context, so this must run after the
// video subsystem has started and before SDL_CreateWindow.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Enough of the window on one display's usable area to grab it by its title bar.
bool OnSomeDisplay(WindowPoint at, WindowSize size) {
    // The overlap must reach 64 both ways on a single display. With a display starting at x = 0, a
    // 540-wide window at x = -500 shows 40 columns and fails, while at x = -400 it shows 140 and
    // passes.
    constexpr int kGrabbable = 64;
    const SDL_Rect window{at.x, at.y, size.width, size.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, overlap;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_IntersectRect(&bounds, &window, &overlap) &&
            overlap.w >= kGrabbable && overlap.h >= kGrabbable)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, const WindowPlacement& placement,
                                     std::string& whyNot) {
    const WindowSize size = placement.size;
    // An explicitly chosen driver skips the display check, the hint and the later rejection of
    // drivers that show nothing.
    bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    bool x11 = SDL_getenv("DISPLAY") != nullptr, wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    if (!driverChosen && !x11 && !wayland) {
        whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Probe only the display that is there: probing an absent Wayland prints errors of its own.
    if (!driverChosen && x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    // SDL counts starts of a subsystem, so from here each failing exit needs its own
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; only use them when asked to.
    std::string driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        whyNot = "only SDL's " + driver + " video driver is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    RequestCoreContext();
    WindowPoint at{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED)};
    if (placement.position && OnSomeDisplay(*placement.position, size)) at = *placement.position;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), at.x, at.y, size.width, size.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // A null context stands for either failure, window or context. The error text is copied first
    // because the clean-up calls could replace it.
    if (!context) {
        whyNot = std::string("no OpenGL 3.3 core window: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> opened(new Window(window, context));
    opened->windowed_ = opened->Current();
    // The window starts out windowed even when full screen is wanted, so there is a real size and
    // place to return to. A refusal is only logged, and Open still succeeds.
    if (placement.fullscreen) opened->SetFullscreen(true);
    Log::Info("window " + std::to_string(size.width) + "x" + std::to_string(size.height) + " on " + driver +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
              opened->RendererName() + ")");
    return opened;
}

Window::~Window() {
    // The reverse of the order in Open: the context goes before its window, and the subsystem
    // last.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowSize Window::Size() const {
    WindowSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

WindowSize Window::DrawableSize() const {
    WindowSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void Window::SetVsync(bool on) {
    // The interval belongs to the current GL context; creating the context in Open made it
    // current.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetFullscreen(bool on) {
    // Without this early return, a second call with true would overwrite windowed_ with the
    // full-screen size.
    if (on == Fullscreen()) return;
    if (on) windowed_ = Current();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("full screen ") + (on ? "on" : "off") + " refused: " + SDL_GetError());
        return;
    }
    // Not every window manager (nor a bare X server) gives the windowed size back by itself.
    if (!on) {
        SDL_SetWindowSize(window_, windowed_.size.width, windowed_.size.height);
        if (windowed_.position) SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
    }
}

bool Window::Fullscreen() const {
    // The desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this mask detects
    // the mode SetFullscreen requests.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

WindowPlacement Window::Current() const {
    WindowPlacement now;
    now.size = Size();
    WindowPoint at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    now.position = at;
    now.fullscreen = Fullscreen();
    return now;
}

WindowPlacement Window::Placement() const {
    if (!Fullscreen()) return Current();
    WindowPlacement kept = windowed_;
    // windowed_ was recorded while windowed, so its flag is false and has to be set for the next
    // run to start full screen.
    kept.fullscreen = true;
    return kept;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

unsigned Window::Id() const {
    return SDL_GetWindowID(window_);
}

std::string Window::RendererName() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

}  // namespace engine

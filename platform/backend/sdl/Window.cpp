#include "platform/backend/sdl/Window.h"

#include <SDL.h>

#include "platform/backend/sdl/Gl.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, WindowSize size, std::string& whyNot) {
    bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    bool x11 = SDL_getenv("DISPLAY") != nullptr, wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    if (!driverChosen && !x11 && !wayland) {
        whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Probe only the display that is there: probing an absent Wayland prints errors of its own.
    if (!driverChosen && x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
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
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        whyNot = std::string("no OpenGL 3.3 core window: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> opened(new Window(window, context));
    Log::Info("window " + std::to_string(size.width) + "x" + std::to_string(size.height) + " on " + driver +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
              opened->RendererName() + ")");
    return opened;
}

Window::~Window() {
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
    SDL_GL_SetSwapInterval(on ? 1 : 0);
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

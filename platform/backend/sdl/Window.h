#pragma once
// The SDL2 window with its OpenGL 3.3 core context. High-DPI aware: the drawable may be larger than
// the window, and the renderer works in drawable pixels.

#include <memory>
#include <string>

#include "platform/backend/sdl/WindowPlacement.h"

struct SDL_Window;

namespace engine {

class Window {
public:
    // Null when there is no display or no OpenGL 3.3 context; `whyNot` then says why, in a few words.
    // SDL_VIDEODRIVER=offscreen gives a context without any display when asked for explicitly.
    // A kept place that is no longer on any display is dropped for a centred window.
    static std::unique_ptr<Window> Open(const std::string& title, const WindowPlacement& placement,
                                        std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowSize Size() const;          // in window coordinates (those of mouse events)
    WindowSize DrawableSize() const;  // in pixels
    void SetVsync(bool on);
    // Full screen at the desktop's resolution; leaving it restores the windowed size and place.
    void SetFullscreen(bool on);
    bool Fullscreen() const;
    // The size and place to keep for the next run (the windowed ones while full screen).
    WindowPlacement Placement() const;
    void Present();
    SDL_Window* Handle() const { return window_; }
    unsigned Id() const;
    std::string RendererName() const;

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    // The window as it is now, full screen or not.
    WindowPlacement Current() const;

    SDL_Window* window_;
    void* context_;
    WindowPlacement windowed_;  // remembered on entering full screen
};

}  // namespace engine

#pragma once
// The SDL2 window with its OpenGL 3.3 core context. High-DPI aware: the drawable may be larger than
// the window, and the renderer works in drawable pixels.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSize {
    int width = 0, height = 0;
    constexpr bool operator==(const WindowSize&) const = default;
};

class Window {
public:
    // Null when there is no display or no OpenGL 3.3 context; `whyNot` then says why, in a few words.
    // SDL_VIDEODRIVER=offscreen gives a context without any display when asked for explicitly.
    static std::unique_ptr<Window> Open(const std::string& title, WindowSize size, std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowSize Size() const;          // in window coordinates (those of mouse events)
    WindowSize DrawableSize() const;  // in pixels
    void SetVsync(bool on);
    void Present();
    SDL_Window* Handle() const { return window_; }
    unsigned Id() const;
    std::string RendererName() const;

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace engine

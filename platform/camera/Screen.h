#pragma once
// The window's drawable size in pixels, set by the backend. Screen points are in pixels with the
// origin at the bottom-left corner and y pointing up (backends flip their window coordinates).
// Headless the screen is 1080×1920 portrait, the UI's reference size, so one UI unit is one pixel.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return float(width_) / float(height_); }
    // Ignores (and logs) sizes that are not positive.
    static void SetSize(int width, int height);
    static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine

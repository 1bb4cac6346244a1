#pragma once
// The window's size, place and full-screen state, kept in the preferences between runs. While full
// screen, the size and place kept are the windowed ones it goes back to. Odd stored values (a size out
// of range, half a position) fall back to the defaults; whether a place is still on a display is for
// the window to judge when it opens.

#include <optional>

namespace engine {

class PreferenceStore;

struct WindowSize {
    int width = 0, height = 0;
    constexpr bool operator==(const WindowSize&) const = default;
};

struct WindowPoint {
    int x = 0, y = 0;
    constexpr bool operator==(const WindowPoint&) const = default;
};

struct WindowPlacement {
    static constexpr int kSmallestSide = 16;
    static constexpr int kLargestSide = 8192;

    WindowSize size{540, 960};
    std::optional<WindowPoint> position;  // none: centred on the display
    bool fullscreen = false;

    // What the store holds, else `fallback` for each part that is missing or unsound.
    static WindowPlacement Load(PreferenceStore& prefs, const WindowPlacement& fallback);
    void Save(PreferenceStore& prefs) const;
};

}  // namespace engine

/*
 * Stores a window placement as integer preferences and reads it back. Load starts from the
 * fallback and replaces size, position and full-screen flag independently, so a bad size does not
 * discard a good position.
 */
#include "platform/backend/sdl/WindowPlacement.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/persistence/PreferenceStore.h"

namespace engine {
namespace {

constexpr const char* kWidthKey = "window.width";
constexpr const char* kHeightKey = "window.height";
constexpr const char* kXKey = "window.x";
constexpr const char* kYKey = "window.y";
constexpr const char* kFullscreenKey = "window.fullscreen";

bool SideInRange(int side) {
    return side >= WindowPlacement::kSmallestSide && side <= WindowPlacement::kLargestSide;
}

}  // namespace

WindowPlacement WindowPlacement::Load(PreferenceStore& prefs, const WindowPlacement& fallback) {
    WindowPlacement placement = fallback;
    if (prefs.HasKey(kWidthKey) || prefs.HasKey(kHeightKey)) {
        WindowSize size{prefs.GetInt(kWidthKey), prefs.GetInt(kHeightKey)};
        // Both sides are accepted or neither: 8192x600 passes, while 8193x600 leaves the whole
        // fallback size in place.
        if (SideInRange(size.width) && SideInRange(size.height))
            placement.size = size;
        else
            Log::Warning("kept window size " + std::to_string(size.width) + "x" +
                         std::to_string(size.height) + " ignored: each side must be " +
                         std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide));
    }
    if (prefs.HasKey(kXKey) && prefs.HasKey(kYKey))
        placement.position = WindowPoint{prefs.GetInt(kXKey), prefs.GetInt(kYKey)};
    // Only a stored 1 means full screen; another stored number means windowed, even if the
    // fallback is full screen.
    if (prefs.HasKey(kFullscreenKey)) placement.fullscreen = prefs.GetInt(kFullscreenKey) == 1;
    return placement;
}

void WindowPlacement::Save(PreferenceStore& prefs) const {
    prefs.SetInt(kWidthKey, size.width);
    prefs.SetInt(kHeightKey, size.height);
    if (position) {
        prefs.SetInt(kXKey, position->x);
        prefs.SetInt(kYKey, position->y);
    } else {
        // Removing the keys matters, since a pair left from an earlier save would be read by the
        // next Load as the current position.
        prefs.DeleteKey(kXKey);
        prefs.DeleteKey(kYKey);
    }
    prefs.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace engine

/*
 * Fits the game's view into the drawable by shortening the side that makes the shape too wide or
 * too tall.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Letterbox(WindowSize drawable, AspectRange range) {
    if (drawable.width <= 0 || drawable.height <= 0) return {0, 0, drawable.width, drawable.height};
    const float aspect = float(drawable.width) / float(drawable.height);
    Viewport view{0, 0, drawable.width, drawable.height};
    if (aspect > range.widest)
        view.width = std::clamp(int(std::lround(float(drawable.height) * range.widest)), 1, drawable.width);
    else if (aspect < range.narrowest)
        view.height =
            std::clamp(int(std::lround(float(drawable.width) / range.narrowest)), 1, drawable.height);
    // A 1000×1000 drawable with a widest shape of 0.75 gives a view 750 wide, so x = 125.
    view.x = (drawable.width - view.width) / 2;
    view.y = (drawable.height - view.height) / 2;
    return view;
}

}  // namespace engine

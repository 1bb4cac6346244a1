#pragma once
// The part of the window the game draws in. The UI is laid out for portrait screens, from tall phones
// to tablets; a window outside that range of shapes shows the game at the nearest shape in range,
// centred, with bars on the two sides that are too long, rather than stretching the layout.

#include "platform/backend/sdl/WindowPlacement.h"

namespace engine {

// In drawable pixels, from the bottom-left corner (OpenGL's viewport convention).
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Viewport&) const = default;
};

// Shapes as width / height.
struct AspectRange {
    float narrowest = 0.45f;  // a tall phone, about 9:20
    float widest = 0.75f;     // a tablet held upright, 3:4
};

// The largest centred rectangle of the drawable whose shape is in range (the whole drawable when its
// own shape is); never empty while the drawable is not.
Viewport Letterbox(WindowSize drawable, AspectRange range);

}  // namespace engine

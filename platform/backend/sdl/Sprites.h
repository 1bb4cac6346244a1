#pragma once
// Draws the UI's sprites (see SpriteShape.h for how names pick them) with ImGui's primitives.

#include <imgui.h>

#include "platform/backend/sdl/SpriteShape.h"

namespace engine {

// Draws the shape filling [min, max] (screen pixels, y down), every colour multiplied by `tint`.
void DrawSprite(ImDrawList& list, SpriteShape shape, ImVec2 min, ImVec2 max, ImVec4 tint);
// The red stroke over an icon that is switched off.
void DrawStrikeThrough(ImDrawList& list, ImVec2 min, ImVec2 max, ImVec4 tint);

}  // namespace engine

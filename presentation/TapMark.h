#pragma once
// The ring that shows where a tap on the farm landed: it grows from the finger's point and fades.

#include "platform/core/Math.h"

namespace dalvony {

// Screen pixels, origin bottom-left. Needs the HUD's canvas (nothing shows without it).
void ShowTapMark(engine::Vec2 screenPoint);

}  // namespace dalvony

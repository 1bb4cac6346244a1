#pragma once
// The scenario runner's frames in the game's window: every frame drawn at the fixed step, screenshots
// read from the drawn frame.

#include <memory>
#include <string>

#include "app/FramePlayer.h"
#include "platform/backend/sdl/Client.h"

namespace dalvony {

// Null when no window opens (`whyNot` says why). The window is opened again for each session of the
// run (a restart).
std::unique_ptr<FramePlayer> WindowFrames(const engine::ClientOptions& options, std::string& whyNot);

}  // namespace dalvony

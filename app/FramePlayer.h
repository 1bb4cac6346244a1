#pragma once
// How the scenario runner's frames are played: headless, as fast as the CPU goes, or in the window,
// drawing every frame. Either way each frame is one fixed step of game time, so a script plays the same
// game in both.

#include <filesystem>
#include <memory>
#include <string>

#include "services/GameSession.h"

namespace dalvony {

class FramePlayer {
public:
    virtual ~FramePlayer() = default;
    // A session starts (the run's first, or one after a restart), before it boots.
    virtual void Attach(GameSession& session) = 0;
    // The session is about to end.
    virtual void Detach() = 0;
    // One frame at the fixed step; false once the player closed the window.
    virtual bool Frame(GameSession& session) = 0;
    // Plays one frame and writes it as a PNG; false with `error` set when it cannot.
    virtual bool Screenshot(GameSession& session, const std::filesystem::path& file, std::string& error) = 0;
};

// Frames stepped without drawing; screenshots are refused.
std::unique_ptr<FramePlayer> HeadlessFrames();

}  // namespace dalvony

#pragma once
// Plays the game from a text script, one command a line ('#' starts a comment), printing one JSON state
// line per `state` command to `out` (flushed at once, so another program can drive the game through a
// pipe). Diagnostics go to the log. Commands:
//   advance S | frames N | tap TAG | press PATH | call TYPE.OPERATION [INT]
//   pref int|float|text KEY V | pause | resume | clock +S|-S | ad ready|none|fail|close-early
//   drag X1 Y1 X2 Y2 [SECONDS] | wheel N | pinch FACTOR | look TAG | screenshot FILE
//   restart | state | quit
// Gestures take points of the reference screen, 1080×1920 with the origin bottom-left and y up (the
// screen's own points headless), scaled to the window's size in a window. `quit` ends the run as the
// end of the script does.
// `clock` moves the device's clock; a `restart` before the next frame quits the game at the time before
// the jump, as a player closing the game and coming back that much later.
// `ad` sets what every video does from then on (also after a restart): ready (a video is there and
// pays when watched to its end), none (no video is ever available), fail (showing fails with an error
// code), close-early (the player closes it halfway, unpaid).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FramePlayer.h"
#include "platform/ads/LocalAdKit.h"
#include "platform/core/Math.h"
#include "services/GameSession.h"
#include "services/ProcessState.h"

namespace engine {
class GameObject;
}

namespace dalvony {

struct ScenarioOptions {
    std::filesystem::path dataRoot;
    std::uint64_t seed = 1;
};

class ScenarioRunner {
public:
    // `kits`: the outside services' options, as for GameSession. Scripts run alike on every machine:
    // the locale plays no part in whether consent rules apply. `frames`: how frames are played (none:
    // headless).
    ScenarioRunner(const ScenarioOptions& options, std::ostream& out, engine::ServiceKitOptions kits = {},
                   std::unique_ptr<FramePlayer> frames = nullptr);
    ~ScenarioRunner();

    // Runs the commands of the script until its end or `quit` (or until the window is closed); 0 when it
    // ended, 2 on a malformed command (the message names the line).
    int Run(std::istream& script);
    // One command; false (with `error` set) when it is malformed.
    bool Execute(std::string_view line, std::string& error);

    GameSession& Session() { return *session_; }
    // Why a session of this run could save nothing (the first such reason); empty when all saved.
    const std::string& ProgressNotKept() const {
        return progressNotKept_.empty() ? session_->ProgressNotKept() : progressNotKept_;
    }

private:
    // A new session whose frozen clock stands `clockOffset` past the headless start.
    void Start(engine::TimeSpan clockOffset);
    // Ends the session (its save points run) and the run.
    void Quit();
    // One frame, drawn in a window; then the run ends if the window was closed.
    void Step();
    void RunFrames(std::uint64_t frames);
    void Advance(double seconds);
    std::optional<engine::Vec2> TapPoint(std::string_view tag, std::string& error);
    std::optional<engine::Vec2> PressPoint(std::string_view path, std::string& error);
    void Touch(engine::Vec2 point);
    // What a tap at `point` hits in the farm: its tag, or "nothing" (the interface takes it, or no
    // object is there).
    std::string WhatTapHits(engine::Vec2 point) const;
    void PrintState();

    // ---- gestures (ScenarioRunner_Gestures.cpp) -----------------------------------------------------
    bool Gesture(std::string_view command, const std::vector<std::string_view>& words, std::string& error);
    // One finger from `from` to `to` over `seconds`, held until the camera has caught up, then lifted.
    void Drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void Wheel(float notches);
    void Pinch(float factor);
    // Drags until the object is in view; false when the pan limits keep it out.
    bool Look(engine::GameObject& target);
    // Frames until a zoom step begun now has ended.
    void WaitForZoomStep();

    bool Call(std::string_view target, std::string_view argument, std::string& error);
    bool SetPreference(std::string_view type, std::string_view key, std::string_view value,
                       std::string& error);

    ScenarioOptions options_;
    engine::ServiceKitOptions kits_;
    std::ostream& out_;
    // A runner is one process of the game: what lives for the process (the balance tables, the boot's
    // remote-configuration flags) is put back as it was when the runner ends.
    ProcessState processState_;
    std::unique_ptr<GameSession> session_;
    // After the session, so that a window goes before its engine.
    std::unique_ptr<FramePlayer> frames_;
    std::string progressNotKept_;  // of a session ended by a restart
    engine::AdOutcome adOutcome_ = engine::AdOutcome::FromSettings;
    std::string lastTap_ = "nothing";
    // Seconds the clock has jumped since the game's last frame.
    double clockJumpNotSeen_ = 0;
    bool ended_ = false;  // by quit, or by the window's closing
};

}  // namespace dalvony

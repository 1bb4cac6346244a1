#pragma once
// Plays the game from a text script, one command a line ('#' starts a comment), printing one JSON state
// line per `state` command to `out` (flushed at once, so another program can drive the game through a
// pipe). Diagnostics go to the log. Commands:
//   advance S | frames N | tap TAG | press PATH | call TYPE.OPERATION [INT]
//   pref int|float|text KEY V | pause | resume | clock +S|-S | ad ready|none|fail|close-early
//   restart | state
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

#include "platform/ads/LocalAdKit.h"
#include "platform/core/Math.h"
#include "services/GameSession.h"
#include "services/ProcessState.h"

namespace dalvony {

struct ScenarioOptions {
    std::filesystem::path dataRoot;
    std::uint64_t seed = 1;
};

class ScenarioRunner {
public:
    // `kits`: the outside services' options, as for GameSession. Scripts run alike on every machine:
    // the locale plays no part in whether consent rules apply.
    ScenarioRunner(const ScenarioOptions& options, std::ostream& out, engine::ServiceKitOptions kits = {});
    ~ScenarioRunner();

    // Runs every command of the script; 0 when it ended, 2 on a malformed command (the message names the
    // line).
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
    void Advance(double seconds);
    std::optional<engine::Vec2> TapPoint(std::string_view tag, std::string& error);
    std::optional<engine::Vec2> PressPoint(std::string_view path, std::string& error);
    void Touch(engine::Vec2 point);
    void PrintState();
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
    std::string progressNotKept_;  // of a session ended by a restart
    engine::AdOutcome adOutcome_ = engine::AdOutcome::FromSettings;
};

}  // namespace dalvony

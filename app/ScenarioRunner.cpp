/*
 * Drives a live game session from script lines. Run reads a line and Execute splits it, checks its
 * arguments and calls the method for the command; words it does not know go on to Gesture. Game
 * time passes in frames played through the FramePlayer, and injected input is followed by frames
 * so the game sees it before the next command. The session, the ended flag and the clock jump not
 * yet seen are shared by these methods. A session is attached to the frame player before it boots
 * and detached before it quits.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "app/ParseNumber.h"
#include "app/RunLimits.h"
#include "app/StateLine.h"
#include "farm/CharacterHandler.h"
#include "platform/ads/LocalAdKit.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/collision/Collider.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "presentation/DragCamera2D.h"
#include "services/GameWiring.h"

namespace dalvony {
namespace {

// The words are views into the given line, so that text must outlive them; the pref command also
// relies on their addresses. Runs of spaces and tabs count as one separator.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave start equal to i, and no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<engine::AdOutcome> ParseAdOutcome(std::string_view word) {
    if (word == "ready") return engine::AdOutcome::Ready;
    if (word == "none") return engine::AdOutcome::None;
    if (word == "fail") return engine::AdOutcome::Fail;
    if (word == "close-early") return engine::AdOutcome::CloseEarly;
    return std::nullopt;
}

// Cuts at the first '#' wherever it stands, so a text preference cannot contain one. Dropping a
// final carriage return lets scripts with Windows line endings work. The result still points into
// the same text.
std::string_view StripComment(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

ScenarioRunner::ScenarioRunner(const ScenarioOptions& options, std::ostream& out,
                               engine::ServiceKitOptions kits, std::unique_ptr<FramePlayer> frames)
    : options_(options),
      kits_(std::move(kits)),
      out_(out),
      frames_(frames ? std::move(frames) : HeadlessFrames()) {
    // Has to come after frames_ is set, because Start attaches the session to it and may play a
    // frame.
    Start({});
}

ScenarioRunner::~ScenarioRunner() {
    // Runs while the session still exists, since members are destroyed after this body. After a
    // quit this is a second Detach in a row, which a frame player has to accept.
    frames_->Detach();
}

void ScenarioRunner::Start(engine::TimeSpan clockOffset) {
    RegisterGameSetups();
    SessionOptions session;
    session.dataRoot = options_.dataRoot;
    session.seed = options_.seed;
    session.frozenClockStart = DefaultFrozenClockStart();
    session_ = std::make_unique<GameSession>(session, kits_);
    // Each new session's clock begins at the same frozen start, so the offset is what carries the
    // time over a restart. It is set before the boot, so that the boot already runs at the shifted
    // time.
    session_->Clock().SetOffset(clockOffset);
    frames_->Attach(*session_);
    // A restart keeps what the script said of ads.
    engine::LocalAdKit::Get().SetOutcome(adOutcome_);
    // One frame in the main scene, so every component has started before the first command. A boot
    // that waits for the player's consent stops there: the script answers it.
    if (session_->Boot()) Step();
}

// The session object stays alive after this, so its ProgressNotKept can still be asked once the
// run is over.
void ScenarioRunner::Quit() {
    frames_->Detach();
    session_->Quit();
    ended_ = true;
}

void ScenarioRunner::Step() {
    if (!frames_->Frame(*session_)) ended_ = true;
    // The game has now run a frame at the current clock, so a later restart has no jump left to
    // hide from it.
    clockJumpNotSeen_ = 0;
}

void ScenarioRunner::RunFrames(std::uint64_t frames) {
    // Checks ended_ before each frame, so closing the window cuts a long advance short.
    for (std::uint64_t i = 0; i < frames && !ended_; ++i) Step();
}

int ScenarioRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    // The flag is tested before the read, so after quit no further line is waited for on a pipe.
    while (!ended_ && std::getline(script, line)) {
        ++number;
        // Editors may start a UTF-8 file with a byte-order mark.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        // Left in place, the mark would become part of the first word and that command would not
        // be recognised.
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        std::string error;
        if (!Execute(line, error)) {
            // The first bad line stops the script. Blank and comment lines are counted too, so the
            // number matches what an editor shows.
            engine::Log::Error("script line " + std::to_string(number) + ": " + error + ": \"" + line + "\"");
            return 2;
        }
    }
    return 0;
}

bool ScenarioRunner::Execute(std::string_view rawLine, std::string& error) {
    // Both helpers return views into rawLine, which is what makes the pointer arithmetic of pref
    // below valid. A line with only a comment has no words and succeeds.
    auto words = SplitWords(StripComment(rawLine));
    if (words.empty()) return true;
    std::string_view command = words[0];
    // The counts include the command itself: "advance 5" is two words.
    auto expectWords = [&](std::size_t min, std::size_t max) {
        if (words.size() >= min && words.size() <= max) return true;
        error = "wrong number of arguments for '" + std::string(command) + "'";
        return false;
    };

    if (command == "advance") {
        double seconds = 0;
        if (!expectWords(2, 2)) return false;
        // The negated comparisons also refuse NaN, which would pass a plain check for being below
        // or above a bound.
        if (!ParseNumber(words[1], seconds) || !(seconds >= 0) || !(seconds <= kMostSecondsPerRun)) {
            error = "advance takes 0 to " + std::to_string(std::uint64_t(kMostSecondsPerRun)) + " seconds";
            return false;
        }
        Advance(seconds);
        return true;
    }
    if (command == "frames") {
        std::uint64_t frames = 0;
        if (!expectWords(2, 2)) return false;
        // The type is unsigned, so a minus sign already fails in ParseNumber and only the upper
        // bound needs a check.
        if (!ParseNumber(words[1], frames) || frames > kMostFramesPerRun) {
            error = "frames takes a whole number from 0 to " + std::to_string(kMostFramesPerRun);
            return false;
        }
        RunFrames(frames);
        return true;
    }
    if (command == "tap" || command == "press") {
        if (!expectWords(2, 2)) return false;
        auto point = command == "tap" ? TapPoint(words[1], error) : PressPoint(words[1], error);
        if (!point) return false;
        // Looked up before the touch, because the frames played by the touch may move or remove
        // what stands at the point. A press leaves the last tap as it was.
        if (command == "tap") lastTap_ = WhatTapHits(*point);
        Touch(*point);
        return true;
    }
    if (command == "call") {
        if (!expectWords(2, 3)) return false;
        return Call(words[1], words.size() > 2 ? words[2] : std::string_view{}, error);
    }
    if (command == "pref") {
        if (words.size() < 4) {
            error = "pref takes a type, a key and a value";
            return false;
        }
        // A text value may contain spaces: everything after the key.
        std::string_view value = rawLine.substr(std::size_t(words[3].data() - rawLine.data()));
        // The value was cut from the raw line, so its comment and trailing blanks have to go
        // again. "pref text k Big  Barn # x" stores "Big  Barn" with both inner spaces.
        value = StripComment(value);
        return SetPreference(words[1], words[2], words[1] == "text" ? value : words[3], error);
    }
    if (command == "back") {
        if (!expectWords(1, 1)) return false;
        // The key goes down and is seen in one frame, as a phone's back button is.
        engine::Input::Get().InjectBack();
        Step();
        return true;
    }
    if (command == "pause" || command == "resume") {
        if (!expectWords(1, 1)) return false;
        session_->Engine().Pause(command == "pause");
        return true;
    }
    if (command == "clock") {
        double seconds = 0;
        if (!expectWords(2, 2)) return false;
        std::string_view amount = words[1];
        // The sign is required: "clock 60" is refused, while +60 and -60 parse to 60 and -60.
        // Infinity and NaN parse as numbers, hence the separate test for a finite value.
        if (amount.empty() || (amount[0] != '+' && amount[0] != '-') || !ParseNumber(amount, seconds) ||
            !std::isfinite(seconds)) {
            error = "clock takes +S or -S";
            return false;
        }
        session_->Clock().Advance(seconds);
        // Jumps add up until a frame is played: +60 followed by -20 leaves 40.
        clockJumpNotSeen_ += seconds;
        return true;
    }
    if (command == "ad") {
        if (!expectWords(2, 2)) return false;
        auto outcome = ParseAdOutcome(words[1]);
        if (!outcome) {
            error = "ad takes ready, none, fail or close-early";
            return false;
        }
        // Remembered here as well, because Start applies it again for the session after a restart.
        adOutcome_ = *outcome;
        engine::LocalAdKit::Get().SetOutcome(*outcome);
        return true;
    }
    if (command == "restart") {
        if (!expectWords(1, 1)) return false;
        frames_->Detach();
        // The device's clock goes on across a restart of the game; only the game starts again. A jump
        // of the clock that the game has not seen (no frame since) falls while it is closed: it quits
        // at the time before the jump, so `clock +S` then `restart` is a player away for S seconds.
        const engine::TimeSpan clock = session_->Clock().Offset();
        // With an offset of 100 and then "clock +3600", the saved offset is 3700; the old session
        // quits at 100 and the new one starts at 3700.
        session_->Clock().Advance(-clockJumpNotSeen_);
        session_->Quit();
        // Must be read before the session is destroyed. Only the first reason is kept, so later
        // restarts do not replace it.
        if (progressNotKept_.empty()) progressNotKept_ = session_->ProgressNotKept();
        // Destroyed before Start, which would otherwise build the new session while the old one
        // still existed.
        session_.reset();
        Start(clock);
        return true;
    }
    if (command == "state") {
        if (!expectWords(1, 1)) return false;
        PrintState();
        return true;
    }
    if (command == "quit") {
        if (!expectWords(1, 1)) return false;
        Quit();
        return true;
    }
    if (command == "screenshot") {
        if (!expectWords(2, 2)) return false;
        return frames_->Screenshot(*session_, std::string(words[1]), error);
    }
    return Gesture(command, words, error);
}

namespace {

// Includes the object itself. A ray may hit a collider on a child of the target, and that counts
// as hitting the target. A null object gives false.
bool IsOrIsUnder(const engine::GameObject* object, const engine::GameObject& target) {
    for (; object; object = object->Parent())
        if (object == &target) return true;
    return false;
}

// Points of the object a finger could aim at: the middle of its collider, then its top and the top's
// corners (a building in front may hide the middle).
std::vector<engine::Vec3> AimPoints(engine::GameObject& target) {
    auto* collider = target.GetComponent<engine::Collider>();
    if (!collider) return {target.transform().Position()};
    engine::Bounds b = collider->WorldBounds();
    engine::Vec3 mid = (b.min + b.max) * 0.5f;
    // A quarter of the full size, so the corner points lie halfway between the middle and the
    // edges. For x from 0 to 4 the middle is 2, this is 1, and the points are at 1 and 3.
    engine::Vec3 half = (b.max - b.min) * 0.25f;
    std::vector<engine::Vec3> points{mid, {mid.x, b.max.y, mid.z}};
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) points.push_back({mid.x + sx * half.x, b.max.y, mid.z + sz * half.z});
    return points;
}

}  // namespace

// Fails only when the tag or the camera is missing. Otherwise it returns the first aim point that
// is on the screen, clear of the interface and whose ray meets the target first.
std::optional<engine::Vec2> ScenarioRunner::TapPoint(std::string_view tag, std::string& error) {
    engine::GameObject* target = session_->Engine().CurrentScene().FindWithTag(tag);
    if (!target) {
        error = "no active object tagged '" + std::string(tag) + "'";
        return std::nullopt;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        error = "the scene has no camera";
        return std::nullopt;
    }
    const float width = float(engine::Screen::Width()), height = float(engine::Screen::Height());
    std::optional<engine::Vec2> firstOnScreen;
    for (engine::Vec3 aim : AimPoints(*target)) {
        engine::Vec3 screen = camera->WorldToScreenPoint(aim);
        engine::Vec2 point{screen.x, screen.y};
        if (point.x < 0 || point.y < 0 || point.x > width || point.y > height) continue;
        // Recorded before the tests for cover, as the fallback for a target that is on screen but
        // hidden.
        if (!firstOnScreen) firstOnScreen = point;
        if (engine::EventSystem::Get().IsPointerOverUI(point)) continue;
        auto hit = engine::CollisionSystem::Get().Raycast(camera->ScreenPointToRay(point), 1e4f);
        if (hit && IsOrIsUnder(hit->gameObject, *target)) return point;
    }
    // Not an error of the script: the finger lands where the object would be, as a player's would.
    engine::Log::Warning("tap " + std::string(tag) + ": the object is hidden or off screen");
    if (firstOnScreen) return firstOnScreen;
    // No aim point is on the screen, so the result may lie outside it too.
    engine::Vec3 screen = camera->WorldToScreenPoint(target->transform().Position());
    return engine::Vec2{screen.x, screen.y};
}

// Finds the object by path rather than by tag. A missing object, one without a RectTransform and
// one without a screen rectangle all give the same error. Whether something covers the centre is
// not checked.
std::optional<engine::Vec2> ScenarioRunner::PressPoint(std::string_view path, std::string& error) {
    engine::GameObject* target = session_->Engine().CurrentScene().Find(path);
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    auto screenRect = rect ? rect->ScreenRect() : std::nullopt;
    if (!screenRect) {
        error = "no UI object at '" + std::string(path) + "'";
        return std::nullopt;
    }
    return screenRect->Center();
}

void ScenarioRunner::Touch(engine::Vec2 point) {
    // A finger goes down and comes up on the same spot, one frame apart.
    auto& input = engine::Input::Get();
    // The press and the release each get a frame of their own, so a touch costs two fixed steps of
    // game time.
    input.InjectPointerDown(point);
    Step();
    input.InjectPointerUp(point);
    Step();
}

std::string ScenarioRunner::WhatTapHits(engine::Vec2 point) const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || engine::EventSystem::Get().IsPointerOverUI(point)) return "nothing";
    auto hit =
        engine::CollisionSystem::Get().Raycast(camera->ScreenPointToRay(point), DragCamera2D::kTapRayLength);
    // The tag is that of the object hit, not of a parent, so it can differ from the tag the tap
    // was aimed at.
    return hit ? hit->gameObject->Tag() : "nothing";
}

void ScenarioRunner::Advance(double seconds) {
    RunFrames(engine::HeadlessLoop::FramesIn(seconds));
}

// Runs a named operation on a component of the current scene. The text is split at the first dot,
// and both sides must be non-empty. Everything is checked before the operation is invoked, so a
// refused call changes nothing.
bool ScenarioRunner::Call(std::string_view target, std::string_view argument, std::string& error) {
    auto dot = target.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) {
        error = "call takes TYPE.OPERATION";
        return false;
    }
    // Stays 0 when no argument is given, which is what an operation that takes no integer is
    // passed.
    int value = 0;
    if (!argument.empty() && !ParseNumber(argument, value)) {
        error = "call takes one whole-number argument";
        return false;
    }
    std::string_view type = target.substr(0, dot);
    std::string_view operation = target.substr(dot + 1);
    engine::Component* found = nullptr;
    session_->Engine().CurrentScene().ForEachComponent([&](engine::Component& c) {
        // The walk goes on after a match, so the test on found keeps the first component of that
        // type.
        if (!found && c.TypeName() == type) found = &c;
    });
    if (!found) {
        error = "no " + std::string(type) + " in the scene";
        return false;
    }
    const engine::Operation* op = found->Operations().Find(operation);
    if (!op) {
        error = std::string(type) + " has no operation " + std::string(operation);
        return false;
    }
    // Can be checked only now, since the operation itself says whether it needs a number.
    if (op->takesInt && argument.empty()) {
        error = std::string(target) + " takes an integer";
        return false;
    }
    op->invoke(*found, value);
    return true;
}

bool ScenarioRunner::SetPreference(std::string_view type, std::string_view key, std::string_view value,
                                   std::string& error) {
    auto& prefs = session_->Prefs();
    if (type == "int") {
        int v = 0;
        // A number too large for an int, such as 3000000000, fails to parse rather than being cut
        // down, and the preference keeps its old value.
        if (!ParseNumber(value, v)) {
            error = "not a 32-bit integer";
            return false;
        }
        prefs.SetInt(key, v);
    } else if (type == "float") {
        float v = 0;
        if (!ParseNumber(value, v)) {
            error = "not a number";
            return false;
        }
        prefs.SetFloat(key, v);
    } else if (type == "text") {
        prefs.SetString(key, value);
    } else {
        error = "pref type is int, float or text";
        return false;
    }
    // The farm keeps the values it reads every frame in memory: make it read them again.
    if (CharacterHandler* farm = CharacterHandler::Instance()) farm->ReloadStoredValues();
    return true;
}

void ScenarioRunner::PrintState() {
    auto state = BuildStateLine(*session_);
    state["lastTap"] = lastTap_;
    // Called without an indent, dump writes everything on one line and escapes line breaks inside
    // strings, so a reader can take one line as one state.
    out_ << state.dump() << '\n';
    out_.flush();
}

}  // namespace dalvony

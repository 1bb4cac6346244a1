// The runner's gestures: a finger drag, the wheel, a pinch, and `look`, which drags as a player would
// until an object is in view. Each plays its fingers frame by frame, as a touch screen reports them.

#include <algorithm>
#include <cmath>

#include "app/ParseNumber.h"
#include "app/ScenarioRunner.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/collision/Collider.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "presentation/DragCamera2D.h"
#include "presentation/PanZoom.h"

namespace dalvony {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kReferenceScreen{float(engine::Screen::kDefaultWidth), float(engine::Screen::kDefaultHeight)};
constexpr Vec2 kMiddle = kReferenceScreen * 0.5f;
constexpr double kDefaultDragSeconds = 0.25;
constexpr double kMostGestureSeconds = 60;
// A drag holds still at its end until the camera moves less than this in a frame (world units), at
// most for the time after.
constexpr float kCaughtUp = 1e-4f;
constexpr double kMostCatchUpSeconds = 2;
constexpr double kPinchSeconds = 0.25;
// The wider of a pinch's two finger spreads, across the reference screen.
constexpr float kPinchSpread = 1000;
constexpr float kLeastPinch = 0.05f, kMostPinch = 20;
constexpr float kMostNotches = 1000;
// `look`: an object is in view with its middle this far inside the screen's sides and clear of the
// bars at the top and bottom (fractions of the screen).
constexpr float kViewSide = 0.05f, kViewBottom = 0.15f, kViewTop = 0.85f;
// One drag of `look` moves the finger at most this far (reference points), through the farm's part of
// the screen; a few of them cross the whole farm.
constexpr Vec2 kLongestLookDrag{800, 1000};
constexpr int kMostLookDrags = 8;
// Less than this on screen (pixels) after a drag: the pan limits hold the camera.
constexpr float kStuck = 1;

Vec2 ToScreen(Vec2 reference) {
    return {reference.x * float(engine::Screen::Width()) / kReferenceScreen.x,
            reference.y * float(engine::Screen::Height()) / kReferenceScreen.y};
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

std::uint64_t FramesOf(double seconds) {
    return std::max<std::uint64_t>(1, engine::HeadlessLoop::FramesIn(seconds));
}

bool InView(Vec3 screen) {
    const float width = float(engine::Screen::Width()), height = float(engine::Screen::Height());
    return screen.x >= kViewSide * width && screen.x <= (1 - kViewSide) * width &&
           screen.y >= kViewBottom * height && screen.y <= kViewTop * height;
}

Vec3 Middle(engine::GameObject& target) {
    if (auto* collider = target.GetComponent<engine::Collider>()) {
        const engine::Bounds b = collider->WorldBounds();
        return (b.min + b.max) * 0.5f;
    }
    return target.transform().Position();
}

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

bool ScenarioRunner::Gesture(std::string_view command, const std::vector<std::string_view>& words,
                             std::string& error) {
    auto wrongCount = [&] {
        error = "wrong number of arguments for '" + std::string(command) + "'";
        return false;
    };
    if (command == "drag") {
        if (words.size() != 5 && words.size() != 6) return wrongCount();
        float at[4];
        for (int i = 0; i < 4; ++i)
            if (!ParseNumber(words[std::size_t(i) + 1], at[i]) || !std::isfinite(at[i])) {
                error = "drag takes X1 Y1 X2 Y2 in points of the 1080x1920 screen, then seconds";
                return false;
            }
        double seconds = kDefaultDragSeconds;
        if (words.size() == 6 &&
            (!ParseNumber(words[5], seconds) || !(seconds >= 0) || !(seconds <= kMostGestureSeconds))) {
            error = "a drag takes 0 to " + std::to_string(int(kMostGestureSeconds)) + " seconds";
            return false;
        }
        Drag({at[0], at[1]}, {at[2], at[3]}, seconds);
        return true;
    }
    if (command == "wheel") {
        if (words.size() != 2) return wrongCount();
        float notches = 0;
        if (!ParseNumber(words[1], notches) || !(std::abs(notches) <= kMostNotches)) {
            error = "wheel takes the notches turned, -1000 to 1000 (positive zooms in)";
            return false;
        }
        Wheel(notches);
        return true;
    }
    if (command == "pinch") {
        if (words.size() != 2) return wrongCount();
        float factor = 0;
        if (!ParseNumber(words[1], factor) || !(factor >= kLeastPinch) || !(factor <= kMostPinch)) {
            error = "pinch takes how much the fingers spread, 0.05 to 20 (above 1 zooms in)";
            return false;
        }
        Pinch(factor);
        return true;
    }
    if (command == "look") {
        if (words.size() != 2) return wrongCount();
        engine::GameObject* target = session_->Engine().CurrentScene().FindWithTag(words[1]);
        if (!target) {
            error = "no active object tagged '" + std::string(words[1]) + "'";
            return false;
        }
        // Not an error of the script: the player may try to see what the limits keep out.
        if (!Look(*target))
            engine::Log::Warning("look " + std::string(words[1]) + ": it cannot be brought into view");
        return true;
    }
    error = "unknown command '" + std::string(command) + "'";
    return false;
}

void ScenarioRunner::Drag(Vec2 from, Vec2 to, double seconds) {
    auto& input = engine::Input::Get();
    input.InjectPointerDown(ToScreen(from));
    Step();
    const std::uint64_t frames = FramesOf(seconds);
    for (std::uint64_t i = 1; i <= frames && !ended_; ++i) {
        input.InjectPointerMove(ToScreen(Lerp(from, to, float(i) / float(frames))));
        Step();
    }
    // The camera follows the finger with a lag: a finger that stops lets it catch up.
    auto* rig = session_->Engine().CurrentScene().FindObjectOfType<DragCamera2D>();
    for (std::uint64_t i = 0; rig && i < engine::HeadlessLoop::FramesIn(kMostCatchUpSeconds) && !ended_;
         ++i) {
        const Vec3 before = rig->transform().Position();
        Step();
        if ((rig->transform().Position() - before).Length() < kCaughtUp) break;
    }
    input.InjectPointerUp(ToScreen(to));
    Step();
}

void ScenarioRunner::WaitForZoomStep() {
    // The step starts in the next frame and takes its time.
    RunFrames(engine::HeadlessLoop::FramesIn(PanZoom::kZoomStepTime) + 2);
}

void ScenarioRunner::Wheel(float notches) {
    auto& input = engine::Input::Get();
    // The mouse over the middle of the screen, wherever the last gesture left it.
    input.InjectPointerMove(ToScreen(kMiddle));
    input.InjectScroll(notches * input.ScrollPerNotch());
    WaitForZoomStep();
}

void ScenarioRunner::Pinch(float factor) {
    // Two fingers side by side across the middle, their distance changing by the factor.
    const float start = factor >= 1 ? kPinchSpread / factor : kPinchSpread;
    const float end = start * factor;
    auto fingers = [](float spread) {
        return std::pair{ToScreen(kMiddle - Vec2{spread / 2, 0}), ToScreen(kMiddle + Vec2{spread / 2, 0})};
    };
    auto& input = engine::Input::Get();
    auto [left, right] = fingers(start);
    input.InjectTouchDown(0, left);
    input.InjectTouchDown(1, right);
    Step();
    const std::uint64_t frames = FramesOf(kPinchSeconds);
    for (std::uint64_t i = 1; i <= frames && !ended_; ++i) {
        std::tie(left, right) = fingers(start + (end - start) * float(i) / float(frames));
        input.InjectTouchMove(0, left);
        input.InjectTouchMove(1, right);
        Step();
    }
    input.InjectTouchUp(0, left);
    input.InjectTouchUp(1, right);
    WaitForZoomStep();
}

bool ScenarioRunner::Look(engine::GameObject& target) {
    auto* rig = session_->Engine().CurrentScene().FindObjectOfType<DragCamera2D>();
    engine::Camera* camera = engine::Camera::Main();
    if (!rig || !camera) return false;
    for (int drag = 0; drag < kMostLookDrags && !ended_; ++drag) {
        const Vec3 aim = Middle(target);
        const Vec3 seen = camera->WorldToScreenPoint(aim);
        if (InView(seen)) return true;
        // How the object moves on screen per pixel of finger movement: moving the camera by d shows the
        // object where the point d short of it shows now.
        const float probe = float(engine::Screen::Width()) / 10;
        const Vec2 perX =
            (Flat(camera->WorldToScreenPoint(aim - rig->PanOffset({probe, 0}))) - Flat(seen)) / probe;
        const Vec2 perY =
            (Flat(camera->WorldToScreenPoint(aim - rig->PanOffset({0, probe}))) - Flat(seen)) / probe;
        const float determinant = perX.x * perY.y - perY.x * perX.y;
        if (std::abs(determinant) < 1e-6f) return false;
        const Vec2 wanted = ToScreen(kMiddle) - Flat(seen);
        const Vec2 finger{(wanted.x * perY.y - perY.x * wanted.y) / determinant,
                          (perX.x * wanted.y - wanted.x * perX.y) / determinant};
        // In reference points, shortened to one drag's length.
        Vec2 move{finger.x * kReferenceScreen.x / float(engine::Screen::Width()),
                  finger.y * kReferenceScreen.y / float(engine::Screen::Height())};
        const float shorten = std::min({1.0f, kLongestLookDrag.x / std::max(std::abs(move.x), 1e-3f),
                                        kLongestLookDrag.y / std::max(std::abs(move.y), 1e-3f)});
        move = move * shorten;
        Drag(kMiddle - move * 0.5f, kMiddle + move * 0.5f, kDefaultDragSeconds);
        if ((Flat(camera->WorldToScreenPoint(Middle(target))) - Flat(seen)).Length() < kStuck) return false;
    }
    return InView(camera->WorldToScreenPoint(Middle(target)));
}

}  // namespace dalvony

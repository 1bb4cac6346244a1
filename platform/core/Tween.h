#pragma once
// Tweens of positions, scales and plain float fields (fill amounts, alpha, orthographic size,
// anchored positions) with easing, delays, loops and completion callbacks. The start value is taken
// when the tween begins (after its delay). A tween whose target object is destroyed dies silently.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};
// The easing a tween gets unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

using TweenId = std::uint64_t;
class TweenSystem;

// Fluent settings of a tween just created; valid until the tween ends.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // loops < 0 repeats forever; yoyo plays every other loop backwards.
    TweenHandle& SetLoops(int loops, bool yoyo = false);
    // Runs on real time instead of game time (menus while the game is paused).
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenId Id() const { return id_; }
    void Kill(bool complete = false);
    bool IsPlaying() const;

private:
    TweenSystem* system_ = nullptr;
    TweenId id_ = 0;
};

class TweenSystem {
public:
    TweenHandle Move(GameObject& target, Vec3 to, float duration);       // world position
    TweenHandle MoveLocal(GameObject& target, Vec3 to, float duration);  // local position
    TweenHandle ScaleTo(GameObject& target, Vec3 to, float duration);    // local scale
    // Shakes the scale around its start value and returns to it.
    TweenHandle PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
    // A float or Vec2 field of a component of `owner` (fill amount, alpha, size, anchored position).
    TweenHandle Float(GameObject& owner, float* field, float to, float duration);
    TweenHandle Vector2(GameObject& owner, Vec2* field, Vec2 to, float duration);

    void Kill(TweenId id, bool complete = false);
    // Every tween of that target; returns how many.
    int KillTarget(const GameObject& target, bool complete = false);
    bool IsPlaying(TweenId id) const;
    bool IsTweening(const GameObject& target) const;
    std::size_t PlayingCount() const;

    void Run(float deltaTime, float unscaledDeltaTime);
    // Called by the scene when an object goes away: its tweens end without callbacks.
    void OnObjectDestroyed(const GameObject& object);
    void Clear();

private:
    friend class TweenHandle;
    enum class Kind : std::uint8_t { Position, LocalPosition, Scale, Punch, Float, Vector2 };
    struct Tween {
        TweenId id;
        Kind kind;
        GameObject* target;
        float* field;  // Float / Vector2
        float from[3];
        float to[3];
        float duration;
        float delay;
        float elapsed;
        int loops;
        int loopsDone;
        int vibrato;
        float elasticity;
        Ease ease;
        bool yoyo;
        bool unscaled;
        bool started;
        bool dead;
        std::function<void()> onComplete;
    };

    TweenHandle Add(Kind kind, GameObject& target, float* field, const float* to, float duration);
    Tween* Get(TweenId id);
    const Tween* Get(TweenId id) const;
    void Capture(Tween& t);
    void Apply(Tween& t, float progress);
    void Complete(std::size_t index);
    void Compact();

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
    bool hasDead_ = false;
    int running_ = 0;
};

}  // namespace engine

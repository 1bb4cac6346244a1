/*
 * Moves values of scene objects from a start to an end over time. Each tween is an entry in one
 * vector; handles store only its id and look it up on each call, so a handle to an ended tween
 * does nothing. Run takes each entry through its delay, Capture of the start value and Apply of
 * the eased value, and ends it with Complete. Ended tweens are only marked dead, and Run erases
 * them after its outermost pass, so indexes stay valid while callbacks add or kill tweens.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"

namespace engine {

// Maps progress 0..1 to the share of the way covered, from 0 at the start to 1 at the end; the
// Back and Elastic curves leave that range in between. t is not clamped here, so the caller keeps
// it within 0..1.
float Evaluate(Ease ease, float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    // One more than c1, so that InBack ends at c3 - c1 = 1 and OutBack starts at 1 - c3 + c1 = 0.
    constexpr float c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::OutBounce: {
            // n1 is d1 squared, so the first arc reaches 1 at t = 1 / d1. The floors make the
            // later arcs meet at 1 too: the second one starts at 7.5625 * (0.5 / 2.75)^2 + 0.75 =
            // 1.
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            auto arc = [](float u, float offset, float floor) {
                return n1 * (u - offset) * (u - offset) + floor;
            };
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) return arc(t, 1.5f / d1, 0.75f);
            if (t < 2.5f / d1) return arc(t, 2.25f / d1, 0.9375f);
            return arc(t, 2.625f / d1, 0.984375f);
        }
        case Ease::OutElastic: {
            constexpr float c4 = (2 * kPi) / 3;
            // At t = 1 the formula gives about 1.0005, so the end is returned exactly instead.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

// ---- handle ----

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = system_ ? system_->Get(id_) : nullptr) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = system_ ? system_->Get(id_) : nullptr) t->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
    if (auto* t = system_ ? system_->Get(id_) : nullptr) {
        // Counts passes in total, not extra repeats: 3 plays three times, and 0 plays once, just
        // as 1 does.
        t->loops = loops;
        t->yoyo = yoyo;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* t = system_ ? system_->Get(id_) : nullptr) t->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = system_ ? system_->Get(id_) : nullptr) t->onComplete = std::move(callback);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    if (system_) system_->Kill(id_, complete);
}
bool TweenHandle::IsPlaying() const {
    return system_ && system_->IsPlaying(id_);
}

// ---- system ----

TweenHandle TweenSystem::Add(Kind kind, GameObject& target, float* field, const float* to, float duration) {
    // Value-initialised, so delay, elapsed time and flags start at zero. The start value stays
    // unset until Capture, which leaves the handle time to add a delay.
    Tween t{};
    t.id = nextId_++;
    t.kind = kind;
    t.target = &target;
    t.field = field;
    // Reads three floats whatever the kind, so callers pad the unused ones with 0.
    std::copy(to, to + 3, t.to);
    // A duration of 0 makes a pass end in the first step after the delay.
    t.duration = std::max(0.0f, duration);
    t.loops = 1;
    t.ease = kDefaultEase;
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back().id);
}

TweenHandle TweenSystem::Move(GameObject& target, Vec3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return Add(Kind::Position, target, nullptr, v, duration);
}
TweenHandle TweenSystem::MoveLocal(GameObject& target, Vec3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return Add(Kind::LocalPosition, target, nullptr, v, duration);
}
TweenHandle TweenSystem::ScaleTo(GameObject& target, Vec3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return Add(Kind::Scale, target, nullptr, v, duration);
}
TweenHandle TweenSystem::PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato,
                                    float elasticity) {
    float v[3] = {punch.x, punch.y, punch.z};
    TweenHandle h = Add(Kind::Punch, target, nullptr, v, duration);
    Tween* t = Get(h.Id());
    t->vibrato = std::max(1, vibrato);
    t->elasticity = Clamp01(elasticity);
    t->ease = Ease::Linear;
    return h;
}
TweenHandle TweenSystem::Float(GameObject& owner, float* field, float to, float duration) {
    float v[3] = {to, 0, 0};
    return Add(Kind::Float, owner, field, v, duration);
}
TweenHandle TweenSystem::Vector2(GameObject& owner, Vec2* field, Vec2 to, float duration) {
    float v[3] = {to.x, to.y, 0};
    // Capture and Apply reach y as field[1], so it must directly follow x in Vec2.
    return Add(Kind::Vector2, owner, &field->x, v, duration);
}

// Tweens stay in id order (appended with rising ids, compaction keeps order): binary search.
TweenSystem::Tween* TweenSystem::Get(TweenId id) {
    return const_cast<Tween*>(std::as_const(*this).Get(id));
}
const TweenSystem::Tween* TweenSystem::Get(TweenId id) const {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const Tween& t, TweenId v) { return t.id < v; });
    // Dead entries stay in the vector until Compact but count as gone here.
    return it != tweens_.end() && it->id == id && !it->dead ? &*it : nullptr;
}

bool TweenSystem::IsPlaying(TweenId id) const {
    return Get(id) != nullptr;
}

bool TweenSystem::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.target == &target; });
}

std::size_t TweenSystem::PlayingCount() const {
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

// Called once per tween, just before its first Apply, so later loops reuse the same start value.
void TweenSystem::Capture(Tween& t) {
    Transform& tr = t.target->transform();
    auto put = [&](Vec3 v) {
        t.from[0] = v.x;
        t.from[1] = v.y;
        t.from[2] = v.z;
    };
    switch (t.kind) {
        case Kind::Position:
            put(tr.Position());
            break;
        case Kind::LocalPosition:
            put(tr.LocalPosition());
            break;
        case Kind::Scale:
        case Kind::Punch:
            put(tr.LocalScale());
            break;
        case Kind::Float:
            t.from[0] = *t.field;
            break;
        case Kind::Vector2:
            t.from[0] = t.field[0];
            t.from[1] = t.field[1];
            break;
    }
    t.started = true;
}

void TweenSystem::Apply(Tween& t, float progress) {
    Transform& tr = t.target->transform();
    if (t.kind == Kind::Punch) {
        // A decaying oscillation that ends where it started.
        float decay = 1 - progress * (0.5f + 0.5f * t.elasticity);
        // The sine runs through vibrato half-waves, so 10 makes five full swings. Elasticity 1
        // lets the swing fade to nothing, 0 only to half its size.
        float wave = std::sin(progress * kPi * float(t.vibrato)) * std::max(0.0f, decay);
        // Lands exactly on the start scale, since the float sine of a multiple of pi need not be
        // exactly 0.
        if (progress >= 1) wave = 0;
        tr.SetLocalScale(
            {t.from[0] + t.to[0] * wave, t.from[1] + t.to[1] * wave, t.from[2] + t.to[2] * wave});
        return;
    }
    float k = Evaluate(t.ease, progress);
    Vec3 v{Lerp(t.from[0], t.to[0], k), Lerp(t.from[1], t.to[1], k), Lerp(t.from[2], t.to[2], k)};
    switch (t.kind) {
        case Kind::Position:
            tr.SetPosition(v);
            break;
        case Kind::LocalPosition:
            tr.SetLocalPosition(v);
            break;
        case Kind::Scale:
            tr.SetLocalScale(v);
            break;
        case Kind::Float:
            *t.field = v.x;
            break;
        case Kind::Vector2:
            t.field[0] = v.x;
            t.field[1] = v.y;
            break;
        case Kind::Punch:
            break;
    }
}

void TweenSystem::Complete(std::size_t index) {
    // The callback may add tweens (the vector may grow) or kill others: take it out first.
    Tween& t = tweens_[index];
    t.dead = hasDead_ = true;
    auto callback = std::move(t.onComplete);
    t.onComplete = nullptr;
    if (callback) callback();
}

void TweenSystem::Run(float deltaTime, float unscaledDeltaTime) {
    ++running_;
    // Tweens added by callbacks lie beyond this count and take their first step in the next Run.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.dead) continue;
        float dt = t.unscaled ? unscaledDeltaTime : deltaTime;
        if (t.delay > 0) {
            t.delay -= dt;
            if (t.delay > 0) continue;
            // The part of the frame past the delay already counts as play: delay 0.1 and dt 0.25
            // leave 0.15.
            dt = -t.delay;
            t.delay = 0;
        }
        if (!t.started) Capture(t);
        t.elapsed += dt;
        bool loopEnded = t.duration <= 0 || t.elapsed >= t.duration;
        float progress = t.duration <= 0 ? 1.0f : Clamp01(t.elapsed / t.duration);
        bool backwards = t.yoyo && (t.loopsDone % 2 == 1);
        Apply(t, backwards ? 1 - progress : progress);
        if (!loopEnded) continue;
        ++t.loopsDone;
        if (t.loops < 0 || t.loopsDone < t.loops) {
            // Carries the overshoot into the next pass: 1.25 elapsed of duration 1 goes on from
            // 0.25.
            t.elapsed = t.duration > 0 ? std::fmod(t.elapsed, t.duration) : 0;
            continue;
        }
        Complete(i);
    }
    --running_;
    // A nested Run leaves the erasing to the outermost one, whose loop still indexes the vector.
    if (hasDead_ && running_ == 0) Compact();
}

void TweenSystem::Kill(TweenId id, bool complete) {
    Tween* t = Get(id);
    if (!t) return;
    if (!complete) {
        t->dead = hasDead_ = true;
        t->onComplete = nullptr;
        return;
    }
    // A tween that has not begun still needs its start value, because a punch and an even yoyo end
    // there.
    if (!t->started) Capture(*t);
    // An even number of yoyo passes ends back at the start, as 2 does. Endless loops have no last
    // pass, so they go to the end value.
    bool backwards = t->yoyo && t->loops > 0 && (t->loops % 2 == 0);
    Apply(*t, backwards ? 0.0f : 1.0f);
    Complete(std::size_t(t - tweens_.data()));
}

int TweenSystem::KillTarget(const GameObject& target, bool complete) {
    // Ids are gathered first because callbacks run by Kill may grow the vector. A tween that such
    // a callback ends early is skipped by Kill but still counted in the result.
    std::vector<TweenId> ids;
    for (const auto& t : tweens_)
        if (!t.dead && t.target == &target) ids.push_back(t.id);
    for (TweenId id : ids) Kill(id, complete);
    return int(ids.size());
}

// Must run before the object is freed, since Capture and Apply dereference the target. It only
// marks entries, so a callback inside Run may lead here.
void TweenSystem::OnObjectDestroyed(const GameObject& object) {
    for (auto& t : tweens_)
        if (!t.dead && t.target == &object) {
            t.dead = hasDead_ = true;
            t.onComplete = nullptr;
        }
}

// nextId_ keeps rising, so a handle from before never matches a later tween.
void TweenSystem::Clear() {
    tweens_.clear();
    hasDead_ = false;
}

void TweenSystem::Compact() {
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    hasDead_ = false;
}

}  // namespace engine

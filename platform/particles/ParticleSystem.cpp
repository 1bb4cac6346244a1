/*
 * Keeps an effect's state in three values: whether it emits, how long it has run and how long its
 * last particles linger. Play starts the clock, Update advances it, and Stop or the end of the
 * duration turns emission into a fade-out countdown. An effect counts as alive during either
 * phase.
 */
#include "platform/particles/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) f(*p);
}

// A NaN, infinite or negative lifetime counts as 0, so the countdown starts from a finite value.
float ParticleSystem::SafeLifetime() const {
    return std::isfinite(startLifetime) && startLifetime > 0 ? startLifetime : 0.0f;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // An inactive effect cannot run; a playing one carries on.
        if (p.emitting_ || !p.gameObject().ActiveInHierarchy()) return;
        p.emitting_ = true;
        p.time_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        // Only an emitting effect starts the countdown, so a second Stop does not prolong the
        // fade.
        if (p.emitting_) p.linger_ = p.SafeLifetime();
        p.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.linger_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.linger_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return OwnAlive();
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (const ParticleSystem* p : all)
        if (p->OwnAlive()) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    // Children start by their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    linger_ = 0;
    time_ = 0;
}

void ParticleSystem::Update() {
    const float dt = engine::Time().deltaTime;
    // A paused frame, or a NaN step, changes nothing.
    if (!(dt > 0)) return;
    if (!emitting_) {
        linger_ = std::max(0.0f, linger_ - dt);
        return;
    }
    time_ += dt;
    const float cycle = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    if (loop) {
        // With a cycle of 2, 1.9 plus a step of 0.3 wraps to 0.2.
        time_ = cycle > 0 ? Repeat(time_, cycle) : 0.0f;
        return;
    }
    if (time_ >= cycle) {
        // The last particles were emitted just now; they fade out over their lifetime.
        emitting_ = false;
        linger_ = SafeLifetime();
    }
}

}  // namespace engine

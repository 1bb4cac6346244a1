#pragma once
// A particle effect's state: it emits for `duration` seconds (or forever when looping) after Play,
// and its particles live `startLifetime` seconds after they were emitted, so the effect stays alive
// that long after it stops emitting. Time runs with the game's scaled time. The client draws the
// particles from this state; headless only the state is kept.

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    float duration = 1;  // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;  // plays each time the object becomes active
    float startLifetime = 1;  // seconds a particle lives
    float startSize = 1;
    Color startColor = Color::White();
    int maxParticles = 50;

    // With children: the particle systems on child objects too. Only active effects play.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emitting.
    bool IsPlaying() const { return emitting_; }
    // Emitting or still showing particles (children included when asked).
    bool IsAlive(bool withChildren = true) const;
    // Seconds since the effect started (within the cycle for looping effects).
    float Time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool OwnAlive() const { return emitting_ || linger_ > 0; }
    float SafeLifetime() const;
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    float time_ = 0;
    float linger_ = 0;  // seconds left of the last particles after emission stopped
    bool emitting_ = false;
};

}  // namespace engine

#pragma once
// A state machine of animation clips on an object. The clips themselves are data: a length, whether
// it loops, and events (a named operation called at a clip time). The client poses the models from
// the current state's name and time; headless the animator keeps only that state.
//
// Playback advances in each Update by game time × speed (never backwards). An event fires when
// playback passes its time: once per pass of a looping clip, once for a clip that plays once. It
// calls the operation of that name on every component of the animator's object that declares it.
// Boolean transitions move to their target state, from the state they name (or from any state),
// as soon as their parameter has the required value.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string function;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    float speed = 1;  // the state's own speed, times the animator's
    std::vector<AnimationEvent> events;

    AnimatorState& AddEvent(float time, std::string function) {
        events.push_back({time, std::move(function)});
        return *this;
    }
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::string parameter;
    bool value = true;
};

class Animator : public Behaviour<Animator> {
public:
    // More passes than this in one frame are skipped (a huge time step must not stall the frame).
    static constexpr int kMaxLoopsPerUpdate = 8;

    float speed = 1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorState& AddState(std::string name, float length, bool loop = true);
    void AddTransition(std::string from, std::string to, std::string parameter, bool value = true);
    bool HasState(std::string_view name) const;

    // Switches to the state from its start, or carries on if it is already the current one.
    // An unknown name is logged and changes nothing.
    void Play(std::string_view state);
    // Switches to (or restarts) the state at a point of its clip (0…1).
    void Play(std::string_view state, float normalizedTime);

    void SetBool(std::string_view parameter, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view parameter) const;

    const std::string& CurrentStateName() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    // Seconds into the current clip (within one pass of a looping clip).
    float CurrentStateTime() const;
    // Passes of the clip: the integer part counts completed loops (a clip that plays once stops at 1).
    float CurrentStateNormalizedTime() const;

    void Awake() override;
    void Update() override;

private:
    const AnimatorState* Find(std::string_view name) const;
    // The current state: the one entered last while the list still holds it at its place (receivers
    // may add states), else found by name.
    const AnimatorState* Current() const;
    void EnterDefaultIfIdle();
    void Enter(const AnimatorState& state, float normalizedTime);
    void ApplyTransitions();
    void Advance(std::size_t stateIndex, float seconds);
    // Fires the events in [from, to) (to included when includeEnd); false if they changed the state.
    bool FireEvents(const AnimatorState& state, float from, float to, bool includeEnd) {
        return state.events.empty() || FireDueEvents(state, from, to, includeEnd);  // most states have none
    }
    bool FireDueEvents(const AnimatorState& state, float from, float to, bool includeEnd);
    void CallEvent(const std::string& function);

    std::string current_;
    std::size_t currentIndex_ = 0;  // where current_ was entered from in states
    float passTime_ = 0;            // seconds into the current pass
    int passes_ = 0;                // completed passes
    bool finished_ = false;
    std::uint64_t entries_ = 0;                        // bumped at every state entry
    std::vector<std::pair<std::string, bool>> bools_;  // a few each: a list costs less than a tree
    std::vector<std::string> unheardEvents_;           // events with no receiver, logged once each
};

}  // namespace engine

/*
 * Plays named states by moving a clock through the current one and calling the events it passes.
 * Each Update enters a default state if there is none, applies at most one transition, then
 * advances the clock, so a state just entered already moves in that frame. Enter is the single
 * place where the state changes, and it bumps a counter. Event receivers may call back into the
 * animator, so the clock is written before events run, and the counter tells afterwards whether
 * they switched state.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// A zero, negative or non-finite length counts as 0, which the callers treat as a clip that ends
// at once.
float SafeLength(const AnimatorState& state) {
    return std::isfinite(state.length) && state.length > 0 ? state.length : 0.0f;
}

}  // namespace

AnimatorState& Animator::AddState(std::string name, float length, bool loop) {
    AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    states.push_back(std::move(state));
    return states.back();
}

void Animator::AddTransition(std::string from, std::string to, std::string parameter, bool value) {
    transitions.push_back({std::move(from), std::move(to), std::move(parameter), value});
}

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* Animator::Current() const {
    // The name check catches a list that was reordered or shortened since entry. Looking at the
    // index first also keeps the right state when two share a name, since Find returns the first.
    if (currentIndex_ < states.size() && states[currentIndex_].name == current_)
        return &states[currentIndex_];
    return Find(current_);
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

// The state must be an element of the states list, because its index comes from its address. A
// start of 0.25 in a 2 s clip gives 0.5 s; a clip that plays once is held to its end. Even there
// it is not finished yet: the next advance still fires the events at the end.
void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    const float length = SafeLength(state);
    const float t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    current_ = state.name;
    currentIndex_ = std::size_t(&state - states.data());
    passTime_ = (state.loop && length > 0 ? Repeat(t, 1) : std::min(t, 1.0f)) * length;
    passes_ = 0;
    finished_ = false;
    ++entries_;
}

void Animator::EnterDefaultIfIdle() {
    if (!current_.empty() || states.empty()) return;
    // An unknown default name falls back to the first state. Update asks again, so states added
    // after Awake are picked up.
    const AnimatorState* start = defaultState.empty() ? nullptr : Find(defaultState);
    Enter(start ? *start : states.front(), 0);
}

void Animator::Awake() {
    EnterDefaultIfIdle();
}

void Animator::Play(std::string_view state) {
    // A clip that has finished but is still current is not restarted here; the overload with a
    // time does that.
    if (state == current_) return;
    Play(state, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorState* found = Find(state);
    if (!found) {
        Log::Warning("animator on \"" + gameObject().Name() + "\" has no state \"" + std::string(state) +
                     "\"");
        return;
    }
    Enter(*found, normalizedTime);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    auto it = std::find_if(bools_.begin(), bools_.end(), [&](const auto& b) { return b.first == parameter; });
    if (it == bools_.end())
        bools_.emplace_back(std::string(parameter), value);
    else
        it->second = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    auto it = std::find_if(bools_.begin(), bools_.end(), [&](const auto& b) { return b.first == parameter; });
    return it != bools_.end() && it->second;
}

float Animator::CurrentStateTime() const {
    return passTime_;
}

float Animator::CurrentStateNormalizedTime() const {
    const AnimatorState* state = Current();
    if (!state) return 0;
    const float length = SafeLength(*state);
    // With no length to divide by, the result jumps from 0 to 1 when the clip finishes.
    if (length <= 0) return finished_ ? 1.0f : 0.0f;
    return float(passes_) + passTime_ / length;
}

// List order is priority: the first transition that holds and has a known target wins. One leading
// to the current state is passed over, or it would restart that state every frame. An unset
// parameter reads false, so a transition waiting for false can hold before any SetBool.
void Animator::ApplyTransitions() {
    for (const auto& t : transitions) {
        if ((!t.from.empty() && t.from != current_) || t.to == current_ || GetBool(t.parameter) != t.value)
            continue;
        if (const AnimatorState* target = Find(t.to)) {
            Enter(*target, 0);
            return;
        }
    }
}

void Animator::Update() {
    EnterDefaultIfIdle();
    if (!transitions.empty()) ApplyTransitions();
    const AnimatorState* state = Current();
    if (!state) return;
    const float rate = speed * state->speed;
    if (!(rate > 0) || !std::isfinite(rate)) return;
    Advance(std::size_t(state - states.data()), Time().deltaTime * rate);
}

void Animator::Advance(std::size_t stateIndex, float seconds) {
    if (finished_ || !(seconds > 0)) return;
    // By index: event receivers may add states (moving the list) meanwhile.
    const AnimatorState& state = states[stateIndex];
    const float length = SafeLength(state);
    // A looping clip without length also ends here, since it could never use up the time in the
    // loop below. All its events fire once.
    if (!state.loop || length <= 0) {
        const float end = passTime_ + seconds;
        const float from = passTime_;
        // The new time is set first: an event may switch to another state.
        if (end < length) {
            passTime_ = end;
            FireEvents(state, from, end, false);
            return;
        }
        passTime_ = length;
        finished_ = true;
        FireEvents(state, from, length, true);
        return;
    }
    float remaining = seconds;
    // With a 1 s clip at 0.75 s and a 0.5 s step, the first turn fires from 0.75 through the end,
    // and the second fires from 0 up to 0.25.
    for (int pass = 0; remaining > 0; ++pass) {
        if (pass == kMaxLoopsPerUpdate) {
            // Skipped passes raise no events.
            passes_ += int(remaining / length);
            passTime_ = Repeat(remaining, length);
            return;
        }
        const float toEnd = length - passTime_;
        if (remaining < toEnd) {
            const float from = passTime_;
            passTime_ += remaining;
            FireEvents(states[stateIndex], from, passTime_, false);
            return;
        }
        const float from = passTime_;
        remaining -= toEnd;
        passTime_ = 0;
        ++passes_;
        // An event that entered a state has already set the clock, so the time left over is
        // dropped.
        if (!FireEvents(states[stateIndex], from, length, true)) return;
    }
}

// The window leaves out its end, so an event on the border between two frames fires only in the
// later one; the end is included when a pass completes. Times are clamped to the clip: an event at
// 3 s in a 2 s clip fires at 2 s.
bool Animator::FireDueEvents(const AnimatorState& state, float from, float to, bool includeEnd) {
    const float length = SafeLength(state);
    const auto isDue = [&](const AnimationEvent& e) {
        const float t = std::isfinite(e.time) ? std::clamp(e.time, 0.0f, length) : 0.0f;
        return t >= from && (t < to || (includeEnd && t <= to));
    };
    // Most frames pass no event.
    if (std::none_of(state.events.begin(), state.events.end(), isDue)) return true;
    // Copies, since receivers may change the states. A pass holds a few events at most, and a name
    // that fits a string's own buffer is copied without allocating: events cost nothing per frame.
    constexpr std::size_t kInlineEvents = 4;
    std::array<std::string, kInlineEvents> due;
    std::vector<std::string> moreDue;
    std::size_t count = 0;
    for (const auto& e : state.events) {
        if (!isDue(e)) continue;
        if (count < kInlineEvents)
            due[count] = e.function;
        else
            moreDue.push_back(e.function);
        ++count;
    }
    // Comparing the counter, not the name, also notices a restart of the same state. Every event
    // collected is still called after a switch.
    const std::uint64_t entry = entries_;
    for (std::size_t i = 0; i < std::min(count, kInlineEvents); ++i) CallEvent(due[i]);
    for (const std::string& function : moreDue) CallEvent(function);
    return entries_ == entry;
}

void Animator::CallEvent(const std::string& function) {
    // By index: a receiver may add components (they hear the next event); none goes before the frame
    // ends.
    bool heard = false;
    const auto& components = gameObject().Components();
    for (std::size_t i = 0, present = components.size(); i < present; ++i) {
        Component* c = components[i].get();
        if (!c->Operations().Find(function)) continue;
        c->CallOperation(function);
        heard = true;
    }
    if (heard || std::find(unheardEvents_.begin(), unheardEvents_.end(), function) != unheardEvents_.end())
        return;
    unheardEvents_.push_back(function);
    Log::Warning("animation event \"" + function + "\" on \"" + gameObject().Name() + "\" has no receiver");
}

}  // namespace engine

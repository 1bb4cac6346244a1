#pragma once
// Routines: C++20 coroutines that wait and go on over later frames.
//
//   engine::Routine Blink(Image& image) {
//       co_await engine::WaitForSeconds(2.0f);      // game time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await engine::AsSoonAs([&] { return ready; });  // no wait if it holds now
//       co_await engine::AsSoonAsShared([farm] { return farm->HasRoom(); });  // many wait on it
//       co_await OtherRoutine();                     // runs inside this one, resumes us when done
//   }
//
// A routine is started with Component::StartCoroutine and belongs to that component. A wait's
// condition only reads the game: the scheduler tests it when it sees fit.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

class Routine {
public:
    enum class Wait : std::uint8_t { None, Seconds, RealSeconds, Frames, Until };
    static constexpr std::size_t kKeptConditionSize = 16;

    struct promise_type {
        // What the innermost suspended routine waits for.
        Wait wait = Wait::None;
        double resumeAt = 0;  // game or real time
        std::uint64_t resumeFrame = 0;
        bool (*condition)(const void*) = nullptr;
        const void* conditionState = nullptr;
        // A small condition that can be copied as bytes travels with the wait, so that testing it
        // reads nothing inside the suspended routine.
        bool conditionKept = false;
        bool conditionShared = false;  // see AsSoonAsShared
        alignas(void*) unsigned char keptCondition[kKeptConditionSize];
        // The routine that awaits this one, resumed when it finishes.
        std::coroutine_handle<promise_type> continuation;
        // Where the scheduler keeps the innermost routine of a running chain.
        std::coroutine_handle<promise_type>* leaf = nullptr;
        bool finished = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.finished = true;
                if (p.continuation) {
                    if (p.leaf) *p.leaf = p.continuation;
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& child = handle_.promise();
        child.continuation = parent;
        child.leaf = parent.promise().leaf;
        if (child.leaf) *child.leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return bool(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
template <class Self>
struct SuspendWith {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { static_cast<const Self*>(this)->Arm(h.promise()); }
    void await_resume() const noexcept {}
};
// The scheduler fills these in when a routine suspends (defined in RoutineScheduler.cpp).
double CurrentGameTime();
double CurrentRealTime();
std::uint64_t CurrentFrame();
}  // namespace detail

// Resumes at the first frame whose game time has reached now + seconds.
struct WaitForSeconds : detail::SuspendWith<WaitForSeconds> {
    explicit WaitForSeconds(float s) : seconds(s) {}
    void Arm(Routine::promise_type& p) const {
        p.wait = Routine::Wait::Seconds;
        p.resumeAt = detail::CurrentGameTime() + double(seconds);
    }
    float seconds;
};

// The same in real (unscaled) time.
struct WaitForSecondsRealtime : detail::SuspendWith<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void Arm(Routine::promise_type& p) const {
        p.wait = Routine::Wait::RealSeconds;
        p.resumeAt = detail::CurrentRealTime() + double(seconds);
    }
    float seconds;
};

// Resumes at the next frame.
struct NextFrame : detail::SuspendWith<NextFrame> {
    void Arm(Routine::promise_type& p) const {
        p.wait = Routine::Wait::Frames;
        p.resumeFrame = detail::CurrentFrame() + 1;
    }
};

// Resumes at the first frame (from the next one on) at which the condition holds. The condition lives
// in the suspended routine's frame, so waiting allocates nothing.
template <class F>
struct WaitUntil : detail::SuspendWith<WaitUntil<F>> {
    static constexpr bool Kept = std::is_trivially_copyable_v<F> &&
                                 sizeof(F) <= Routine::kKeptConditionSize && alignof(F) <= alignof(void*);
    explicit WaitUntil(F f) : condition(std::move(f)) {}
    void Arm(Routine::promise_type& p) const {
        p.wait = Routine::Wait::Until;
        p.resumeFrame = detail::CurrentFrame() + 1;
        p.conditionShared = false;
        if constexpr (Kept) {
            // Zeroed first: equal kept conditions are equal bytes (AsSoonAsShared).
            std::memset(p.keptCondition, 0, sizeof p.keptCondition);
            std::memcpy(p.keptCondition, &condition, sizeof(F));
            p.conditionKept = true;
            p.condition = [](const void* kept) { return (*static_cast<const F*>(kept))(); };
        } else {
            p.conditionKept = false;
            p.condition = [](const void* self) { return static_cast<const WaitUntil*>(self)->condition(); };
            p.conditionState = this;
        }
    }
    F condition;
};

// Goes on at once when the condition holds already, and otherwise as WaitUntil: what a loop of
// NextFrame waits testing the condition does, without resuming the routine on every frame.
template <class F>
struct AsSoonAs : WaitUntil<F> {
    explicit AsSoonAs(F f) : WaitUntil<F>(std::move(f)) {}
    bool await_ready() const { return this->condition(); }
};

// AsSoonAs for a condition that many routines wait on at once (hundreds of products waiting for room
// in one full queue): routines whose conditions are equal, the same lambda with the same captures,
// share one test, and while it fails they are left out of the pass; only a routine the pass resumes
// can change the game during the pass, so they are tested again after each one, in start order as
// before. The condition depends on nothing but the game and its captures, which are compared as bytes.
template <class F>
struct AsSoonAsShared : AsSoonAs<F> {
    static_assert(WaitUntil<F>::Kept && std::has_unique_object_representations_v<F>,
                  "a shared condition captures at most 16 bytes, copyable as bytes and without padding");
    explicit AsSoonAsShared(F f) : AsSoonAs<F>(std::move(f)) {}
    void await_suspend(Routine::Handle h) const noexcept {
        this->Arm(h.promise());
        h.promise().conditionShared = true;
    }
};

}  // namespace engine

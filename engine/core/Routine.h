#pragma once
// Timed routines: C++20 coroutines that wait in game time. A routine is started by a component
// (Component::startRoutine) and is resumed by its scene's scheduler when its wait is over.
//
//   Routine countdown() {
//       co_await WaitForSeconds(1.0f);     // scaled time: stands still while paused
//       co_await NextFrame();
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, Condition };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0; // a timed wait's length, counted from the moment the routine suspends
    std::function<bool()> condition;
    double until = 0.0; // when a timed wait ends on its clock: the scheduler sets it as the routine suspends
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each records the wait in the routine's promise; the scheduler checks it.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        handle.promise().wait = RoutineWait{RoutineWait::Kind::ScaledTime, seconds_, {}};
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        handle.promise().wait = RoutineWait{RoutineWait::Kind::RealTime, seconds_, {}};
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { handle.promise().wait = RoutineWait{}; }
    void await_resume() const noexcept {}
};

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    void await_suspend(Routine::Handle handle) const {
        handle.promise().wait = RoutineWait{RoutineWait::Kind::Condition, 0.0, condition_};
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

} // namespace engine

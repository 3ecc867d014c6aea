// Stepwise tasks: a coroutine that waits for the next frame or for a number of seconds.
//
//   engine::Task Blink(Image* img) {
//       co_await engine::NextFrame{};
//       co_await engine::WaitSeconds{0.5};
//   }
//   component->StartCoroutine(Blink(img));
//
// The scheduler owns the coroutine frame and destroys it when the task ends or is stopped.
#pragma once

#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// What a suspended task waits for; written by the awaitables, read by the scheduler.
struct TaskWait {
    enum class Kind { NextFrame, Seconds } kind = Kind::NextFrame;
    double seconds = 0;
};

class Task {
public:
    struct promise_type {
        TaskWait wait;
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = {TaskWait::Kind::NextFrame, 0}; }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = {TaskWait::Kind::Seconds, seconds}; }
    void await_resume() const noexcept {}
};

} // namespace engine

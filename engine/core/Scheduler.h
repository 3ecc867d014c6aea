// Delayed calls, repeating calls and stepwise tasks, each owned by a component. Entries of a
// destroyed owner are dropped; tasks also end when their owner's object is deactivated.
// Entries are marked while a pass runs and swept after it, never erased mid-walk.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    CallId AddCall(Handle<Component> owner, double due, double interval, std::function<void()> call);
    void CancelCall(CallId id);
    void CancelCalls(const Component* owner);
    // Runs the calls due by `now` that existed when the pass began, earliest first.
    void RunDueCalls(double now);

    // Runs the task until its first wait, then keeps it.
    TaskId StartTask(Handle<Component> owner, Task task, double now, std::uint64_t frame);
    void StopTask(TaskId id);
    void StopTasks(const Component* owner);
    // Ends the tasks whose owner is gone or no longer active in the hierarchy.
    void StopInactiveTasks();
    void RunDueTasks(double now, std::uint64_t frame);

    std::size_t PendingCalls() const;
    std::size_t RunningTasks() const;
    // The earliest moment something here wants to run: a due call or a task wait. A task that
    // waits for the next frame is due at once.
    std::optional<double> NextDue(double now) const;

private:
    struct Call {
        CallId id;
        Handle<Component> owner;
        double due;
        double interval; // < 0: runs once
        std::function<void()> call;
        bool dead = false;
    };
    struct Running {
        TaskId id;
        Handle<Component> owner;
        Task::Handle coroutine;
        double resumeAt;
        std::uint64_t suspendedFrame;
        bool dead = false;
        bool resuming = false;
    };
    void Resume(std::size_t index, double now, std::uint64_t frame);
    void Sweep();

    std::vector<Call> calls_;
    std::vector<Running> tasks_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0; // > 0 while a pass is walking the lists
};

} // namespace engine

/*
 * Keeps timed calls and coroutines in two lists and runs those that are due when the runtime's
 * frame asks. A pass first notes the ids that are due, then looks each one up again before running
 * it, because the code it runs may add, cancel or stop entries and move the vectors. Cancelling
 * only sets a dead flag; Sweep erases flagged entries once depth_ is back to 0. Calls and tasks
 * draw ids from one counter.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a call due at 0.5 s must run in the frame that reaches 0.5.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t.coroutine) t.coroutine.destroy();
}

CallId Scheduler::AddCall(Handle<Component> owner, double due, double interval, std::function<void()> call) {
    const CallId id = nextId_++;
    calls_.push_back({id, std::move(owner), due, interval, std::move(call)});
    return id;
}

void Scheduler::CancelCall(CallId id) {
    for (auto& c : calls_)
        if (c.id == id) c.dead = true;
    Sweep();
}

void Scheduler::CancelCalls(const Component* owner) {
    // Calls whose owner handle no longer resolves are dropped as well, whoever the given owner is.
    // This matters when a component is being destroyed, as its alive flag is cleared before this
    // runs.
    for (auto& c : calls_)
        if (c.owner.Get() == owner || !c.owner) c.dead = true;
    Sweep();
}

void Scheduler::RunDueCalls(double now) {
    ++depth_;
    // Order the due calls by time, then by creation; calls added by a running call wait for
    // the next pass.
    std::vector<std::pair<double, CallId>> due;
    for (auto& c : calls_)
        if (!c.dead && c.due <= now + kTimeEpsilon) due.emplace_back(c.due, c.id);
    // Pairs sort by time, then id: (0.5, 7), (0.5, 3) and (0.25, 9) run as 9, 3, 7.
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
        if (it == calls_.end() || it->dead) continue;
        if (!it->owner) {
            it->dead = true;
            continue;
        }
        // A repeating call is copied because the entry needs its function again. Either way the
        // local keeps the function alive while it runs, even if calls_ reallocates.
        std::function<void()> fn = it->interval < 0 ? std::move(it->call) : it->call;
        if (it->interval < 0)
            it->dead = true;
        else
            it->due += std::max(it->interval, 1e-6);
        if (fn) fn(); // may add or cancel calls: `it` is not used after this
    }
    --depth_;
    Sweep();
}

TaskId Scheduler::StartTask(Handle<Component> owner, Task task, double now, std::uint64_t frame) {
    Task::Handle h = task.Release();
    // An empty task gives 0, which no entry ever has since ids start at 1.
    if (!h) return 0;
    const TaskId id = nextId_++;
    tasks_.push_back({id, std::move(owner), h, now, frame});
    Resume(tasks_.size() - 1, now, frame);
    Sweep();
    return id;
}

void Scheduler::Resume(std::size_t index, double now, std::uint64_t frame) {
    Task::Handle h = tasks_[index].coroutine;
    tasks_[index].resuming = true;
    ++depth_;
    h.resume(); // may start or stop tasks, so the vector may move: index again afterwards
    --depth_;
    // The entry is sure to be found: the raised depth_ kept any nested Sweep from erasing it, even
    // if the task stopped itself.
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [h](const Running& r) { return r.coroutine == h; });
    it->resuming = false;
    if (h.done()) {
        it->dead = true;
        return;
    }
    const TaskWait& wait = h.promise().wait;
    it->suspendedFrame = frame;
    // A wait of 0.5 s begun at 3.0 resumes at 3.5. Other waits are due at once, and suspendedFrame
    // alone holds them back until a later frame.
    it->resumeAt = wait.kind == TaskWait::Kind::Seconds ? now + wait.seconds : now;
}

void Scheduler::StopTask(TaskId id) {
    for (auto& t : tasks_)
        if (t.id == id) t.dead = true;
    Sweep();
}

void Scheduler::StopTasks(const Component* owner) {
    for (auto& t : tasks_)
        if (t.owner.Get() == owner) t.dead = true;
    Sweep();
}

// Stopping is final: activating the object again does not bring its tasks back.
void Scheduler::StopInactiveTasks() {
    for (auto& t : tasks_) {
        Component* owner = t.owner.Get();
        if (!owner || !owner->GetObject().ActiveInHierarchy()) t.dead = true;
    }
    Sweep();
}

void Scheduler::RunDueTasks(double now, std::uint64_t frame) {
    ++depth_;
    std::vector<TaskId> due;
    for (auto& t : tasks_)
        if (!t.dead && t.suspendedFrame < frame && t.resumeAt <= now + kTimeEpsilon) due.push_back(t.id);
    for (TaskId id : due) {
        auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Running& r) { return r.id == id; });
        if (it == tasks_.end() || it->dead) continue;
        Component* owner = it->owner.Get();
        // Checked again for each task, since one resumed earlier in this pass may have destroyed
        // or deactivated this owner.
        if (!owner || !owner->GetObject().ActiveInHierarchy()) {
            it->dead = true;
            continue;
        }
        Resume(static_cast<std::size_t>(it - tasks_.begin()), now, frame);
    }
    --depth_;
    Sweep();
}

void Scheduler::Sweep() {
    // A nested call leaves the erasing to the outermost pass, which sweeps when it ends.
    if (depth_ > 0) return;
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
    // A coroutine frame is destroyed only when it is not running.
    std::vector<Task::Handle> finished;
    std::erase_if(tasks_, [&](const Running& t) {
        if (!t.dead || t.resuming) return false;
        finished.push_back(t.coroutine);
        return true;
    });
    for (auto h : finished) h.destroy(); // locals' destructors may call back into us: lists are consistent
}

std::size_t Scheduler::PendingCalls() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.dead; }));
}

std::size_t Scheduler::RunningTasks() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Running& t) { return !t.dead; }));
}

// Task times are raised to now, but an overdue call is returned with its past time, so the caller
// has to clamp the difference.
std::optional<double> Scheduler::NextDue(double now) const {
    std::optional<double> next;
    auto consider = [&](double t) { next = next ? std::min(*next, t) : t; };
    for (auto& c : calls_)
        if (!c.dead) consider(c.due);
    for (auto& t : tasks_)
        if (!t.dead) consider(std::max(t.resumeAt, now));
    return next;
}

} // namespace engine

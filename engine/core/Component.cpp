/*
 * Passes a component's requests on to the runtime that owns its object: an enabled change goes to
 * RefreshComponent, while delayed calls and coroutines go to the scheduler under a handle to this
 * component. Attach sets object_ after construction, so a component's constructor must not call
 * any of this.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->transform;
}
Runtime& Component::GetRuntime() const {
    return object_->GetRuntime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is set first because RefreshComponent reads it to choose between OnEnable and
    // OnDisable. A destroyed component only records the flag and runs no step.
    if (!IsDestroyed()) GetRuntime().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return !IsDestroyed() && enabled_ && object_->ActiveInHierarchy();
}

CallId Component::Invoke(double delaySeconds, std::function<void()> call) {
    auto& rt = GetRuntime();
    return rt.GetScheduler().AddCall(HandleTo(this), rt.GetTime().Now() + delaySeconds, -1, std::move(call));
}

CallId Component::InvokeRepeating(double delaySeconds, double intervalSeconds, std::function<void()> call) {
    auto& rt = GetRuntime();
    return rt.GetScheduler().AddCall(HandleTo(this), rt.GetTime().Now() + delaySeconds, intervalSeconds,
                                     std::move(call));
}

void Component::CancelInvoke(CallId id) {
    GetRuntime().GetScheduler().CancelCall(id);
}
void Component::CancelInvoke() {
    GetRuntime().GetScheduler().CancelCalls(this);
}

TaskId Component::StartCoroutine(Task task) {
    // Asks about the object, not enabled_, so a disabled component on an active object can still
    // start a coroutine. A refused start returns 0.
    if (IsDestroyed() || !object_->ActiveInHierarchy()) {
        Log::Warning("Coroutine not started: object '" + object_->Name() + "' is inactive");
        return 0;
    }
    auto& rt = GetRuntime();
    return rt.GetScheduler().StartTask(HandleTo(this), std::move(task), rt.GetTime().Now(),
                                       rt.GetTime().FrameCount());
}

void Component::StopCoroutine(TaskId id) {
    GetRuntime().GetScheduler().StopTask(id);
}

} // namespace engine

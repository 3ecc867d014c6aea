// The base of every behaviour attached to an object. Its lifecycle steps are virtual and run by
// the runtime: Awake (creation), OnEnable (activation), Start (first run), Update (per frame),
// OnDisable (deactivation) and OnDestroy (destruction).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Handle.h"

namespace engine {

class Object;
class Runtime;
class Transform;
class Task;

using CallId = std::uint64_t;
using TaskId = std::uint64_t;

// The engine's own components that a frame's drawing looks for. Every frame it asks each
// component of the scene what it is, and a cast for each would cost more than the drawing of a
// frame where little changed.
enum class EnginePart : std::uint8_t { Other, Camera, SpriteRenderer, Canvas, RectTransform, Image, Text };

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    template <class T> T* GetComponent() const;
    virtual EnginePart Part() const { return EnginePart::Other; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return !token_->alive; }
    const std::shared_ptr<const LifeToken>& LifeTokenOf() const { return tokenView_; }

    // Delayed and repeating calls owned by this component: dropped when it is destroyed.
    CallId Invoke(double delaySeconds, std::function<void()> call);
    CallId InvokeRepeating(double delaySeconds, double intervalSeconds, std::function<void()> call);
    void CancelInvoke(CallId id);
    void CancelInvoke(); // every call of this component

    // Stepwise tasks owned by this component: they run until their first wait at once, and stop
    // when the object is deactivated or destroyed.
    TaskId StartCoroutine(Task task);
    void StopCoroutine(TaskId id);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Runtime;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false; // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool removed_ = false; // destroyed on its own, while its object lives on
    bool steps_ = true;    // has a per-frame step of its own (see StepsEachFrame)
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::shared_ptr<const LifeToken> tokenView_ = token_;
};

// Whether a component class has a per-frame step of its own: the address of its Update names
// Component's when no class down to it overrides that. Read through a class derived from it,
// which may name its protected members; a final class is taken to step.
template <class T, bool = std::is_final_v<T>> struct StepsEachFrame : std::true_type {};
template <class T> struct StepsEachFrame<T, false> {
    struct Probe : T {
        static constexpr bool kSteps = !std::is_same_v<decltype(&Probe::Update), void (Component::*)()>;
    };
    static constexpr bool value = Probe::kSteps;
};

} // namespace engine

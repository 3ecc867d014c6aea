// Value animation: changes one property of one target towards a value over time, after an
// optional delay, along an easing curve, and may run a completion. Animations are keyed by their
// target and die with it; a target that is merely inactive keeps animating. The typed helpers
// that start them are in Tweens.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;

using TweenId = std::uint64_t;

// Who an animation belongs to. `key` groups animations for Stop and IsAnimating; `life` is the
// token of what the property lives in: once it reads dead, the animation is dropped silently.
struct AnimTarget {
    const void* key = nullptr;
    std::shared_ptr<const LifeToken> life;
};

// Up to four float channels, so a float, Vec2, Vec3 or Color travels as one type.
struct AnimValue {
    float c[4] = {0, 0, 0, 0};
};

// How to read and write the property. Both may touch only what `AnimTarget::life` keeps alive:
// they are never called once it reads dead.
struct AnimProperty {
    std::function<AnimValue()> get;
    std::function<void(const AnimValue&)> set;
};

struct AnimSpec {
    AnimTarget target;
    AnimProperty property;
    AnimValue end;         // with `relative`, the change to add instead
    float duration = 0;    // seconds; 0 completes at the next update
    bool relative = false; // adds its change to whatever the value is at each moment
};

// A handle to one animation, safe to keep: once the animation has finished, been stopped or
// been dropped, the setters do nothing and IsActive() is false. Valid while its runtime lives.
class Tween {
public:
    Tween() = default;

    // Seconds before it starts (and reads its start value); changes nothing once it has started.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Runs once, after the update in which the value reached its end; never when stopped or
    // when the target is gone.
    Tween& OnComplete(std::function<void()> done);

    // Waiting on its delay or running.
    bool IsActive() const;
    // Stops this one animation without its completion.
    void Stop();
    TweenId Id() const { return id_; }

private:
    friend class Animator;
    Tween(Animator* animator, TweenId id) : animator_(animator), id_(id) {}

    Animator* animator_ = nullptr;
    TweenId id_ = 0;
};

class Animator {
public:
    Animator() = default;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Starts an animation. Its clock starts at the last update, so the update of the frame it
    // was started in already moves it by that frame's delta; a zero-length one completes then.
    // Started from within an update (a completion), it first moves at the next one.
    Tween Add(AnimSpec request);

    // Advances every animation: all values first, then the completions of the ones that ended,
    // in the order they were started. A completion may start or stop animations.
    void Update(float deltaTime);
    // Time the backend slept through: it counts towards delays as frame time does.
    void AddIdle(double seconds);

    // Cancels every animation of the target without running completions, including those
    // whose value ended in the current update but whose completion has not run yet.
    void Stop(const void* key);
    bool IsAnimating(const void* key) const;

    // Whether any animation exists, running or waiting on its delay.
    bool IsAnimating() const;
    // Animations running or waiting on their delay.
    std::size_t Count() const;
    // 0 when an animation is running or due; the seconds until the earliest delayed one starts
    // when all are waiting; empty when there are none. The idle loop sleeps by this.
    std::optional<double> SecondsUntilNextStart() const;

private:
    friend class Tween;
    enum class State { Active, Ended, Dead };
    struct Entry {
        TweenId id;
        AnimTarget target;
        AnimProperty property;
        AnimValue from; // read when it starts
        AnimValue end;
        double createdAt;
        double startAt;
        float duration;
        bool relative;
        EaseFn ease;
        std::function<void()> done;
        bool started = false;
        float applied = 0; // eased progress already added, for relative ones
        State state = State::Active;

        bool TargetAlive() const { return target.life && target.life->alive; }
        bool Live() const { return state == State::Active && TargetAlive(); }
    };
    Entry* FindEntry(TweenId id);
    const Entry* FindEntry(TweenId id) const;
    void Advance(Entry& e);
    void Sweep();

    std::vector<Entry> entries_; // in start order (ids ascending)
    std::vector<Entry> added_;   // started during an update; joins entries_ after it
    double now_ = 0;
    TweenId nextId_ = 1;
    bool updating_ = false;
};

} // namespace engine

/*
 * Runs property animations against one clock, now_, which Update and AddIdle move forward. Add
 * turns a request into an entry and hands back a Tween, which holds only the animator pointer and
 * an id and looks its entry up when used. Update first moves the values of active entries, then
 * runs the completions of those that ended, then sweeps. While it runs, updating_ sends new
 * entries to added_ and turns stops into mere marks. Both lists stay sorted by id, which the
 * lookup needs.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/services/Log.h"

namespace engine {
namespace {

// Frame deltas are floats summed in a double: a microsecond of slack keeps an animation from
// ending one frame late on rounding alone.
constexpr double kSlack = 1e-6;

// Negative, NaN and infinite times all become 0, so they can't put a start or an end out of reach.
float NonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

AnimValue Mix(const AnimValue& a, const AnimValue& b, float t) {
    AnimValue out;
    for (int i = 0; i < 4; ++i)
        out.c[i] = a.c[i] + (b.c[i] - a.c[i]) * t;
    return out;
}

AnimValue AddScaled(const AnimValue& base, const AnimValue& delta, float s) {
    AnimValue out;
    for (int i = 0; i < 4; ++i)
        out.c[i] = base.c[i] + delta.c[i] * s;
    return out;
}

// Binary search, so the list must have ascending ids. The pointer is good only until the list next
// grows or shrinks.
template <class Entries> auto* FindIn(Entries& list, TweenId id) {
    auto it =
        std::lower_bound(list.begin(), list.end(), id, [](const auto& e, TweenId v) { return e.id < v; });
    return it != list.end() && it->id == id ? &*it : nullptr;
}

} // namespace

// --- Tween ---

Tween& Tween::SetDelay(float seconds) {
    if (!animator_) return *this;
    // The delay counts from creation and replaces an earlier one: created at 2.0, SetDelay(1) then
    // SetDelay(3) starts at 5.0, not 6.0.
    if (auto* e = animator_->FindEntry(id_); e && e->state == Animator::State::Active) {
        if (e->started)
            Log::Warning("Animation delay set after it started; ignored");
        else
            e->startAt = e->createdAt + NonNegative(seconds);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (!animator_) return *this;
    if (auto* e = animator_->FindEntry(id_); e && e->state == Animator::State::Active)
        e->ease = EaseFunction(ease);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
    if (!animator_) return *this;
    if (auto* e = animator_->FindEntry(id_); e && e->state == Animator::State::Active)
        e->done = std::move(done);
    return *this;
}

bool Tween::IsActive() const {
    if (!animator_) return false;
    const auto* e = animator_->FindEntry(id_);
    return e && e->Live();
}

void Tween::Stop() {
    if (!animator_) return;
    // Dead also covers an entry that has ended but whose completion is still to run, so that
    // completion is skipped.
    if (auto* e = animator_->FindEntry(id_)) e->state = Animator::State::Dead;
    // During an update only the mark is set; erasing here would pull entries from under its loops.
    if (!animator_->updating_) animator_->Sweep();
}

// --- Animator ---

Tween Animator::Add(AnimSpec request) {
    if (!request.property.get || !request.property.set) {
        Log::Error("Animation without a property to read and write; not started");
        // An empty Tween has no animator, so chained setters on it do nothing.
        return {};
    }
    Entry e{.id = nextId_++,
            .target = std::move(request.target),
            .property = std::move(request.property),
            .from = {},
            .end = request.end,
            .createdAt = now_,
            .startAt = now_,
            .duration = NonNegative(request.duration),
            .relative = request.relative,
            .ease = EaseFunction(kDefaultEase),
            .done = {}};
    (updating_ ? added_ : entries_).push_back(std::move(e));
    return Tween(this, nextId_ - 1);
}

Animator::Entry* Animator::FindEntry(TweenId id) {
    if (Entry* e = FindIn(entries_, id)) return e;
    return FindIn(added_, id);
}

const Animator::Entry* Animator::FindEntry(TweenId id) const {
    if (const Entry* e = FindIn(entries_, id)) return e;
    return FindIn(added_, id);
}

void Animator::Advance(Entry& e) {
    if (!e.TargetAlive()) {
        e.state = State::Dead; // its target is gone: dropped without its completion
        return;
    }
    if (!e.started) {
        if (now_ + kSlack < e.startAt) return;
        e.started = true;
        e.from = e.property.get();
    }
    // The slack lets an animation start up to a microsecond early, so elapsed may be slightly
    // negative; the curves give 0 there.
    const double elapsed = now_ - e.startAt;
    const bool ended = e.duration <= 0 || elapsed + kSlack >= e.duration;
    // A zero duration counts as ended, so the division never sees it.
    const float eased = ended ? 1.0f : e.ease(static_cast<float>(elapsed / e.duration));
    // Only the progress since the last update is added: with end 90, going from 0.25 to 0.75 adds
    // 90 * 0.5 = 45.
    if (e.relative) {
        // Added to the value as it is now, so other changes to it (code, other animations) stay.
        e.property.set(AddScaled(e.property.get(), e.end, eased - e.applied));
        e.applied = eased;
    } else {
        e.property.set(ended ? e.end : Mix(e.from, e.end, eased)); // the end value exactly
    }
    if (ended) e.state = State::Ended;
}

void Animator::Update(float deltaTime) {
    if (updating_) {
        Log::Error("Animator::Update called from inside an animation update; ignored");
        return;
    }
    // A zero or bad delta leaves the clock alone, but the passes below still run, so a zero-length
    // animation completes anyway.
    if (std::isfinite(deltaTime) && deltaTime > 0) now_ += deltaTime;
    updating_ = true;
    // Nothing is added to or erased from entries_ until the sweep, so references stay valid:
    // new animations wait in added_, stopped ones are only marked.
    for (Entry& e : entries_)
        if (e.state == State::Active) Advance(e);
    for (Entry& e : entries_) {
        if (e.state != State::Ended) continue;
        e.state = State::Dead;
        if (!e.TargetAlive()) continue; // an earlier completion destroyed it
        auto done = std::move(e.done);
        if (done) done();
    }
    updating_ = false;
    Sweep();
}

void Animator::AddIdle(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) now_ += seconds;
}

void Animator::Sweep() {
    // Entries added during an update have higher ids than those already here, so appending keeps
    // the order. One stopped while still in added_ moves over as Dead and goes at the next sweep.
    std::erase_if(entries_, [](const Entry& e) { return e.state == State::Dead; });
    for (Entry& e : added_)
        entries_.push_back(std::move(e));
    added_.clear();
}

void Animator::Stop(const void* key) {
    if (!key) return;
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.target.key == key) e.state = State::Dead;
    if (!updating_) Sweep();
}

bool Animator::IsAnimating(const void* key) const {
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (e.target.key == key && e.Live()) return true;
    return false;
}

bool Animator::IsAnimating() const {
    return Count() > 0;
}

std::size_t Animator::Count() const {
    auto live = [](const Entry& e) { return e.Live(); };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

std::optional<double> Animator::SecondsUntilNextStart() const {
    std::optional<double> soonest;
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list) {
            if (!e.Live()) continue;
            // With now_ at 3, an entry starting at 5 waits 2; an overdue one gives 0 rather than a
            // negative time.
            const double wait = e.started ? 0.0 : std::max(0.0, e.startAt - now_);
            if (!soonest || wait < *soonest) soonest = wait;
        }
    return soonest;
}

} // namespace engine

/*
 * Owns the objects, runs their lifecycle steps, swaps scenes and orders the work of a frame.
 * Destroying an object has two stages: its life tokens flip at once, so handles read as absent,
 * while OnDisable, OnDestroy and the release of memory wait for SweepDestroyed. While a build is
 * open, refreshes collect in pendingRefresh_ and EndBuild runs them together, so Awake and
 * OnEnable see a finished tree. Start waits in startQueue_ for RunStarts, and only started
 * components get Update.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/NullServices.h"
#include "engine/render/IRenderer.h"
#include "engine/services/Log.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;

void CollectSubtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.Children())
        CollectSubtree(*child, out);
}
} // namespace

Runtime::Runtime(const ServiceParts& parts)
    : nulls_(std::make_unique<NullServices>()), services_(parts, *nulls_), previousCurrent_(g_current) {
    // The newest runtime becomes the current one and its destructor puts the earlier one back, so
    // nested runtimes should end in reverse order of creation.
    g_current = this;
}

Runtime::~Runtime() {
    dying_ = true;
    // Cleared here, before the members go, so that OnDisable and OnDestroy still find the
    // scheduler and the services.
    Clear();
    if (g_current == this) g_current = previousCurrent_;
}

Runtime* Runtime::Current() {
    return g_current;
}

std::uint64_t Runtime::NextStructure() {
    // One counter for all runtimes, so two of them never share a number; the first is 1, which
    // leaves 0 free. Relaxed order is enough because only uniqueness matters.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// --- objects ---

Object* Runtime::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* o = objects_.back().get();
    Restructured();
    // A destroyed parent counts as none, and the new object becomes a root.
    if (parent && !parent->IsDestroyed()) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    return o;
}

void Runtime::MarkDestroyed(Object& object) {
    Restructured();
    object.token_->alive = false;
    for (auto& c : object.components_)
        c->token_->alive = false;
    for (Object* child : object.children_)
        MarkDestroyed(*child);
}

void Runtime::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    MarkDestroyed(*object);
    // Only the top object is queued; RunDestroySteps reaches the children through it.
    destroyQueue_.push_back(object);
    scheduler_.StopInactiveTasks();
}

void Runtime::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    Restructured();
    component->token_->alive = false;
    component->removed_ = true;
    componentsRemoved_ = true;
    scheduler_.CancelCalls(component);
    scheduler_.StopTasks(component);
    // Its steps run with the object's sweep; a lone component is swept on its own.
    if (component->on_) {
        // Cleared before the call, so that a DestroyImmediate of the object from within OnDisable
        // does not run OnDisable a second time.
        component->on_ = false;
        component->OnDisable();
    }
    if (component->awoken_) component->OnDestroy();
    component->awoken_ = false;
}

void Runtime::DestroyImmediate(Object* object) {
    // Tests stepsDone_ rather than the life token, so an object that Destroy has already queued
    // can still run its steps now. Its memory is released in the sweep either way.
    if (!object || object->stepsDone_) return;
    if (!object->IsDestroyed()) {
        MarkDestroyed(*object);
        destroyQueue_.push_back(object);
    }
    RunDestroySteps(*object);
    Detach(*object);
    scheduler_.StopInactiveTasks();
}

void Runtime::RunDestroySteps(Object& object) {
    if (object.stepsDone_) return;
    object.stepsDone_ = true;
    // Walks by index because a step may add a component and move the vector's storage, which would
    // break an iterator. The parent's components finish before the children's begin.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.on_) {
            c.on_ = false;
            c.OnDisable();
        }
        // A removed component had its OnDestroy in Destroy(Component*).
        if (c.awoken_ && !c.removed_) c.OnDestroy();
        scheduler_.CancelCalls(&c);
        scheduler_.StopTasks(&c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        RunDestroySteps(*object.children_[i]);
}

void Runtime::Detach(Object& object) {
    Restructured();
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    std::erase(list, &object);
    object.parent_ = nullptr;
}

void Runtime::SweepDestroyed() {
    // Most frames destroy nothing: they pay for no pass over every object.
    bool released = false;
    // Steps may destroy further objects, which land in the emptied queue, so this repeats until
    // none are left. Memory goes only after the last batch, so pointers to objects destroyed in
    // the same sweep hold while the steps run.
    while (!destroyQueue_.empty()) {
        released = true;
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        for (Object* o : batch) {
            RunDestroySteps(*o);
            if (o->parent_ && o->parent_->IsDestroyed()) continue; // goes with its parent
            Detach(*o);
            std::vector<Object*> subtree;
            CollectSubtree(*o, subtree);
            for (Object* s : subtree)
                s->released_ = true;
        }
    }
    // Components destroyed on their own leave their objects here.
    if (componentsRemoved_) {
        for (auto& o : objects_)
            if (!o->released_) std::erase_if(o->components_, [](const auto& c) { return c->removed_; });
        componentsRemoved_ = false;
    }
    if (released) std::erase_if(objects_, [](const auto& o) { return o->released_; });
}

void Runtime::Clear() {
    // Takes kept-alive roots too, unlike LoadPendingScene.
    for (Object* root : std::vector<Object*>(roots_))
        Destroy(root);
    SweepDestroyed();
}

void Runtime::KeepAlive(Object* object) {
    // The flag is set and read on the root alone, so keeping a child keeps its whole tree. If that
    // root later moves under another object, the new root's flag decides.
    if (object) object->Root()->keptAlive_ = true;
}

bool Runtime::IsKeptAlive(const Object* object) const {
    if (!object) return false;
    while (object->parent_)
        object = object->parent_;
    return object->keptAlive_;
}

std::size_t Runtime::LiveObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->IsDestroyed(); }));
}

void Runtime::ForEachActiveUntil(const std::function<bool(Object&)>& visit) const {
    // Depth first, skipping destroyed and inactive subtrees.
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->IsDestroyed() || !o->activeSelf_) continue;
        if (visit(*o)) return;
        // Pushed in reverse so that the first child is popped first: for children A and B the
        // stack gets B, then A, and all of A's subtree is visited before B. The list is read after
        // the visit, so children added by it are walked as well.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(*it);
    }
}

void Runtime::ForEachActive(const std::function<void(Object&)>& visit) const {
    ForEachActiveUntil([&](Object& o) {
        visit(o);
        return false;
    });
}

Object* Runtime::Find(std::string_view name) const {
    Object* found = nullptr;
    // The comma stores the match and yields true, which ends the walk at the first one.
    ForEachActiveUntil([&](Object& o) { return o.Name() == name ? (found = &o, true) : false; });
    return found;
}

// --- lifecycle ---

void Runtime::RefreshActivity(Object& root) {
    if (buildDepth_ > 0) {
        pendingRefresh_.push_back(HandleTo(&root));
        return;
    }
    RefreshSubtree(root, 0);
}

// Collects handles before running any step, since Awake or OnEnable may add or destroy components.
// One destroyed on the way reads as null and is skipped. A build of 0 means no batch is ending,
// and refreshedIn_ is left alone.
void Runtime::RefreshSubtree(Object& root, std::uint64_t build) {
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Handle<Component>> components;
    for (Object* o : subtree) {
        if (build != 0) o->refreshedIn_ = build;
        for (auto& c : o->components_)
            components.push_back(HandleTo(c.get()));
    }
    for (auto& h : components)
        if (Component* c = h.Get()) RefreshComponent(*c);
}

void Runtime::RefreshComponent(Component& c) {
    if (c.IsDestroyed()) return;
    if (buildDepth_ > 0) {
        // Queues the whole object rather than the component, as EndBuild refreshes by subtree.
        pendingRefresh_.push_back(HandleTo(c.object_));
        return;
    }
    Object& o = *c.object_;
    // Awake needs only an active object, so a disabled component gets it too, and just once.
    if (!c.awoken_ && o.ActiveInHierarchy()) {
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may have disabled or destroyed the component or switched its
    // object off.
    const bool shouldBeOn = !c.IsDestroyed() && c.enabled_ && o.ActiveInHierarchy();
    if (shouldBeOn && !c.on_) {
        Restructured();
        c.on_ = true;
        c.OnEnable();
        // A component switched off and on again before its Start keeps its one place in the queue.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(HandleTo(&c));
        }
    } else if (!shouldBeOn && c.on_) {
        Restructured();
        c.on_ = false;
        c.OnDisable();
    }
}

void Runtime::EndBuild() {
    // Only the outermost build refreshes; inner ones leave their objects pending for it.
    if (--buildDepth_ > 0) return;
    std::vector<Handle<Object>> pending;
    pending.swap(pendingRefresh_);
    // Every object made or changed in the batch is pending, and each is refreshed with its whole
    // subtree, so a big screen's container would be walked once for each of its components and
    // each of theirs. An object already refreshed at this end is skipped: the batch is over, so
    // any change to it since was refreshed at once.
    const std::uint64_t build = ++builds_;
    for (auto& h : pending)
        if (Object* o = h.Get(); o && o->refreshedIn_ != build) RefreshSubtree(*o, build);
}

Object* Runtime::Instantiate(const Template& tpl, Object* parent) {
    if (!tpl.build) {
        Log::Error("Template '" + tpl.name + "' has no builder");
        return nullptr;
    }
    // Holds back Awake and OnEnable until the builder has returned, so they find the whole tree in
    // place.
    BuildBatch batch(*this);
    return tpl.build(*this, parent);
}

// --- scenes ---

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}
bool Runtime::HasScene(const std::string& name) const {
    return scenes_.count(name) > 0;
}

void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    // Only notes the name, so the caller's objects live on until LoadPendingScene late in the
    // frame. A second request before then replaces the first.
    pendingScene_ = name;
}

void Runtime::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    LoadPendingScene();
}

void Runtime::LoadPendingScene() {
    if (!pendingScene_) return;
    const std::string name = std::move(*pendingScene_);
    // Emptied before anything is destroyed or built, so a LoadScene made by an OnDestroy or by the
    // builder is kept for a later load.
    pendingScene_.reset();
    for (Object* root : std::vector<Object*>(roots_))
        if (!root->keptAlive_) Destroy(root);
    SweepDestroyed();
    activeScene_ = name;
    BuildBatch batch(*this);
    scenes_[name](*this);
}

// --- frame ---

void Runtime::RunStarts() {
    std::vector<Handle<Component>> queue;
    // Components switched on by a Start join the fresh queue and wait for the next RunStarts.
    queue.swap(startQueue_);
    for (auto& h : queue) {
        Component* c = h.Get();
        if (!c || c->started_) continue;
        if (!c->on_) {
            c->startQueued_ = false; // disabled before its first run: queued again when it is on
            continue;
        }
        // A started component now qualifies for Update, so RunUpdates must gather its list again,
        // and the component steps in this same frame.
        Restructured();
        c->started_ = true;
        c->startQueued_ = false;
        c->Start();
    }
}

void Runtime::RunUpdates() {
    // Gathered again only after a change that could add, drop or reorder a step: most frames
    // change none. A destroyed component leaves the list before its memory is released at the end
    // of a frame, so the raw pointers stay valid; each one is checked again before its step, as
    // steps may switch off others.
    if (stepsFor_ != structure_) {
        steps_.clear();
        ForEachActive([&](Object& o) {
            for (auto& c : o.components_)
                if (c->on_ && c->started_ && c->steps_) steps_.push_back(c.get());
        });
        stepsFor_ = structure_;
    }
    // The list itself is left alone until the next frame, whatever the steps change.
    for (Component* c : steps_)
        if (!c->IsDestroyed() && c->on_ && c->started_) c->Update();
}

// The order matters: the clock moves first so that everything after it reads the same time, and
// Start comes before Update. The sweep precedes the drawing, so objects destroyed during the frame
// are not drawn. A new scene is built in time to be drawn, but its Start steps wait for the next
// frame.
void Runtime::Frame(double realDeltaSeconds) {
    time_.BeginFrame(realDeltaSeconds);
    mainThread_.Drain();
    input_.BeginFrame();
    eventSystem_.Process(*this);
    RunStarts();
    RunUpdates();
    scheduler_.RunDueCalls(time_.Now());
    scheduler_.RunDueTasks(time_.Now(), time_.FrameCount());
    animator_.Update(time_.DeltaTime());
    SweepDestroyed();
    LoadPendingScene();
    services_.Renderer().Render(*this);
}

// Gives 0 when work is already waiting, and no value when nothing is due at all.
std::optional<double> Runtime::SecondsUntilNextWork() const {
    if (input_.HasPending() || !mainThread_.Empty() || !startQueue_.empty() || pendingScene_ ||
        !destroyQueue_.empty() || FrameRequested())
        return 0.0;
    std::optional<double> wait = animator_.SecondsUntilNextStart();
    if (auto due = scheduler_.NextDue(time_.Now())) {
        // An overdue call counts as 0, never negative. With an animation starting in 0.5 s, the
        // clock at 10.0 and a call due at 10.2, the wait is 0.2 s.
        const double seconds = std::max(0.0, *due - time_.Now());
        wait = wait ? std::min(*wait, seconds) : seconds;
    }
    return wait;
}

} // namespace engine

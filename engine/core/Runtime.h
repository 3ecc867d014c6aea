// The host: owns every object, runs the lifecycle and the frame, loads scenes, and holds the
// clock, input, scheduler, animations and the device services.
//
// One frame, in this order (Frame() is the only place that runs it):
//   read input (and work posted to the main thread, UI presses and clicks)
//   -> first-run steps of new components -> per-frame steps (hierarchy order)
//   -> delayed calls that are due -> stepwise tasks that are due -> animation update
//   -> destruction of objects marked destroyed -> pending scene load -> render
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Runtime {
public:
    // Parts left null get the runtime's own null forms.
    explicit Runtime(const ServiceParts& parts = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the game's static accessors search; the most recently created live one.
    static Runtime* Current();

    // --- objects ---
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Marks the object and its subtree destroyed at once; steps run and memory is released at the
    // end of the frame.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Runs the deactivation and destruction steps now and takes the object out of the hierarchy
    // now; memory still goes at the end of the frame, so a caller up the stack stays safe.
    void DestroyImmediate(Object* object);
    // Keeps the object's root across scene loads.
    void KeepAlive(Object* object);
    bool IsKeptAlive(const Object* object) const;

    const std::vector<Object*>& Roots() const { return roots_; }
    // Every live, active object, depth first in hierarchy order.
    void ForEachActive(const std::function<void(Object&)>& visit) const;
    Object* Find(std::string_view name) const; // an active object by name
    template <class T> T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActiveUntil([&](Object& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        ForEachActive([&](Object& o) {
            for (T* t : o.GetComponents<T>())
                found.push_back(t);
        });
        return found;
    }
    std::size_t LiveObjectCount() const;
    // Changes whenever what the finds above can answer may have changed (an object made, moved,
    // switched or destroyed, a component added or removed); unique across runtimes, so a search
    // that found nothing can be trusted until it changes.
    std::uint64_t Structure() const { return structure_; }
    // Destroys every object, kept alive or not, running their steps now.
    void Clear();

    // --- templates ---
    Object* Instantiate(const Template& tpl, Object* parent = nullptr);

    // --- scenes ---
    using SceneBuilder = std::function<void(Runtime&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads at the end of the current frame: everything not kept alive is destroyed, then the
    // scene's builder runs.
    void LoadScene(const std::string& name);
    // Loads now; for start-up, outside a frame.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    // --- frame ---
    void Frame(double realDeltaSeconds);
    // Time that passed while the backend slept; it counts towards timers and animation delays.
    void AddIdleTime(double seconds) {
        time_.AddIdle(seconds);
        animator_.AddIdle(seconds);
    }
    // Seconds until something wants a frame: 0 while animating, input is queued, a first run
    // is pending or a frame was asked for; the wait for the next delayed call, task or delayed animation;
    // empty when nothing is scheduled at all.
    std::optional<double> SecondsUntilNextWork() const;
    // Asks for the frame after this one (outside a frame: the next one). What moves by the
    // frames' own deltas rather than through the animator or the scheduler (a glide, a scroll to
    // a target) asks in every frame it still moves, so a backend that sleeps while idle keeps
    // giving it frames until it stops, and sleeps again once nothing asks.
    void RequestFrame() { frameWanted_ = time_.FrameCount() + 1; }
    bool FrameRequested() const { return frameWanted_ > time_.FrameCount(); }

    // Holds lifecycle steps back while a batch of objects is built; they run, in hierarchy
    // order, when the outermost batch ends.
    class BuildBatch {
    public:
        explicit BuildBatch(Runtime& rt) : rt_(rt) { ++rt_.buildDepth_; }
        ~BuildBatch() { rt_.EndBuild(); }
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        Runtime& rt_;
    };

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Animator& GetAnimator() { return animator_; }
    EventSystem& GetEventSystem() { return eventSystem_; }
    RandomSource& GetRandom() { return random_; }
    MainThreadQueue& GetMainThreadQueue() { return mainThread_; }
    // Time each frame gives work that may be spread over frames; the backend that runs the loop sets it.
    FrameBudget& GetFrameBudget() { return frameBudget_; }
    const Services& GetServices() const { return services_; }
    Services& GetServices() { return services_; }

    Vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }

    // Called by objects and components when their activity may have changed.
    void RefreshActivity(Object& root);
    void RefreshComponent(Component& component);

private:
    friend class Object;
    void ForEachActiveUntil(const std::function<bool(Object&)>& visit) const;
    // Something that decides which components are stepped, or in what order, changed: an object
    // made, moved, ordered, switched or destroyed, a component added, switched, started or
    // destroyed. The list of steps is gathered again before the next frame's steps.
    void Restructured() { structure_ = NextStructure(); }
    static std::uint64_t NextStructure();
    void EndBuild();
    // Runs the steps the subtree's activity calls for; `build` (non-zero) marks each object as
    // refreshed at that end of a build.
    void RefreshSubtree(Object& root, std::uint64_t build);
    void MarkDestroyed(Object& object);
    void RunDestroySteps(Object& object);
    void Detach(Object& object);
    void RunStarts();
    void RunUpdates();
    void SweepDestroyed();
    void LoadPendingScene();
    void Release(Object* object);

    std::unique_ptr<NullServices> nulls_; // before services_, which points into it
    Services services_;
    Time time_;
    Input input_;
    Scheduler scheduler_;
    Animator animator_;
    EventSystem eventSystem_;
    RandomSource random_;
    MainThreadQueue mainThread_;
    FrameBudget frameBudget_;
    Vec2 screen_{1080, 1920};

    std::vector<std::unique_ptr<Object>> objects_; // every object not yet released
    std::vector<Object*> roots_;                   // hierarchy order
    std::vector<Object*> destroyQueue_;            // marked, steps not yet run
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Object>> pendingRefresh_;
    int buildDepth_ = 0;
    std::uint64_t builds_ = 0; // ends of outermost builds so far
    bool dying_ = false;
    // The components stepped each frame, in hierarchy order, as gathered for `stepsFor_`.
    std::uint64_t structure_ = NextStructure();
    std::uint64_t stepsFor_ = 0;
    std::vector<Component*> steps_;
    bool componentsRemoved_ = false; // a component destroyed on its own waits for the sweep

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::uint64_t frameWanted_ = 0; // the frame a request asked for
    Runtime* previousCurrent_ = nullptr;
};

} // namespace engine

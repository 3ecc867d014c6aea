// One frame of logic and animation, no renderer: 500 objects, half of them with a small
// per-frame step, and 200 animations over mixed targets that restart on completion so 200 keep
// running. Target: a median under 0.5 ms.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

constexpr int kRoots = 20;
constexpr int kChildrenPerRoot = 24; // 20 + 20 * 24 = 500 objects
constexpr int kAnimations = 200;

// A little work each frame, like a game component that polls and nudges something.
class Bob : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += 0.05f;
        GetTransform().localPosition.z = 0.01f * std::sin(phase);
    }
};

// One animation slot that starts its next animation when the current one completes.
struct Driver {
    Object* object;
    int kind;
    int round = 0;
};

void Restart(Driver& d) {
    const float duration = 0.2f + 0.1f * static_cast<float>((d.round + d.kind) % 9);
    const bool back = d.round++ % 2 == 1;
    const Ease ease = static_cast<Ease>((d.round * 7 + d.kind) % kEaseCount);
    Transform& t = d.object->transform;
    Tween tween;
    switch (d.kind % 7) {
    case 0:
        tween = MoveLocalTo(t, back ? Vec3{0, 0, 0} : Vec3{1, 2, 0}, duration);
        break;
    case 1:
        tween = ScaleTo(t, back ? Vec3{1, 1, 1} : Vec3{0.5f, 0.5f, 1}, duration);
        break;
    case 2:
        tween = RotateBy(t, {0, 0, -90}, duration);
        break;
    case 3:
        tween =
            ColorTo(*d.object->GetComponent<SpriteRenderer>(), Color(back ? 1.f : 0.f, 0.5f, 0.2f), duration);
        break;
    case 4:
        tween = FadeTo(*d.object->GetComponent<Image>(), back ? 1.f : 0.f, duration);
        break;
    case 5:
        tween =
            AnchorTo(*d.object->GetComponent<RectTransform>(), back ? Vec2{0, 0} : Vec2{40, 80}, duration);
        break;
    default:
        tween = FillTo(*d.object->GetComponent<Image>(), back ? 1.f : 0.f, duration);
        break;
    }
    tween.SetEase(ease).OnComplete([&d] { Restart(d); });
}

void BM_Frame(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime rt;
    std::vector<Object*> objects;
    {
        Runtime::BuildBatch batch(rt);
        Object* cam = rt.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        objects.push_back(cam);
        for (int r = 0; objects.size() < kRoots * (kChildrenPerRoot + 1); ++r) {
            Object* root = rt.CreateObject("root" + std::to_string(r));
            objects.push_back(root);
            for (int c = 0; c < kChildrenPerRoot && objects.size() < kRoots * (kChildrenPerRoot + 1); ++c)
                objects.push_back(rt.CreateObject("child" + std::to_string(c), root));
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            Object* o = objects[i];
            if (i % 2 == 0) o->AddComponent<Bob>();
            o->AddComponent<SpriteRenderer>();
            o->AddComponent<RectTransform>();
            o->AddComponent<Image>();
        }
    }
    std::vector<Driver> drivers;
    drivers.reserve(kAnimations); // completions hold references into it
    for (int i = 0; i < kAnimations; ++i)
        drivers.push_back({objects[static_cast<std::size_t>(i * 2 + 1)], i});
    for (Driver& d : drivers)
        Restart(d);
    for (int i = 0; i < 60; ++i)
        rt.Frame(1.0 / 60); // first runs and the first completions

    for (auto _ : state)
        rt.Frame(1.0 / 60);

    if (rt.GetAnimator().Count() != kAnimations) state.SkipWithError("animations stopped restarting");
    state.counters["objects"] = static_cast<double>(rt.LiveObjectCount());
    state.counters["animations"] = static_cast<double>(rt.GetAnimator().Count());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

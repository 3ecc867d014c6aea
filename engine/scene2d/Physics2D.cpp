#include "engine/scene2d/Physics2D.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/scene2d/BoxCollider2D.h"

namespace engine {

namespace {

// The colliders of active objects in hierarchy order, gathered again only when the scene changes
// shape: a tap used to walk every object and cast every component to find them.
struct Gathered {
    std::uint64_t at = 0;
    std::vector<std::pair<const Object*, std::vector<BoxCollider2D*>>> colliders;
};

const Gathered& CollidersOf(const Runtime& runtime) {
    thread_local Gathered gathered;
    if (gathered.at == runtime.Structure()) return gathered;
    gathered.colliders.clear();
    runtime.ForEachActive([&](Object& o) {
        std::vector<BoxCollider2D*> found = o.GetComponents<BoxCollider2D>();
        if (!found.empty()) gathered.colliders.emplace_back(&o, std::move(found));
    });
    gathered.at = runtime.Structure();
    return gathered;
}

} // namespace

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(const Runtime& runtime, Vec2 world) {
    std::vector<BoxCollider2D*> hits;
    for (const auto& [object, colliders] : CollidersOf(runtime).colliders) {
        const Affine toWorld = object->transform.LocalToWorld();
        if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) continue; // flattened: no area
        const Vec2 local = toWorld.Inverse().Apply(world);
        for (BoxCollider2D* c : colliders) {
            if (!c->Enabled()) continue;
            const Vec2 d = local - c->offset;
            if (std::abs(d.x) <= std::abs(c->size.x) / 2 && std::abs(d.y) <= std::abs(c->size.y) / 2)
                hits.push_back(c);
        }
    }
    return hits;
}

} // namespace engine

#include "engine/scene2d/Physics2D.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/scene2d/BoxCollider2D.h"

namespace engine {

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(const Runtime& runtime, Vec2 world) {
    std::vector<BoxCollider2D*> hits;
    runtime.ForEachActive([&](Object& o) {
        const auto colliders = o.GetComponents<BoxCollider2D>();
        if (colliders.empty()) return;
        const Affine toWorld = o.transform.LocalToWorld();
        if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return; // flattened: no area
        const Vec2 local = toWorld.Inverse().Apply(world);
        for (BoxCollider2D* c : colliders) {
            if (!c->Enabled()) continue;
            const Vec2 d = local - c->offset;
            if (std::abs(d.x) <= std::abs(c->size.x) / 2 && std::abs(d.y) <= std::abs(c->size.y) / 2)
                hits.push_back(c);
        }
    });
    return hits;
}

} // namespace engine

// The 2D point query: which box colliders lie under a world point.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class Runtime;

class Physics2D {
public:
    // Every active, enabled BoxCollider2D whose box (offset and size in its object's local space,
    // turned and scaled with the object) contains the world point, edges included. Order: the
    // hierarchy order of their objects, depth first, as Runtime::ForEachActive visits them (kept
    // alive roots included); colliders of one object in component order. A collider flattened to
    // zero area contains nothing. The pointers are valid for the current frame only.
    static std::vector<BoxCollider2D*> OverlapPointAll(const Runtime& runtime, Vec2 world);
};

} // namespace engine

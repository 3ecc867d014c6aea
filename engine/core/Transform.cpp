/*
 * Derives world-space values on demand by walking the owners' parent chain; nothing is cached, so
 * a changed local field shows in the next call.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_->Parent();
    return p ? &p->transform : nullptr;
}

Affine Transform::ParentToWorld() const {
    Transform* p = Parent();
    return p ? p->LocalToWorld() : Affine{};
}

Affine Transform::LocalToWorld() const {
    return ParentToWorld() *
           Affine::TRS(localPosition.XY(), localEulerAngles.z, {localScale.x, localScale.y});
}

Vec3 Transform::Position() const {
    // Depth adds up separately, untouched by any ancestor's scale or rotation: local 2 under a
    // parent at 3 gives 5.
    float z = localPosition.z;
    for (Transform* p = Parent(); p; p = p->Parent())
        z += p->localPosition.z;
    const Vec2 xy = ParentToWorld().Apply(localPosition.XY());
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 world) {
    float parentZ = 0;
    for (Transform* p = Parent(); p; p = p->Parent())
        parentZ += p->localPosition.z;
    const Vec2 local = ParentToWorld().Inverse().Apply(world.XY());
    localPosition = {local.x, local.y, world.z - parentZ};
}

// Multiplies per axis and ignores rotation, so under a turned parent it only approximates the
// world scale.
Vec2 Transform::LossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (Transform* p = Parent(); p; p = p->Parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y};
    return s;
}

} // namespace engine

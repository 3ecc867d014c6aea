// Where an object sits: local position, rotation (Euler degrees, z turns in the plane) and scale,
// relative to the parent object. Every object has exactly one, as a member.
#pragma once

#include "engine/core/Affine.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition;
    Vec3 localEulerAngles; // degrees; the renderer honours z, x and y are kept for animations
    Vec3 localScale{1, 1, 1};

    Object& GetObject() const { return *owner_; }
    Transform* Parent() const;

    // World-space values, through every ancestor.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec2 LossyScale() const;
    Affine LocalToWorld() const; // this object's frame in world space
    Affine ParentToWorld() const;

private:
    Object* owner_;
};

} // namespace engine

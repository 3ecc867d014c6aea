// The ways game code starts and stops animations: one helper per animated property, and generic
// ones for any float, vector or colour property of a component. Transform and RectTransform
// properties belong to the object (stopping either stops position, rotation, scale and anchored
// position together); every other component property belongs to its component.
#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource;
class Camera;
class Component;
class Graphic;
class Image;
class Object;
class RectTransform;
class SpriteRenderer;
class Transform;

// The animator and the target an animation goes to, taken from an object, its transform or a
// component (a RectTransform counts as its object).
struct TweenOwner {
    TweenOwner(Object& object);
    TweenOwner(Transform& transform);
    TweenOwner(Component& component);

    Animator& animator;
    AnimTarget target;
};

// Transform (local Euler degrees for rotation; MoveTo is in world space).
Tween MoveTo(Transform& transform, Vec3 world, float duration);
Tween MoveLocalTo(Transform& transform, Vec3 local, float duration);
Tween ScaleTo(Transform& transform, Vec3 scale, float duration);
Tween RotateTo(Transform& transform, Vec3 eulerDegrees, float duration);
// Adds `delta` over the duration to whatever the rotation is at each moment.
Tween RotateBy(Transform& transform, Vec3 delta, float duration);

// UI and sprites. FadeTo changes alpha only; ColorTo all four channels.
Tween AnchorTo(RectTransform& rect, Vec2 anchoredPosition, float duration);
Tween ColorTo(Graphic& graphic, Color color, float duration);
Tween FadeTo(Graphic& graphic, float alpha, float duration);
Tween ColorTo(SpriteRenderer& sprite, Color color, float duration);
Tween FadeTo(SpriteRenderer& sprite, float alpha, float duration);
Tween FillTo(Image& image, float fillAmount, float duration);

// Camera.
Tween SizeTo(Camera& camera, float orthographicSize, float duration);
Tween BackgroundTo(Camera& camera, Color color, float duration);

// Audio player volume.
Tween VolumeTo(AudioSource& source, float volume, float duration);

// Any property. `get` and `set` may touch only what the owner keeps alive: they are not called
// once it is destroyed.
Tween AnimateFloat(TweenOwner owner, std::function<float()> get, std::function<void(float)> set, float to,
                   float duration);
Tween AnimateVec2(TweenOwner owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                  float duration);
Tween AnimateVec3(TweenOwner owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                  float duration);
Tween AnimateColor(TweenOwner owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                   float duration);

// Cancels the target's animations without running their completions.
void StopAnimations(Object& object);
void StopAnimations(Transform& transform);
void StopAnimations(Component& component);
// Whether the target has an animation running or waiting on its delay.
bool IsAnimating(Object& object);
bool IsAnimating(Transform& transform);
bool IsAnimating(Component& component);

} // namespace engine

/*
 * Turns typed requests, such as moving a transform or fading a graphic, into the four-channel form
 * that Animator works with. A helper captures its target in a getter and a setter and passes them
 * to Start, which wraps them with Channels and calls Animator::Add. TweenOwner supplies the
 * animator, the key used for stopping and querying, and the life token that keeps the captured
 * target from being used after it is destroyed. The stop and query functions build the same
 * TweenOwner, so their key matches the one the animation was started with.
 */
#include "engine/anim/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// How each value type travels in the animator's four channels.
template <class T> struct Channels;
// Unused channels are 0 at both ends, so blending leaves them at 0 and Unpack ignores them.
template <> struct Channels<float> {
    static AnimValue Pack(float v) { return {{v, 0, 0, 0}}; }
    static float Unpack(const AnimValue& v) { return v.c[0]; }
};
template <> struct Channels<Vec2> {
    static AnimValue Pack(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
    static Vec2 Unpack(const AnimValue& v) { return {v.c[0], v.c[1]}; }
};
template <> struct Channels<Vec3> {
    static AnimValue Pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
    static Vec3 Unpack(const AnimValue& v) { return {v.c[0], v.c[1], v.c[2]}; }
};
template <> struct Channels<Color> {
    static AnimValue Pack(Color v) { return {{v.r, v.g, v.b, v.a}}; }
    static Color Unpack(const AnimValue& v) { return {v.c[0], v.c[1], v.c[2], v.c[3]}; }
};

template <class T>
Tween Start(const TweenOwner& owner, std::function<T()> get, std::function<void(T)> set, T to, float duration,
            bool relative = false) {
    // The check has to come before the wrapping below: a lambda around an empty function is itself
    // not empty, so Add would accept it and the first call would throw.
    if (!get || !set) return owner.animator.Add({}); // logs and starts nothing
    AnimProperty property{[get = std::move(get)] { return Channels<T>::Pack(get()); },
                          [set = std::move(set)](const AnimValue& v) { set(Channels<T>::Unpack(v)); }};
    return owner.animator.Add({owner.target, std::move(property), Channels<T>::Pack(to), duration, relative});
}

} // namespace

TweenOwner::TweenOwner(Object& object)
    : animator(object.GetRuntime().GetAnimator()), target{&object, object.LifeTokenOf()} {}

// Takes the object's token, so the transform must live as long as its object.
TweenOwner::TweenOwner(Transform& transform) : TweenOwner(transform.GetObject()) {}

// The key is the address as a Component, so apart from a RectTransform, a component gives the same
// key whichever derived type it is passed as.
TweenOwner::TweenOwner(Component& component)
    : animator(component.GetRuntime().GetAnimator()), target{&component, component.LifeTokenOf()} {
    // A RectTransform is its object's placement, so it shares the object's key; its own token
    // still guards its fields should it be destroyed alone.
    if (dynamic_cast<RectTransform*>(&component)) target.key = &component.GetObject();
}

// --- transform ---

Tween MoveTo(Transform& transform, Vec3 world, float duration) {
    Transform* t = &transform;
    // The start position is read when the animation begins, not at this call, so after a delay it
    // moves from wherever the transform is then.
    return Start<Vec3>(
        transform, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, world, duration);
}

Tween MoveLocalTo(Transform& transform, Vec3 local, float duration) {
    Transform* t = &transform;
    return Start<Vec3>(
        transform, [t] { return t->localPosition; }, [t](Vec3 v) { t->localPosition = v; }, local, duration);
}

Tween ScaleTo(Transform& transform, Vec3 scale, float duration) {
    Transform* t = &transform;
    return Start<Vec3>(
        transform, [t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; }, scale, duration);
}

// The angles are blended as plain numbers, with no shortest way round: halfway along a linear ease
// from 350 to 10 is 180.
Tween RotateTo(Transform& transform, Vec3 eulerDegrees, float duration) {
    Transform* t = &transform;
    return Start<Vec3>(
        transform, [t] { return t->localEulerAngles; }, [t](Vec3 v) { t->localEulerAngles = v; },
        eulerDegrees, duration);
}

// Overlapping calls add up, since each adds only its own progress: 90 and 45 turn it by 135 in
// total.
Tween RotateBy(Transform& transform, Vec3 delta, float duration) {
    Transform* t = &transform;
    return Start<Vec3>(
        transform, [t] { return t->localEulerAngles; }, [t](Vec3 v) { t->localEulerAngles = v; }, delta,
        duration, /*relative=*/true);
}

// --- UI and sprites ---

Tween AnchorTo(RectTransform& rect, Vec2 anchoredPosition, float duration) {
    RectTransform* r = &rect;
    return Start<Vec2>(
        rect, [r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, anchoredPosition,
        duration);
}

Tween ColorTo(Graphic& graphic, Color color, float duration) {
    Graphic* g = &graphic;
    return Start<Color>(
        graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, color, duration);
}

// Reads and writes alpha alone, so the other channels stay free for other code. If a ColorTo runs
// on the same graphic, the one started later writes alpha last in each update.
Tween FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Start<float>(
        graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

Tween ColorTo(SpriteRenderer& sprite, Color color, float duration) {
    SpriteRenderer* s = &sprite;
    return Start<Color>(
        sprite, [s] { return s->color; }, [s](Color c) { s->color = c; }, color, duration);
}

Tween FadeTo(SpriteRenderer& sprite, float alpha, float duration) {
    SpriteRenderer* s = &sprite;
    return Start<float>(
        sprite, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, duration);
}

Tween FillTo(Image& image, float fillAmount, float duration) {
    Image* i = &image;
    return Start<float>(
        image, [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, fillAmount, duration);
}

// --- camera ---

Tween SizeTo(Camera& camera, float orthographicSize, float duration) {
    Camera* c = &camera;
    return Start<float>(
        camera, [c] { return c->orthographicSize; }, [c](float s) { c->orthographicSize = s; },
        orthographicSize, duration);
}

Tween BackgroundTo(Camera& camera, Color color, float duration) {
    Camera* c = &camera;
    return Start<Color>(
        camera, [c] { return c->backgroundColor; }, [c](Color v) { c->backgroundColor = v; }, color,
        duration);
}

// --- any property ---

Tween AnimateFloat(TweenOwner owner, std::function<float()> get, std::function<void(float)> set, float to,
                   float duration) {
    return Start<float>(owner, std::move(get), std::move(set), to, duration);
}

Tween AnimateVec2(TweenOwner owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                  float duration) {
    return Start<Vec2>(owner, std::move(get), std::move(set), to, duration);
}

Tween AnimateVec3(TweenOwner owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                  float duration) {
    return Start<Vec3>(owner, std::move(get), std::move(set), to, duration);
}

Tween AnimateColor(TweenOwner owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                   float duration) {
    return Start<Color>(owner, std::move(get), std::move(set), to, duration);
}

// --- stopping ---

void StopAnimations(Object& object) {
    // The owner is built just to get the animator and the key that the helpers used.
    TweenOwner owner(object);
    owner.animator.Stop(owner.target.key);
}
void StopAnimations(Transform& transform) {
    StopAnimations(transform.GetObject());
}
void StopAnimations(Component& component) {
    // Reaches this component's animations alone, but for a RectTransform the key is its object, so
    // the object's other transform animations stop too.
    TweenOwner owner(component);
    owner.animator.Stop(owner.target.key);
}

bool IsAnimating(Object& object) {
    TweenOwner owner(object);
    return owner.animator.IsAnimating(owner.target.key);
}
bool IsAnimating(Transform& transform) {
    return IsAnimating(transform.GetObject());
}
bool IsAnimating(Component& component) {
    TweenOwner owner(component);
    return owner.animator.IsAnimating(owner.target.key);
}

// Each step goes through SetVolume, which clamps it: an overshooting curve that gives 1.1 sets 1.
// The captured reference is guarded by the source's life token.
Tween VolumeTo(AudioSource& source, float volume, float duration) {
    return AnimateFloat(
        source, [&source] { return source.GetVolume(); }, [&source](float v) { source.SetVolume(v); }, volume,
        duration);
}

} // namespace engine

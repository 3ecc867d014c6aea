/*
 * Converts between screen pixels and world units, with the camera object's position at the middle
 * of the screen and one scale, taken from the screen height, for both axes.
 */
#include "engine/scene2d/Camera.h"

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

Camera* Camera::Main() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    // Asked many times a frame (every screen point of a tile); the answer holds while the scene
    // keeps its shape.
    thread_local Handle<Camera> found;
    thread_local std::uint64_t foundAt = 0;
    if (foundAt != rt->Structure()) {
        found = HandleTo(rt->FindObjectOfType<Camera>());
        foundAt = rt->Structure();
    }
    return found.Get();
}

float Camera::UnitsPerPixel() const {
    const Vec2 screen = GetRuntime().ScreenSize();
    // With orthographicSize 5 and a screen 1000 pixels high this is 10 / 1000 = 0.01; a height of
    // zero gives 0 rather than a division by zero.
    return screen.y > 0 ? 2 * orthographicSize / screen.y : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = GetRuntime().ScreenSize();
    const float upp = UnitsPerPixel();
    const Vec3 centre = GetTransform().Position();
    return {centre.x + (screen.x - size.x / 2) * upp, centre.y + (screen.y - size.y / 2) * upp, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 size = GetRuntime().ScreenSize();
    const float upp = UnitsPerPixel();
    const Vec3 centre = GetTransform().Position();
    // Without a positive scale the divisions below have no meaning, so the depth is dropped too.
    if (upp <= 0) return {};
    return {(world.x - centre.x) / upp + size.x / 2, (world.y - centre.y) / upp + size.y / 2, world.z};
}

} // namespace engine

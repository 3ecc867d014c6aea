#include "content/ui/RowFit.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "game/ui/HorizontalGroup.h"

namespace Brisvan {

const engine::Camera* RowFit::MainCamera() {
    if (!camera_ || !camera_->GetObject().ActiveInHierarchy())
        camera_ = engine::HandleTo(engine::Camera::Main());
    return camera_.Get();
}

void RowFit::Update() {
    const engine::Camera* camera = MainCamera();
    if (!camera) return;
    if (GetRuntime().ScreenSize() != screen_ || camera->orthographicSize != cameraSize_) Fit();
}

void RowFit::Fit() {
    auto* group = GetComponent<HorizontalGroup>();
    const engine::Camera* camera = MainCamera();
    const engine::Vec2 screen = GetRuntime().ScreenSize();
    if (!group || !camera || screen.x <= 0 || screen.y <= 0) return;
    screen_ = screen;
    cameraSize_ = camera->orthographicSize;
    engine::Transform& t = GetTransform();
    const bool sideways = screen.x > screen.y;
    // The canvas' scale: reference pixels to screen pixels, by the tighter side (the reference
    // turned on a screen wider than tall, as the canvases do).
    const engine::Vec2 reference =
        sideways ? engine::Vec2{referenceResolution.y, referenceResolution.x} : referenceResolution;
    const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
    // Measured from the middle of the layout: a screen taller than the reference (a phone held
    // upright) keeps the title's block in its middle, as the canvas elements are.
    const engine::Vec2 at =
        sideways
            ? engine::Vec2{screen.x / 2 + sidewaysOffset.x * scale, screen.y / 2 + sidewaysOffset.y * scale}
            : engine::Vec2{screen.x / 2, screen.y / 2 - (referenceY - reference.y / 2) * scale};
    const engine::Vec3 centre = camera->ScreenToWorldPoint({at.x, at.y, 0});
    t.SetPosition({t.Position().x, centre.y, t.Position().z});
    group->centreX = sideways ? centre.x : 0;
    group->elementSize = referenceSize * scale * camera->UnitsPerPixel();
    group->Init();
}

} // namespace Brisvan

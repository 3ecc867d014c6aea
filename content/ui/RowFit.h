// Keeps a world-space row where the title screen's layout wants it on any window: it sizes the
// row's elements and sets its height from the main camera and the canvas scale, and lays the
// row out again whenever the screen or the camera changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Brisvan {

class RowFit : public engine::Component {
public:
    float referenceY = 760;    // the row's centre, reference pixels below the layout's top
    float referenceSize = 150; // one element, reference pixels
    engine::Vec2 referenceResolution{1080, 1920};
    // On a screen wider than tall: the row's centre from the screen's middle (reference pixels of
    // the turned reference, y up).
    engine::Vec2 sidewaysOffset{0, 0};

    // Lays the row out now (also when nothing changed).
    void Fit();

protected:
    void Start() override { Fit(); }
    void Update() override;

private:
    // The main camera, searched for again only when it is gone or put away: a search walks every
    // object, which is a good part of a frame on the title.
    const engine::Camera* MainCamera();

    engine::Handle<engine::Camera> camera_;
    engine::Vec2 screen_;
    float cameraSize_ = -1;
};

} // namespace Brisvan

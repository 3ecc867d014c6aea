// Draws the loaded scenes: the camera's background, world sprites, then the UI canvases.
#pragma once

namespace engine {

class Runtime;

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(Runtime& runtime) = 0;
};

} // namespace engine

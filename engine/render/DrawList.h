// One frame's drawing as a flat, ordered list of commands, built from the loaded scenes. Backends
// replay it in order and know nothing of objects, cameras or canvases.
//
// Screen space in a draw list is pixels from the TOP-left, y down, as every backend draws. The
// engine measures the screen from the lower-left, y up; ScreenFromEngine() is the one place that
// turns one into the other.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class Object;
class RectTransform;
class Runtime;
class SpriteRenderer;

// Fills the whole screen: the main camera's background.
struct ClearCommand {
    Color color{0, 0, 0, 1};
};

// A sprite (or a flat rectangle) over a rectangle of its element's local space (y up).
struct QuadCommand {
    SpriteRef sprite; // none: a flat rectangle in `color`
    Rect rect;        // local space; the sprite's bitmap spans it, top row at the top
    Affine toScreen;  // local space -> draw-list screen pixels
    Color color{1, 1, 1, 1};
    // Nine-slice: the sprite's borders keep their size, `borderScale` local units per bitmap
    // pixel, and the middle stretches.
    bool sliced = false;
    float borderScale = 1;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
};

// A text run laid out in a box of `boxSize` text pixels: lines wrap at the box width, align
// horizontally by `alignment` and sit centred vertically. `toScreen` maps the box (origin at its
// top-left, y down, in text pixels) to the screen, so an element's rotation and scale turn and
// scale the rendered run as a picture.
struct TextCommand {
    std::string text;  // UTF-8
    int pixelSize = 0; // the font's size in text pixels: fontSize x canvas scale
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    Color color{1, 1, 1, 1};
    Vec2 boxSize;
    Affine toScreen;
};

using DrawCommand = std::variant<ClearCommand, QuadCommand, TextCommand>;

struct DrawList {
    Vec2 screenSize; // pixels
    std::vector<DrawCommand> commands;
};

// The frame as it stands: the main camera's background (black without a camera); world sprites
// (active, enabled, with a sprite) by sortingOrder, equal orders in hierarchy order; then the UI
// canvases by sortingOrder, each one's images and texts depth first in hierarchy order. A canvas
// inside another canvas draws in place, as part of the outer one. Left out: whatever is scaled to
// nothing or lies wholly off the screen (a text keeps a margin of its box's size for overflow), fully
// transparent elements, empty fills and empty texts.
//
// A UI sprite's nine-slice border of n bitmap pixels covers n x 100 / pixelsPerUnit reference
// units, so a sprite generated at the screen's scale s with pixelsPerUnit = 100 s keeps its
// borders pixel-exact.
DrawList BuildDrawList(const Runtime& runtime);

// Builds the same lists frame after frame. Which objects and components take part only changes
// when the scene changes shape (Runtime::Structure()), so they are gathered then, in order, and a
// frame reads just them: a walk of the whole scene touches memory a frame after a sleep finds cold.
class DrawListBuilder {
public:
    DrawList Build(const Runtime& runtime);

private:
    // An active object under a canvas, after its parent: the components its frame and drawing need.
    struct UiNode {
        const Object* object;
        int parent; // index in uiNodes_, or -1 under the top canvas itself
        const Canvas* canvas;
        const RectTransform* rect;
        std::vector<const Component*> drawn; // its images and texts, in order
    };
    struct UiTree {
        const Canvas* canvas; // the outermost
        std::size_t first, end; // its nodes in uiNodes_, the canvas's own object first
    };
    void Gather(const Runtime& runtime);
    void GatherUi(const Object& object, int parent);

    std::uint64_t gatheredFor_ = 0;
    const Camera* camera_ = nullptr;
    std::vector<const SpriteRenderer*> sprites_; // hierarchy order
    std::vector<UiTree> trees_;                  // hierarchy order
    std::vector<UiNode> uiNodes_;
    // Reused from frame to frame.
    struct WorldSprite {
        const SpriteRenderer* renderer;
        Affine toWorld;
    };
    std::vector<WorldSprite> shown_;
    std::vector<const UiTree*> treesShown_;
    std::size_t lastCount_ = 0;
};

// From engine screen pixels (lower-left origin, y up) to draw-list pixels (top-left, y down).
inline Affine ScreenFromEngine(float screenHeight) {
    return {1, 0, 0, -1, 0, screenHeight};
}

} // namespace engine

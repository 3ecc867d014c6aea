// Turns a quad command into screen triangles. Nine-slicing and partial fills are cut here, once,
// so a backend only has to draw textured, tinted triangles.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct MeshVertex {
    Vec2 position; // draw-list screen pixels (top-left origin, y down)
    Vec2 uv;       // 0..1 of the bitmap, from its top-left
};

// Appends the quad's triangles, three vertices each, to `out`. Horizontal fills grow from the
// left, vertical ones from the bottom, radial ones clockwise from the top, around the rectangle's
// centre with the angle measured as if the rectangle were square.
void AppendQuadMesh(const QuadCommand& quad, std::vector<MeshVertex>& out);

// Appends the two triangles of a rendered text run of `width` x `height` pixels, placed in the
// text's box as its alignment says (centred vertically). An upright run at its natural size lands
// on whole pixels, so its glyphs stay crisp.
void AppendTextMesh(const TextCommand& text, int width, int height, std::vector<MeshVertex>& out);

} // namespace engine

// Pictures drawn by code from signed distances: strokes with round caps, arcs, discs, boxes and
// polygons, combined as unions and cut-outs, painted anti-aliased as white with coverage in alpha
// so an image's colour tints them. The icons, the logo and the sparkles are made of these.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Brisvan::Vector {

// Distance from a point to the shape's edge in drawing units: negative inside.
using Shape = std::function<float(engine::Vec2)>;

// A stroke of `halfWidth` along a polyline, with round caps and joins.
Shape Stroke(std::vector<engine::Vec2> points, float halfWidth);
// A stroke along the circle arc from `fromDegrees` anticlockwise to `toDegrees`, round caps.
Shape Arc(engine::Vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth);
Shape Disc(engine::Vec2 centre, float radius);
// A box with rounded corners (`halfSize` includes the rounding).
Shape Box(engine::Vec2 centre, engine::Vec2 halfSize, float cornerRadius);
// A filled simple polygon (convex or not), its edge grown outwards by `rounding`.
Shape Polygon(std::vector<engine::Vec2> points, float rounding = 0);

Shape Union(std::vector<Shape> shapes);
// `shape` with `cut` taken out of it.
Shape Subtract(Shape shape, Shape cut);
// The shape's edge as a line of `halfWidth`.
Shape Outline(Shape shape, float halfWidth);

// Paints the part of drawing space in `area` (lower-left corner, y up) into a bitmap of
// `width` × `height` pixels.
engine::Bitmap Paint(const Shape& shape, engine::Rect area, int width, int height);

// A shape of a union and the rectangle its inside lies in, so the painter can leave it out where
// the rectangle is far away (a letter of a word).
struct Part {
    Shape shape;
    engine::Rect bounds;
};
// The union of the parts, painted as Paint() paints one shape.
engine::Bitmap Paint(const std::vector<Part>& parts, engine::Rect area, int width, int height);
// The same as a sprite; a UI image stretches it over its rectangle.
engine::SpriteRef PaintSprite(const Shape& shape, engine::Rect area, int width, int height, std::string name);

} // namespace Brisvan::Vector

namespace Brisvan::Vector {

// A nine-sliced rounded rectangle with corners of `radius` reference pixels, filled, or as a frame
// `thickness` reference pixels wide, drawn for `scale` screen pixels per reference pixel. Its
// edge stays half a pixel inside the bitmap, so it is anti-aliased all round.
engine::SpriteRef MakeRoundedPanel(float radius, float scale, float thickness = 0);
// The same drawn at one size, `size` reference pixels, without slices: the crispest picture for
// an element whose size is fixed when it is built.
engine::SpriteRef MakeRoundedPanel(engine::Vec2 size, float radius, float scale, float thickness = 0);
// A filled circle of `diameter` reference pixels, anti-aliased all round.
engine::SpriteRef MakeRoundDisc(float diameter, float scale);

} // namespace Brisvan::Vector

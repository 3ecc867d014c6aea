/*
 * Draws the game's icons from code: each picture is a Shape composed of discs, boxes, strokes,
 * arcs and polygons in a square from -1 to 1, with y pointing up. MakeIcon picks the shape for an
 * icon, works out the pixel size and paints the sprite. A new icon needs a case in ShapeOf and a
 * name at the matching place in kNames.
 */
#include "content/ui/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/ui/VectorArt.h"
#include "engine/services/Log.h"

namespace Brisvan {
namespace {

using engine::Vec2;
using namespace Vector;

// Icons are drawn in a square of -1 .. 1; strokes match the tiles' 0.16 of a cell.
constexpr float kHalf = 0.09f;

// Indexed by the enum's number, so the order here must be the order of Icon.
constexpr std::array<std::string_view, kIconCount> kNames{
    "Options", "MoreApps", "Share", "Leaderboard", "Feedback", "Retry",  "Home",     "Restore", "Previous",
    "Next",    "Close",    "Play",  "Undo",        "Hint",     "Levels", "Record", "Calendar", "Check",
};

// Degrees run anticlockwise from the right: 0 gives (radius, 0) and 90 gives (0, radius).
Vec2 Polar(float degrees, float radius) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(r) * radius, std::sin(r) * radius};
}

// Eight teeth, 45 degrees apart from 22.5 on, so none points straight up or sideways. They start
// at 0.45, inside the disc of 0.5, to join it without a seam, and the hole is cut from the
// finished union.
Shape Gear() {
    std::vector<Shape> parts{Disc({0, 0}, 0.5f)};
    for (int i = 0; i < 8; ++i) {
        const float a = 22.5f + 45.0f * static_cast<float>(i);
        parts.push_back(Stroke({Polar(a, 0.45f), Polar(a, 0.7f)}, 0.14f));
    }
    return Subtract(Union(std::move(parts)), Disc({0, 0}, 0.2f));
}

Shape DotGrid() {
    std::vector<Shape> dots;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            dots.push_back(Disc({0.62f * static_cast<float>(x), 0.62f * static_cast<float>(y)}, 0.17f));
    return Union(std::move(dots));
}

Shape ShareNodes() {
    const Vec2 left{-0.52f, 0}, top{0.5f, 0.6f}, bottom{0.5f, -0.6f};
    return Union({Stroke({top, left, bottom}, kHalf * 0.85f), Disc(left, 0.22f), Disc(top, 0.22f),
                  Disc(bottom, 0.22f)});
}

// The centres differ so that the bars stand on one line: -0.3 - 0.42, -0.05 - 0.67 and -0.45 -
// 0.27 all give -0.72. The middle bar is the tallest and the right one the lowest.
Shape Bars() {
    return Union({Box({-0.56f, -0.3f}, {0.17f, 0.42f}, 0.08f), Box({0, -0.05f}, {0.17f, 0.67f}, 0.08f),
                  Box({0.56f, -0.45f}, {0.17f, 0.27f}, 0.08f)});
}

Shape Envelope() {
    return Union({Outline(Box({0, 0}, {0.72f, 0.52f}, 0.14f), kHalf),
                  Stroke({{-0.5f, 0.3f}, {0, -0.08f}, {0.5f, 0.3f}}, kHalf)});
}

Shape CirclingArrow() {
    // Anticlockwise from the upper right round to the top, with the head at the top.
    const float r = 0.58f;
    const Vec2 end = Polar(100, r);
    // 420 is 60 degrees past a full turn, so the arc covers 280 degrees and leaves a gap from 60
    // to 140. The head is placed at 100, in the middle of that gap, with its tip to the left.
    return Union(
        {Arc({0, 0}, r, 140, 420, kHalf),
         Polygon({end + Vec2{0.02f, 0.3f}, end + Vec2{0.02f, -0.3f}, end + Vec2{-0.34f, 0}}, 0.04f)});
}

Shape House() {
    return Union({Stroke({{-0.78f, -0.02f}, {0, 0.72f}, {0.78f, -0.02f}}, kHalf),
                  Stroke({{-0.52f, 0.16f}, {-0.52f, -0.7f}, {0.52f, -0.7f}, {0.52f, 0.16f}}, kHalf),
                  Stroke({{-0.14f, -0.7f}, {-0.14f, -0.3f}, {0.14f, -0.3f}, {0.14f, -0.7f}}, kHalf * 0.8f)});
}

Shape DownIntoTray() {
    return Union({Stroke({{0, 0.75f}, {0, -0.28f}}, kHalf),
                  Stroke({{-0.38f, 0.1f}, {0, -0.28f}, {0.38f, 0.1f}}, kHalf),
                  Stroke({{-0.75f, -0.22f}, {-0.75f, -0.72f}, {0.75f, -0.72f}, {0.75f, -0.22f}}, kHalf)});
}

Shape Chevron(float direction) {
    return Stroke({{-0.22f * direction, 0.62f}, {0.36f * direction, 0}, {-0.22f * direction, -0.62f}},
                  kHalf * 1.2f);
}

Shape Cross() {
    return Union({Stroke({{-0.55f, -0.55f}, {0.55f, 0.55f}}, kHalf * 1.1f),
                  Stroke({{-0.55f, 0.55f}, {0.55f, -0.55f}}, kHalf * 1.1f)});
}

// Reaches further right than left, 0.62 against 0.38, because a triangle's weight lies near its
// flat side; its centroid is then about -0.05, close to the middle.
Shape Triangle() {
    return Polygon({{-0.38f, 0.62f}, {0.62f, 0}, {-0.38f, -0.62f}}, 0.08f);
}

Shape BackArrow() {
    // A line back to the left over a half turn, the head at its end: the turn a tap made, taken back.
    const Vec2 centre{0.2f, -0.08f};
    const float r = 0.38f;
    // The half circle runs from -90 to 90 degrees, down the right side, and joins the upper line
    // at y = 0.3 to the lower one at -0.46. Both lines are derived from centre and r, so moving
    // either keeps the joints closed.
    return Union(
        {Stroke({{-0.42f, centre.y + r}, {centre.x, centre.y + r}}, kHalf), Arc(centre, r, -90, 90, kHalf),
         Stroke({{centre.x, centre.y - r}, {-0.3f, centre.y - r}}, kHalf),
         Polygon({{-0.72f, centre.y + r}, {-0.38f, centre.y + r + 0.3f}, {-0.38f, centre.y + r - 0.3f}},
                 0.04f)});
}

Shape Bulb() {
    // The glass, its neck and the base lines under it.
    return Union({Outline(Disc({0, 0.2f}, 0.46f), kHalf),
                  Stroke({{-0.2f, -0.3f}, {-0.2f, -0.5f}, {0.2f, -0.5f}, {0.2f, -0.3f}}, kHalf),
                  Stroke({{-0.14f, -0.75f}, {0.14f, -0.75f}}, kHalf)});
}

Shape SquareGrid() {
    // Two by two, larger than the more-apps dots and square, so the two never read alike.
    std::vector<Shape> squares;
    // Each square covers 0.09 to 0.71 from the middle on both axes, which leaves 0.18 between
    // neighbours.
    for (const float y : {-0.4f, 0.4f})
        for (const float x : {-0.4f, 0.4f})
            squares.push_back(Box({x, y}, {0.31f, 0.31f}, 0.11f));
    return Union(std::move(squares));
}

// Three lines, each with a dot before it; the same y for both keeps them level.
Shape RowList() {
    std::vector<Shape> rows;
    for (const float y : {0.52f, 0.0f, -0.52f}) {
        rows.push_back(Disc({-0.6f, y}, 0.13f));
        rows.push_back(Stroke({{-0.22f, y}, {0.66f, y}}, kHalf));
    }
    return Union(std::move(rows));
}

// The page's top edge is at -0.08 + 0.62 = 0.54, and the rings run from 0.78 down to 0.44, so they
// cross it. The dots lie at -0.12 and -0.42, below the band at 0.22.
Shape CalendarPage() {
    // The page, the band under its top, the two rings that hold it and two rows of days.
    std::vector<Shape> parts{Outline(Box({0, -0.08f}, {0.72f, 0.62f}, 0.14f), kHalf),
                             Stroke({{-0.66f, 0.22f}, {0.66f, 0.22f}}, kHalf),
                             Stroke({{-0.36f, 0.78f}, {-0.36f, 0.44f}}, kHalf),
                             Stroke({{0.36f, 0.78f}, {0.36f, 0.44f}}, kHalf)};
    for (int row = 0; row < 2; ++row)
        for (int col = -1; col <= 1; ++col)
            parts.push_back(
                Disc({0.34f * static_cast<float>(col), -0.12f - 0.3f * static_cast<float>(row)}, 0.09f));
    return Union(std::move(parts));
}

Shape Tick() {
    return Stroke({{-0.62f, 0.02f}, {-0.2f, -0.42f}, {0.64f, 0.46f}}, kHalf * 1.3f);
}

Shape ShapeOf(Icon icon) {
    switch (icon) {
    case Icon::Options:
        return Gear();
    case Icon::MoreApps:
        return DotGrid();
    case Icon::Share:
        return ShareNodes();
    case Icon::Leaderboard:
        return Bars();
    case Icon::Feedback:
        return Envelope();
    case Icon::Retry:
        return CirclingArrow();
    case Icon::Home:
        return House();
    case Icon::Restore:
        return DownIntoTray();
    case Icon::Previous:
        return Chevron(-1);
    case Icon::Next:
        return Chevron(1);
    case Icon::Close:
        return Cross();
    case Icon::Play:
        return Triangle();
    case Icon::Undo:
        return BackArrow();
    case Icon::Hint:
        return Bulb();
    case Icon::Levels:
        return SquareGrid();
    case Icon::Record:
        return RowList();
    case Icon::Calendar:
        return CalendarPage();
    case Icon::Check:
        return Tick();
    }
    // Reached by a value without a case; the empty shape tells MakeIcon that there is no picture.
    return nullptr;
}

} // namespace

// Tests both ends of the range before indexing, so a number cast to Icon from outside it gives
// "Unknown" and does not read past the table.
std::string_view IconName(Icon icon) {
    const int i = static_cast<int>(icon);
    return i >= 0 && i < kIconCount ? kNames[static_cast<std::size_t>(i)] : "Unknown";
}

engine::SpriteRef MakeIcon(Icon icon, float size, float scale) {
    // Rounded up to whole pixels and kept at 4 or more: 33 at scale 1.5 is 49.5 and becomes 50,
    // while 2 at scale 1 becomes 4.
    const int pixels = std::max(4, static_cast<int>(std::ceil(size * scale)));
    Shape shape = ShapeOf(icon);
    // A missing picture is logged and replaced by a constant shape, so PaintSprite is not handed
    // an empty one and the caller still gets its result.
    if (!shape) {
        engine::Log::Warning("Icons: no picture for icon " + std::to_string(static_cast<int>(icon)));
        shape = [](Vec2) { return 1.0f; };
    }
    // The rectangle starts at (-1, -1) and is 2 wide and high, the square the shapes are drawn in;
    // equal pixel counts keep them undistorted.
    return PaintSprite(shape, {-1, -1, 2, 2}, pixels, pixels, "icon " + std::string(IconName(icon)));
}

} // namespace Brisvan

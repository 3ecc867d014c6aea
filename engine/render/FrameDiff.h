// What changed between two frames' draw lists, as screen rectangles to paint again. A backend that
// keeps its picture between frames repaints just those; one that loses it paints whole frames.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Pixels [x0, x1) x [y0, y1) of the draw list's screen.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool operator==(const PixelRect&) const = default;
};

PixelRect Union(const PixelRect& a, const PixelRect& b);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// Whether two commands draw the same pixels wherever they land: the same picture (the same sprite
// object holding the same bitmap, or the same text), transform, colour and fill.
bool SameCommand(const DrawCommand& a, const DrawCommand& b);

// Pairs equal commands of two lists in order in both (a common subsequence, the longest one where
// the lists differ in a short stretch). A pixel covered only by paired commands, in both lists,
// looks the same in both frames; the rest must be painted again.
struct CommandMatch {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> beforeOfAfter; // for each command of `after`, its pair in `before` or kNone
    std::vector<bool> beforeKept;           // for each command of `before`, whether it has a pair
};
CommandMatch MatchCommands(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after);

// Clips the rectangles to the screen and merges those that overlap much or lie so close that one
// rectangle costs little more than two, then merges further down to at most `maxRegions`. When
// they would cover most of the screen, the answer is the whole screen.
std::vector<PixelRect> MergeRegions(std::vector<PixelRect> rects, const PixelRect& screen,
                                    std::size_t maxRegions = 8);

} // namespace engine

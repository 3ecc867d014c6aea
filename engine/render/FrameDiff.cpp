#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

bool SameAffine(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool SameVec(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

bool Same(const ClearCommand& a, const ClearCommand& b) {
    return SameColor(a.color, b.color);
}
bool Same(const QuadCommand& a, const QuadCommand& b) {
    // A sprite's bitmap may be swapped in place, so the list holding the sprite is not enough:
    // the caller compares bitmaps as they were drawn (see DrawListPainter).
    return a.sprite == b.sprite && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
           a.rect.height == b.rect.height && SameAffine(a.toScreen, b.toScreen) && SameColor(a.color, b.color) &&
           a.sliced == b.sliced && a.borderScale == b.borderScale && a.fillMethod == b.fillMethod &&
           a.fillAmount == b.fillAmount;
}
bool Same(const TextCommand& a, const TextCommand& b) {
    return a.text == b.text && a.pixelSize == b.pixelSize && a.bold == b.bold && a.alignment == b.alignment &&
           SameColor(a.color, b.color) && SameVec(a.boxSize, b.boxSize) && SameAffine(a.toScreen, b.toScreen);
}

// Beyond this many cells the middle stretch is not searched for pairs: it is all painted again.
constexpr std::size_t kLargestSearch = 1 << 18;

} // namespace

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.Empty() ? PixelRect{} : r;
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            return Same(x, std::get<T>(b));
        },
        a);
}

CommandMatch MatchCommands(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after) {
    CommandMatch match;
    match.beforeOfAfter.assign(after.size(), CommandMatch::kNone);
    match.beforeKept.assign(before.size(), false);
    auto pair = [&](std::size_t b, std::size_t a) {
        match.beforeOfAfter[a] = b;
        match.beforeKept[b] = true;
    };
    // Most frames change a few commands in place, or add or drop a run of them: pair the common
    // start and end first, and search only what lies between.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && SameCommand(before[head], after[head]))
        pair(head, head), ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           SameCommand(before[before.size() - 1 - tail], after[after.size() - 1 - tail])) {
        pair(before.size() - 1 - tail, after.size() - 1 - tail);
        ++tail;
    }
    const std::size_t n = before.size() - head - tail, m = after.size() - head - tail;
    if (n == 0 || m == 0 || n * m > kLargestSearch) return match;
    // The longest common subsequence of the middle stretches.
    std::vector<std::uint32_t> lengths((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lengths[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = SameCommand(before[head + i], after[head + j]) ? at(i + 1, j + 1) + 1
                                                                       : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (SameCommand(before[head + i], after[head + j]))
            pair(head + i, head + j), ++i, ++j;
        else if (at(i + 1, j) >= at(i, j + 1))
            ++i;
        else
            ++j;
    }
    return match;
}

std::vector<PixelRect> MergeRegions(std::vector<PixelRect> rects, const PixelRect& screen, std::size_t maxRegions) {
    std::vector<PixelRect> out;
    // Cost of painting a rectangle: its area plus a fixed cost a region carries (a pass over the
    // commands, a clip, an upload to the window), worth about a small tile of pixels.
    constexpr long long kRegionCost = 64 * 64;
    auto growth = [](const PixelRect& a, const PixelRect& b) {
        const long long both = a.Area() + b.Area() - Intersection(a, b).Area();
        return Union(a, b).Area() - both - kRegionCost;
    };
    auto mergeBest = [&](bool onlyIfCheap) {
        long long best = std::numeric_limits<long long>::max();
        std::size_t bi = 0, bj = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j)
                if (const long long g = growth(out[i], out[j]); g < best) best = g, bi = i, bj = j;
        if (out.size() < 2 || (onlyIfCheap && best > 0)) return false;
        out[bi] = Union(out[bi], out[bj]);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
        return true;
    };
    // Each rectangle joins the first one it is cheap to join, so a frame that changed many
    // commands (a dialog coming up) starts the pairwise search with a few rectangles.
    for (const PixelRect& r : rects) {
        PixelRect c = Intersection(r, screen);
        if (c.Empty()) continue;
        auto joined = std::find_if(out.begin(), out.end(), [&](const PixelRect& o) { return growth(o, c) <= 0; });
        if (joined != out.end())
            *joined = Union(*joined, c);
        else
            out.push_back(c);
        if (out.size() > 4 * std::max<std::size_t>(maxRegions, 1)) {
            PixelRect all;
            for (const PixelRect& o : out)
                all = Union(all, o);
            out = {all};
        }
    }
    while (mergeBest(true)) {
    }
    while (out.size() > std::max<std::size_t>(maxRegions, 1))
        mergeBest(false);
    long long area = 0;
    for (const PixelRect& r : out)
        area += r.Area();
    if (area * 10 >= screen.Area() * 6) return {screen};
    return out;
}

} // namespace engine

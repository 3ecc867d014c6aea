// Build-time tool: draws the game's icons from the number mark of the title logo, headless, into
// PNGs (the desktop's icon sizes, the web app's plain, maskable and touch icons) and an SVG traced
// from the same drawing. Not installed.
//
//   brisvan2-icons png SIZE STYLE OUT.png     STYLE: plain (a rounded plate), full (edge to edge,
//                                             the mark in the maskable safe zone), touch
//   brisvan2-icons svg OUT.svg
// OUT ending in .pam writes the netpbm picture instead: the browser build runs this tool under
// Node.js, where there is no SDL_image, and web/pam-to-png.py makes the PNG.
#ifdef BRISVAN_ICONS_SDL
#include <SDL.h>
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AppIcon.h"
#include "content/Palette.h"
#include "content/ui/LogoArt.h"

namespace {

using engine::Bitmap;
using engine::Color;

// Writes a text header followed by the raw RGBA bytes, four to a pixel. Binary mode matters, since
// a translated newline byte would corrupt the pixels.
bool SavePam(const Bitmap& bitmap, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << bitmap.width << "\nHEIGHT " << bitmap.height
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    out.write(reinterpret_cast<const char*>(bitmap.rgba.data()),
              static_cast<std::streamsize>(bitmap.rgba.size()));
    // A stream that has failed stays failed, so this one test covers opening, header, pixels and
    // the final flush.
    return static_cast<bool>(out.flush());
}

bool SavePicture(Bitmap& bitmap, const std::string& path, std::string& error) {
    if (path.ends_with(".pam")) {
        if (SavePam(bitmap, path)) return true;
        error = "cannot write the file";
        return false;
    }
#ifdef BRISVAN_ICONS_SDL
    // The surface borrows the bitmap's pixels and does not copy them, so the bitmap must outlive
    // it, and freeing the surface leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bitmap.rgba.data(), bitmap.width, bitmap.height,
                                                              32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    // The message is fetched before the surface is freed, so that no later library call can
    // replace it.
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
#else
    error = "this build writes .pam only";
    return false;
#endif
}

// The outlines of the mark's coverage at one half, by marching squares over pixel centres, as
// closed loops in pixel units.
using Loop = std::vector<std::pair<float, float>>;

// Works in three steps: classify each square of four neighbouring pixel centres, link the points
// where the outline crosses its sides, then walk those links into loops. Neighbouring squares
// share the key of their common side, which is what joins their pieces.
std::vector<Loop> Trace(const Bitmap& b) {
    // Pixels beyond the bitmap count as clear, so a shape touching the border still gets a closed
    // outline. The limit of 128 agrees with the 0.5 crossing used below: 127/255 lies under one
    // half, 128/255 over it.
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < b.width && y < b.height && b.Pixel(x, y)[3] >= 128;
    };
    auto alpha = [&](int x, int y) {
        return (x >= 0 && y >= 0 && x < b.width && y < b.height) ? b.Pixel(x, y)[3] / 255.0f : 0.0f;
    };
    // Edge points between neighbouring pixel centres, keyed by the grid edge they lie on.
    const long w = b.width + 2;
    // Coordinates start at -1, hence the added ones, and the row width of b.width + 2 leaves room
    // for both borders. Doubling gives each position two keys, even for the side to the right and
    // odd for the side down: at (-1, -1) they are 0 and 1.
    auto key = [w](int x, int y, bool down) {
        return ((static_cast<long>(y) + 1) * w + x + 1) * 2 + (down ? 1 : 0);
    };
    std::map<long, std::pair<float, float>> point;
    auto edge = [&](int x, int y, bool down) {
        const long k = key(x, y, down);
        if (!point.contains(k)) {
            const float a0 = alpha(x, y), a1 = down ? alpha(x, y + 1) : alpha(x + 1, y);
            // Finds where alpha passes one half between the two centres: from 0.2 to 1.0 it is
            // (0.5 - 0.2) / 0.8 = 0.375 of the way. The clamp and the fallback serve sides the
            // outline does not cross, as all four are computed for every mixed square.
            const float t =
                std::abs(a1 - a0) > 1e-6f ? std::clamp((0.5f - a0) / (a1 - a0), 0.0f, 1.0f) : 0.5f;
            // The extra 0.5 is there because a pixel's centre lies half a pixel in from its
            // corner.
            point[k] = down ? std::pair{x + 0.5f, y + 0.5f + t} : std::pair{x + 0.5f + t, y + 0.5f};
        }
        return k;
    };
    std::map<long, std::vector<long>> links;
    auto link = [&](long a, long c) {
        links[a].push_back(c);
        links[c].push_back(a);
    };
    for (int y = -1; y < b.height; ++y)
        for (int x = -1; x < b.width; ++x) {
            // The bits run clockwise from the top left: 1, 2, 4, 8. Codes 0 and 15 are wholly
            // outside or inside and hold no outline.
            const int code = (inside(x, y) ? 1 : 0) | (inside(x + 1, y) ? 2 : 0) |
                             (inside(x + 1, y + 1) ? 4 : 0) | (inside(x, y + 1) ? 8 : 0);
            if (code == 0 || code == 15) continue;
            const long top = edge(x, y, false), right = edge(x + 1, y, true), bottom = edge(x, y + 1, false),
                       left = edge(x, y, true);
            // A code and its complement share a line, since links have no direction: with only the
            // top left inside (1), or only it outside (14), the outline cuts the left and top
            // sides.
            switch (code) {
            case 1:
            case 14:
                link(left, top);
                break;
            case 2:
            case 13:
                link(top, right);
                break;
            case 4:
            case 11:
                link(right, bottom);
                break;
            case 8:
            case 7:
                link(bottom, left);
                break;
            case 3:
            case 12:
                link(left, right);
                break;
            case 6:
            case 9:
                link(top, bottom);
                break;
            // Two opposite corners are inside. Each is cut off on its own, so pixels that touch
            // only diagonally stay separate shapes.
            case 5:
                link(left, top);
                link(right, bottom);
                break;
            case 10:
                link(top, right);
                link(bottom, left);
                break;
            }
        }
    std::vector<Loop> loops;
    std::map<long, bool> seen;
    for (const auto& [start, next] : links) {
        if (seen[start]) continue;
        Loop loop;
        long at = start, from = -1;
        while (!seen[at]) {
            seen[at] = true;
            loop.push_back(point[at]);
            const std::vector<long>& n = links[at];
            long to = -1;
            // Each crossed side has two links, one from either square beside it. The walk takes a
            // neighbour not yet visited and stops when none is left, back beside its start; the
            // closing piece is implied and not stored.
            for (long c : n)
                if (c != from && !seen[c]) to = c;
            if (to < 0) break;
            from = at;
            at = to;
        }
        // Fewer than three points enclose no area.
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// Drops the points that lie within a small distance of the line through their neighbours kept.
Loop Simplify(const Loop& loop, float tolerance) {
    // The loop must not be empty; Trace hands out at least three points. The first and last are
    // kept whatever their distance.
    Loop kept{loop.front()};
    for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
        const auto [ax, ay] = kept.back();
        const auto [bx, by] = loop[i + 1];
        const auto [px, py] = loop[i];
        const float len = std::hypot(bx - ax, by - ay);
        // The cross product divided by the base length is the distance from the line. For (1,
        // 0.05) between (0, 0) and (2, 0) it is 0.1 / 2 = 0.05, which a tolerance of 0.08 drops.
        const float dist = len > 0 ? std::abs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / len : 0;
        if (dist > tolerance) kept.push_back(loop[i]);
    }
    kept.push_back(loop.back());
    return kept;
}

std::string Hex(Color c) {
    // Exactly "#rrggbb" and its terminator, for channels from 0 to 1: 1, 0.5, 0 gives #ff8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

bool SaveSvg(const std::string& path) {
    // Traced at 512 px and drawn in a 512 box, the same geometry as the plain PNGs.
    constexpr int kSide = 512;
    const engine::SpriteRef mark = Brisvan::MakeNumberMark(kSide * Brisvan::kAppIconPlainMark, 1);
    // Moves the traced points from the mark's own pixels into the centre of the box. One offset
    // serves both axes, which relies on the mark's bitmap being square.
    const float offset = static_cast<float>(kSide - mark->bitmap->width) / 2;
    std::string d;
    char number[48];
    for (const Loop& raw : Trace(*mark->bitmap)) {
        const Loop loop = Simplify(raw, 0.08f);
        for (std::size_t i = 0; i < loop.size(); ++i) {
            std::snprintf(number, sizeof number, "%c%.2f %.2f", i == 0 ? 'M' : 'L', loop[i].first + offset,
                          loop[i].second + offset);
            d += number;
        }
        // Each loop becomes a closed subpath of a single path. The even-odd fill then cuts the
        // holes by nesting, which is needed because Trace gives its loops no particular direction.
        d += "Z";
    }
    // At 512 these come to an inset of 20.48, a plate of 471.04 and a radius of 102.4.
    const float inset = Brisvan::kAppIconPlateMargin * kSide, plate = kSide - 2 * inset,
                radius = Brisvan::kAppIconPlateRadius * kSide;
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSide << "\" height=\"" << kSide
        << "\" viewBox=\"0 0 " << kSide << ' ' << kSide << "\">\n"
        << "<rect x=\"" << inset << "\" y=\"" << inset << "\" width=\"" << plate << "\" height=\"" << plate
        << "\" rx=\"" << radius << "\" fill=\"" << Hex(Brisvan::Palette::DefaultLight) << "\"/>\n"
        << "<path fill-rule=\"evenodd\" fill=\"" << Hex(Brisvan::Palette::ClearLight) << "\" d=\"" << d
        << "\"/>\n</svg>\n";
    return static_cast<bool>(out.flush());
}

int Usage() {
    std::fprintf(stderr, "usage: brisvan2-icons png SIZE plain|full|touch OUT.png|OUT.pam | svg OUT.svg\n");
    return 2;
}

} // namespace

// Exits with 0 on success, 1 when the output cannot be written and 2 for bad arguments, so a build
// can tell them apart.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "svg") {
        if (SaveSvg(args[1])) return 0;
        std::fprintf(stderr, "brisvan2-icons: cannot write %s\n", args[1].c_str());
        return 1;
    }
    if (args.size() != 4 || args[0] != "png") return Usage();
    // Text that is not a number gives 0, which the lower limit below turns into the usage message.
    const int size = std::atoi(args[1].c_str());
    const std::optional<Brisvan::AppIconStyle> style = Brisvan::AppIconStyleNamed(args[2]);
    if (size < 16 || size > 2048 || !style) return Usage();
    Bitmap icon = Brisvan::DrawAppIcon(size, *style);
    std::string error;
    if (!SavePicture(icon, args[3], error)) {
        std::fprintf(stderr, "brisvan2-icons: cannot write %s: %s\n", args[3].c_str(), error.c_str());
        return 1;
    }
    return 0;
}

#include "platform/raster/DrawListPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/raster/SpriteTextureCache.h"
#include "platform/raster/TurnedCopy.h"
#include "platform/raster/TextRunCache.h"

namespace platform {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(engine::Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

} // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(std::make_unique<SpriteTextureCache>(renderer)),
      texts_(std::make_unique<TextRunCache>(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

DrawListPainter::~DrawListPainter() = default;

void DrawListPainter::Paint(const engine::DrawList& list) {
    last_ = {};
    const engine::PixelRect screen{0, 0, static_cast<int>(std::lround(list.screenSize.x)),
                                   static_cast<int>(std::lround(list.screenSize.y))};
    for (const engine::DrawCommand& command : list.commands)
        Draw(command, screen);
    Finish();
}

void DrawListPainter::Forget() {
    last_ = {};
}

engine::PixelRect DrawListPainter::Draw(const engine::DrawCommand& command, const engine::PixelRect& screen,
                                        bool* exact) {
    if (auto* clear = std::get_if<engine::ClearCommand>(&command)) {
        if (exact) *exact = true;
        const SDL_Color c = ToSdl(clear->color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255); // the screen itself is opaque
        SDL_RenderClear(renderer_);
        return screen;
    }
    if (auto* quad = std::get_if<engine::QuadCommand>(&command)) return DrawQuad(*quad, true, exact);
    return DrawText(std::get<engine::TextCommand>(command), true, exact);
}

void DrawListPainter::Finish() {
    SDL_RenderFlush(renderer_);
    sprites_->Sweep();
    texts_->Sweep();
}

void DrawListPainter::Remember(engine::DrawList&& list, std::vector<engine::PixelRect> bounds,
                               std::vector<bool> exact) {
    last_.exact = std::move(exact);
    last_.valid = true;
    last_.screenSize = list.screenSize;
    last_.bounds = std::move(bounds);
    last_.bitmaps.clear();
    for (const engine::DrawCommand& command : list.commands) {
        const auto* quad = std::get_if<engine::QuadCommand>(&command);
        last_.bitmaps.push_back(quad && quad->sprite ? quad->sprite->bitmap : nullptr);
    }
    last_.commands = std::move(list.commands);
}

std::vector<engine::PixelRect> DrawListPainter::PaintChanges(engine::DrawList list) {
    const engine::PixelRect screen{0, 0, static_cast<int>(std::lround(list.screenSize.x)),
                                   static_cast<int>(std::lround(list.screenSize.y))};
    // A region is painted from its background up, so the list must start with the clear.
    const bool startsClear =
        !list.commands.empty() && std::holds_alternative<engine::ClearCommand>(list.commands.front());
    auto paintWhole = [&] {
        std::vector<engine::PixelRect> bounds;
        std::vector<bool> exact;
        bounds.reserve(list.commands.size());
        for (const engine::DrawCommand& command : list.commands) {
            bool e = false;
            bounds.push_back(Draw(command, screen, &e));
            exact.push_back(e);
        }
        Finish();
        if (startsClear)
            Remember(std::move(list), std::move(bounds), std::move(exact));
        else
            last_ = {};
        paintedRows_ = screen.y1;
        return std::vector<engine::PixelRect>{screen};
    };
    const bool lost = !last_.valid || last_.screenSize.x != list.screenSize.x ||
                      last_.screenSize.y != list.screenSize.y;
    if (!startsClear || (lost && (bandPixels_ <= 0 || screen.Area() <= bandPixels_))) return paintWhole();

    std::vector<engine::PixelRect> bounds(list.commands.size());
    std::vector<bool> exact(list.commands.size(), true);
    std::vector<engine::PixelRect> changed;
    auto measure = [&](std::size_t i) {
        const engine::DrawCommand& command = list.commands[i];
        bool e = true;
        if (std::holds_alternative<engine::ClearCommand>(command))
            bounds[i] = screen;
        else if (auto* quad = std::get_if<engine::QuadCommand>(&command))
            bounds[i] = DrawQuad(*quad, false, &e);
        else
            bounds[i] = DrawText(std::get<engine::TextCommand>(command), false, &e);
        exact[i] = e;
    };
    if (lost) {
        // Nothing on the target to keep: every row waits for its band.
        for (std::size_t i = 0; i < list.commands.size(); ++i)
            measure(i);
        paintedRows_ = 0;
    } else {
        engine::CommandMatch match = engine::MatchCommands(last_.commands, list.commands);
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const engine::DrawCommand& command = list.commands[i];
            std::size_t before = match.beforeOfAfter[i];
            if (before != engine::CommandMatch::kNone) {
                const auto* quad = std::get_if<engine::QuadCommand>(&command);
                if (quad && quad->sprite && quad->sprite->bitmap != last_.bitmaps[before]) {
                    match.beforeKept[before] = false; // the same sprite with a new picture
                    before = engine::CommandMatch::kNone;
                }
            }
            if (before != engine::CommandMatch::kNone) {
                bounds[i] = last_.bounds[before];
                exact[i] = last_.exact[before];
                continue;
            }
            measure(i);
            changed.push_back(bounds[i]);
        }
        for (std::size_t i = 0; i < last_.commands.size(); ++i)
            if (!match.beforeKept[i]) changed.push_back(last_.bounds[i]);
    }
    // The next band of a lost picture, and the changes above it; those further down wait for theirs.
    const bool banding = paintedRows_ < screen.y1;
    engine::PixelRect done{0, 0, screen.x1, screen.y1};
    if (banding) {
        const int rows = static_cast<int>(std::max<long long>(1, bandPixels_ / std::max(1, screen.x1)));
        done.y1 = std::min(screen.y1, paintedRows_ + rows);
        for (engine::PixelRect& r : changed)
            r = engine::Intersection(r, done);
        changed.push_back({0, paintedRows_, screen.x1, done.y1});
        paintedRows_ = done.y1;
    }

    std::vector<engine::PixelRect> regions = engine::MergeRegions(std::move(changed), screen);
    // Most of the screen changing is no reason to paint rows not yet due (a whole command cut
    // inexactly still is, below).
    if (banding && regions.size() == 1 && regions.front() == screen) regions = {done};
    if (regions.empty()) {
        Remember(std::move(list), std::move(bounds), std::move(exact)); // the same pixels; this frame's pictures held
        return regions;
    }
    // A region takes in the whole of every command it would cut that does not cut exactly, and
    // regions grown into each other merge, until no such command is cut.
    for (bool grown = true; grown && !(regions.size() == 1 && regions.front() == screen);) {
        grown = false;
        for (engine::PixelRect& region : regions)
            for (std::size_t i = 0; i < list.commands.size(); ++i) {
                if (exact[i] || !bounds[i].Intersects(region)) continue;
                const engine::PixelRect whole = engine::Union(region, engine::Intersection(bounds[i], screen));
                if (whole == region) continue;
                region = whole;
                grown = true;
            }
        if (grown) regions = engine::MergeRegions(std::move(regions), screen);
    }
    if (regions.size() == 1 && regions.front() == screen) return paintWhole();

    const SDL_Color background = ToSdl(std::get<engine::ClearCommand>(list.commands.front()).color);
    for (const engine::PixelRect& region : regions) {
        const SDL_Rect clip{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
        SDL_RenderSetClipRect(renderer_, &clip);
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            if (!bounds[i].Intersects(region)) continue;
            if (auto* clear = std::get_if<engine::ClearCommand>(&list.commands[i])) {
                // SDL's clear ignores the clip: fill the region instead, opaque as a clear is.
                const SDL_Color c = i == 0 ? background : ToSdl(clear->color);
                // Opaque: a plain fill, not a blend of every pixel.
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer_, &clip);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            } else {
                Draw(list.commands[i], screen);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    Finish();
    Remember(std::move(list), std::move(bounds), std::move(exact));
    return regions;
}

namespace {

// A mesh of two triangles covering an upright rectangle, with the texture mapped straight onto it:
// the software renderer copies such a rectangle many times faster than it fills triangles.
struct UprightQuad {
    SDL_FRect dst;
    engine::Vec2 uvMin, uvMax;
};

std::optional<UprightQuad> AsUprightQuad(const std::vector<engine::MeshVertex>& mesh) {
    if (mesh.size() != 6) return std::nullopt;
    float x0 = mesh[0].position.x, x1 = x0, y0 = mesh[0].position.y, y1 = y0;
    for (const auto& v : mesh) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return std::nullopt;
    std::optional<engine::Vec2> uvAtMin, uvAtMax;
    for (const auto& v : mesh) {
        const bool left = v.position.x == x0, right = v.position.x == x1;
        const bool top = v.position.y == y0, bottom = v.position.y == y1;
        if (!(left || right) || !(top || bottom)) return std::nullopt; // not on a corner: turned
        if (left && top) uvAtMin = v.uv;
        if (right && bottom) uvAtMax = v.uv;
    }
    if (!uvAtMin || !uvAtMax || uvAtMin->x >= uvAtMax->x || uvAtMin->y >= uvAtMax->y) return std::nullopt;
    // Every corner must carry the texture coordinate an upright copy would give it.
    for (const auto& v : mesh) {
        const float u = v.position.x == x0 ? uvAtMin->x : uvAtMax->x;
        const float w = v.position.y == y0 ? uvAtMin->y : uvAtMax->y;
        if (std::abs(v.uv.x - u) > 1e-6f || std::abs(v.uv.y - w) > 1e-6f) return std::nullopt;
    }
    return UprightQuad{{x0, y0, x1 - x0, y1 - y0}, *uvAtMin, *uvAtMax};
}

// A mesh of two triangles covering a rectangle turned by any angle but a quarter turn (those
// are upright or stay triangles), the texture mapped straight onto it: SDL's turned copy of such
// a rectangle costs a fraction of filling its triangles. `dst` is the rectangle before the turn,
// about its own centre; a turn of the picture's texture rows against its columns is a flip.
struct TurnedQuad {
    SDL_FRect dst;
    double degrees; // clockwise on the screen
    SDL_RendererFlip flip;
    engine::Vec2 uvMin, uvMax;
};

std::optional<TurnedQuad> AsTurnedQuad(const std::vector<engine::MeshVertex>& mesh) {
    if (mesh.size() != 6) return std::nullopt;
    float u0 = mesh[0].uv.x, u1 = u0, v0 = mesh[0].uv.y, v1 = v0;
    for (const auto& v : mesh) {
        u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    if (!(u1 > u0) || !(v1 > v0)) return std::nullopt;
    // The corners by their texture coordinates; a vertex anywhere else means a cut (a fill).
    std::optional<engine::Vec2> a, b, c, d;
    auto same = [](float x, float y) { return std::abs(x - y) < 1e-6f; };
    for (const auto& v : mesh) {
        const bool left = same(v.uv.x, u0), right = same(v.uv.x, u1);
        const bool top = same(v.uv.y, v0), bottom = same(v.uv.y, v1);
        if (!(left || right) || !(top || bottom)) return std::nullopt;
        (left ? (top ? a : d) : (top ? b : c)) = v.position;
    }
    if (!a || !b || !c || !d) return std::nullopt;
    const engine::Vec2 across = *b - *a, down = *d - *a;
    const engine::Vec2 far = *b + down - *c;
    const float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    if (w < 0.5f || h < 0.5f || std::hypot(far.x, far.y) > 0.01f) return std::nullopt;
    if (std::abs(across.x * down.x + across.y * down.y) > 1e-3f * w * h) return std::nullopt; // sheared
    const double degrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    const double quarter = std::remainder(degrees, 90.0);
    if (std::abs(quarter) < 1e-3) return std::nullopt;
    const engine::Vec2 centre = *a + (across + down) * 0.5f;
    const SDL_RendererFlip flip = across.x * down.y - across.y * down.x < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    return TurnedQuad{{centre.x - w / 2, centre.y - h / 2, w, h}, degrees, flip, {u0, v0}, {u1, v1}};
}

// The texels an upright copy takes from a texture `tw` x `th`.
SDL_Rect SourceRect(engine::Vec2 uvMin, engine::Vec2 uvMax, int tw, int th) {
    return {static_cast<int>(std::lround(uvMin.x * static_cast<float>(tw))),
            static_cast<int>(std::lround(uvMin.y * static_cast<float>(th))),
            static_cast<int>(std::lround((uvMax.x - uvMin.x) * static_cast<float>(tw))),
            static_cast<int>(std::lround((uvMax.y - uvMin.y) * static_cast<float>(th)))};
}

// Where an upright copy lands. The software renderer truncates the destination's corner and its
// size apart, which takes up to two pixels off the right and bottom ends; both edges are rounded
// here instead. A copy within a hundredth of a pixel of its source's size (a picture drawn for
// the screen's pixel size, whose place comes out of float sums a hair off) keeps that size from
// its rounded corner, so it is a plain copy, pixel for pixel, wherever it lands.
SDL_FRect UprightDestination(const UprightQuad& quad, const SDL_Rect& src) {
    const float left = std::round(quad.dst.x), top = std::round(quad.dst.y);
    constexpr float kSame = 0.01f;
    const float w = std::abs(quad.dst.w - static_cast<float>(src.w)) < kSame ? static_cast<float>(src.w)
                                                                            : std::round(quad.dst.x + quad.dst.w) - left;
    const float h = std::abs(quad.dst.h - static_cast<float>(src.h)) < kSame ? static_cast<float>(src.h)
                                                                            : std::round(quad.dst.y + quad.dst.h) - top;
    return {left, top, w, h};
}

} // namespace

bool DrawListPainter::DrawTurnedIntoTarget(const engine::Bitmap& pixels, engine::Color tint) {
    const auto turned = AsTurnedQuad(mesh_);
    if (!turned) return false;
    SDL_Rect view{}, clip{};
    SDL_RenderGetViewport(renderer_, &view);
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_RenderIsClipEnabled(renderer_))
        clip = {view.x + clip.x, view.y + clip.y, clip.w, clip.h};
    else
        clip = view;
    TurnedPicture picture;
    picture.bitmap = &pixels;
    picture.source = SourceRect(turned->uvMin, turned->uvMax, pixels.width, pixels.height);
    picture.place = turned->dst;
    picture.degrees = turned->degrees;
    picture.flipVertical = turned->flip == SDL_FLIP_VERTICAL;
    picture.tint = ToSdl(tint);
    SDL_RenderFlush(renderer_); // what was drawn before it lands first
    return DrawTurned(*target_, picture, {view.x, view.y}, clip);
}

void DrawListPainter::Submit(SDL_Texture* texture, engine::Color tint, const engine::Bitmap* pixels,
                             engine::Color pixelsTint) {
    if (target_ && pixels && DrawTurnedIntoTarget(*pixels, pixelsTint)) return;
    const SDL_Color color = ToSdl(tint);
    if (texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
        auto copy = [&](auto&& draw) {
            if (tinted) {
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
            }
            draw();
            if (tinted) {
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            }
        };
        if (const auto quad = AsUprightQuad(mesh_)) {
            const SDL_Rect src = SourceRect(quad->uvMin, quad->uvMax, tw, th);
            const SDL_FRect dst = UprightDestination(*quad, src);
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
                copy([&] { SDL_RenderCopyF(renderer_, texture, &src, &dst); });
                return;
            }
        } else if (const auto turned = AsTurnedQuad(mesh_)) {
            const SDL_Rect src = SourceRect(turned->uvMin, turned->uvMax, tw, th);
            if (src.w > 0 && src.h > 0) {
                // Turned by the nearest texel, as triangles are filled: a picture turns for a
                // moment, and smoothing its turn would cost five times as much.
                SDL_ScaleMode mode = SDL_ScaleModeLinear;
                SDL_GetTextureScaleMode(texture, &mode);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
                copy([&] {
                    SDL_RenderCopyExF(renderer_, texture, &src, &turned->dst, turned->degrees, nullptr, turned->flip);
                });
                SDL_SetTextureScaleMode(texture, mode);
                return;
            }
        }
    }
    vertices_.clear();
    for (const engine::MeshVertex& v : mesh_)
        vertices_.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
}

engine::PixelRect DrawListPainter::MeshBounds() const {
    if (mesh_.empty()) return {};
    float x0 = mesh_[0].position.x, x1 = x0, y0 = mesh_[0].position.y, y1 = y0;
    for (const auto& v : mesh_) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // A pixel of margin each side: filtering and rounding reach a little past the triangles.
    constexpr float kLimit = 1 << 24;
    if (!std::isfinite(x0 + x1 + y0 + y1)) return {-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};
    auto lo = [&](float v) { return static_cast<int>(std::clamp(std::floor(v), -kLimit, kLimit)) - 1; };
    auto hi = [&](float v) { return static_cast<int>(std::clamp(std::ceil(v), -kLimit, kLimit)) + 2; };
    return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

bool DrawListPainter::ClipsExactly(bool textured, int tw, int th) const {
    // Two triangles over an upright rectangle of the screen, whatever quarter turn its texture
    // takes: SDL copies those, and a copy at the bitmap's own size is cut exactly.
    if (mesh_.size() != 6) return false;
    float x0 = mesh_[0].position.x, x1 = x0, y0 = mesh_[0].position.y, y1 = y0;
    float u0 = mesh_[0].uv.x, u1 = u0, v0 = mesh_[0].uv.y, v1 = v0;
    for (const auto& v : mesh_) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    for (const auto& v : mesh_)
        if ((v.position.x != x0 && v.position.x != x1) || (v.position.y != y0 && v.position.y != y1)) return false;
    if (!textured) return true; // a flat upright rectangle is a fill
    const auto quad = AsUprightQuad(mesh_);
    const float sw = (u1 - u0) * static_cast<float>(tw), sh = (v1 - v0) * static_cast<float>(th);
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    if (!whole(sw) || !whole(sh)) return false;
    // The size SDL gives the copy, whether it rounds or truncates, must be the bitmap's.
    auto fits = [](float drawn, float bitmap) { return drawn - std::round(bitmap) >= -1e-3f && drawn - std::round(bitmap) < 0.5f; };
    const float w = x1 - x0, h = y1 - y0;
    // An upright copy (see Submit) is exact only at its source's size.
    if (quad) {
        const SDL_Rect src = SourceRect(quad->uvMin, quad->uvMax, tw, th);
        const SDL_FRect dst = UprightDestination(*quad, src);
        return dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h);
    }
    return (fits(w, sw) && fits(h, sh)) || (fits(w, sh) && fits(h, sw));
}

engine::PixelRect DrawListPainter::DrawQuad(const engine::QuadCommand& quad, bool draw, bool* exact) {
    SDL_Texture* texture = nullptr;
    bool tinted = false;
    const engine::Bitmap* bitmap = quad.sprite ? quad.sprite->bitmap.get() : nullptr;
    if (quad.sprite) {
        if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return {};
        // A small picture is uploaded in its tint, so its copy is a plain one.
        tinted = SpriteTextureCache::TintsUploaded(*quad.sprite);
        // Only measured, it needs no upload yet: a screen painted in bands uploads each band's
        // pictures as it paints them, not all of them in its first frame.
        if (draw) texture = sprites_->Get(quad.sprite, tinted ? ToSdl(quad.color) : SDL_Color{255, 255, 255, 255});
        if (draw && !texture) return {}; // a sprite that failed to upload is left out, not drawn as a block
    }
    mesh_.clear();
    engine::AppendQuadMesh(quad, mesh_);
    if (draw) Submit(texture, tinted ? engine::Color{1, 1, 1, 1} : quad.color, bitmap, quad.color);
    if (exact) *exact = ClipsExactly(bitmap != nullptr, bitmap ? bitmap->width : 0, bitmap ? bitmap->height : 0);
    return MeshBounds();
}

engine::PixelRect DrawListPainter::DrawText(const engine::TextCommand& text, bool draw, bool* exact) {
    const TextRun run = texts_->Get(text);
    if (!run.texture) return {};
    mesh_.clear();
    engine::AppendTextMesh(text, run.width, run.height, mesh_);
    if (draw) Submit(run.texture, text.color);
    if (exact) {
        int tw = 0, th = 0;
        SDL_QueryTexture(run.texture, nullptr, nullptr, &tw, &th);
        *exact = ClipsExactly(true, tw, th);
    }
    return MeshBounds();
}

std::size_t DrawListPainter::CachedSprites() const {
    return sprites_->Size();
}
std::size_t DrawListPainter::CachedTexts() const {
    return texts_->Size();
}

} // namespace platform

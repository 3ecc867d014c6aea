// Draws a draw list into an image in memory with SDL's software renderer: no window and no
// display, so it works on a headless machine. The image can be read back or saved as a PNG.
#pragma once

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/Sprite.h"

namespace platform {

class OffscreenRaster {
public:
    OffscreenRaster();
    ~OffscreenRaster();
    OffscreenRaster(const OffscreenRaster&) = delete;
    OffscreenRaster& operator=(const OffscreenRaster&) = delete;

    // Draws the list over the image, which takes the list's screen size (pixels, rounded). False,
    // with a log line, when SDL cannot make the image; the previous picture is then gone.
    bool Draw(const engine::DrawList& list);
    // Paints only what differs from the list drawn last by DrawChanges() (everything after a
    // Draw() or a change of size) and returns the rectangles painted; nullopt when it cannot draw.
    std::optional<std::vector<engine::PixelRect>> DrawChanges(engine::DrawList list);
    // DrawChanges() paints a picture it has lost (a new size) in bands of rows, as the desktop
    // window does, and whether rows are still to come (see DrawListPainter).
    void PaintLostInBands(long long pixels);
    bool Unfinished() const;
    // The picture as straight RGBA, rows from the top; empty before the first successful draw.
    engine::Bitmap ReadPixels() const;
    bool SavePng(const std::string& path) const;

    // Uploaded sprites and rendered text runs, for tests of the caches.
    std::size_t CachedSprites() const;
    std::size_t CachedTexts() const;

private:
    bool Prepare(const engine::DrawList& list);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

/*
 * Builds a square icon in layers, the background first and the number mark centred on top. The
 * style chooses between an inset rounded plate and a full background, and sets the size of the
 * mark. Both layers go through the same per-pixel blend, which takes a flat colour and a coverage,
 * so the plate and the mark lend only their alpha as a mask.
 */
#include "app/AppIcon.h"

#include <cmath>
#include <cstdint>

#include "content/Palette.h"
#include "content/ui/LogoArt.h"
#include "content/ui/VectorArt.h"

namespace Brisvan {
namespace {

using engine::Color;

// Source-over blending with straight alpha: the colours are weighted by their alphas, then divided
// by the resulting alpha. White at coverage 0.5 on a clear pixel therefore stays 255 in colour
// with alpha 128, not a darkened grey.
void Over(std::uint8_t* px, Color c, float coverage) {
    const float a = c.a * coverage;
    const float below = px[3] / 255.0f;
    const float out = a + below * (1 - a);
    // Nothing covers the pixel, and the division below would be by zero.
    if (out <= 0) return;
    const float rgb[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        px[i] = static_cast<std::uint8_t>(
            std::lround((rgb[i] * a + px[i] / 255.0f * below * (1 - a)) / out * 255));
    px[3] = static_cast<std::uint8_t>(std::lround(out * 255));
}

} // namespace

std::optional<AppIconStyle> AppIconStyleNamed(const std::string& name) {
    if (name == "plain") return AppIconStyle::Plain;
    if (name == "full") return AppIconStyle::Full;
    if (name == "touch") return AppIconStyle::Touch;
    return std::nullopt;
}

engine::Bitmap DrawAppIcon(int size, AppIconStyle style) {
    engine::Bitmap icon(size, size);
    const float side = static_cast<float>(size);
    if (style == AppIconStyle::Plain) {
        // The plate is painted in a space from -1 to 1, two units a side, so the shares are
        // doubled: a margin of 0.04 gives a half side of 0.92, and a radius of 0.2 becomes 0.4.
        const float half = 1 - kAppIconPlateMargin * 2;
        const engine::Bitmap plate = Vector::Paint(Vector::Box({0, 0}, {half, half}, kAppIconPlateRadius * 2),
                                                   {-1, -1, 2, 2}, size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                Over(icon.Pixel(x, y), Palette::DefaultLight, plate.Pixel(x, y)[3] / 255.0f);
    } else {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                Over(icon.Pixel(x, y), Palette::DefaultLight, 1);
    }
    // A maskable icon may be cut to a circle of 80 % of its side: the mark's rounded corners stay
    // inside.
    const float markShare = style == AppIconStyle::Plain  ? kAppIconPlainMark
                            : style == AppIconStyle::Full ? 0.6f
                                                          : 0.7f;
    const engine::SpriteRef mark = MakeNumberMark(side * markShare, 1);
    const engine::Bitmap& m = *mark->bitmap;
    // With an odd remainder the spare pixel falls on the right or bottom. The loop does not clip,
    // so the mark has to fit inside the icon.
    const int left = (size - m.width) / 2, top = (size - m.height) / 2;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            Over(icon.Pixel(left + x, top + y), Palette::ClearLight, m.Pixel(x, y)[3] / 255.0f);
    return icon;
}

} // namespace Brisvan

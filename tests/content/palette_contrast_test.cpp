// The palette's contrast in both themes, measured the way the screen mixes it: a colour at an alpha
// is blended over its background in sRGB, then compared by relative luminance. Text needs 4.5:1,
// the lines that carry meaning (tiles, outlines, the focus ring) and the quiet parts (a locked
// level, a button that does nothing now, an empty daily square) 3:1; a quiet part must still stand
// well apart from full ink.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Palette.h"
#include "content/ui/DimWhenInactive.h"
#include "content/ui/ToastTemplate.h"

namespace {

using engine::Color;
using namespace Brisvan;

double Linear(float channel) {
    const double c = std::lround(channel * 255) / 255.0; // what reaches the screen is 8-bit
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

Color Over(Color top, Color under) {
    const auto mix = [a = top.a](float t, float u) { return t * a + u * (1 - a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Theme {
    const char* name;
    Color paper, ink, accent, alert;
};

constexpr Theme kThemes[] = {
    {"light", Palette::DefaultLight, Palette::DefaultDark, Palette::ClearLight, Palette::AlertLight},
    {"dark", Palette::DefaultDark, Palette::DefaultLight, Palette::ClearDark, Palette::AlertDark},
};

constexpr double kText = 4.5, kLine = 3.0;

struct Pair {
    std::string what;
    Color top, under; // top may carry an alpha: it is blended over under first
    double least;
};

std::vector<Pair> PairsOf(const Theme& t) {
    const Color quietInk = Over(t.ink.WithAlpha(Palette::QuietAlpha), t.paper);
    const Color dimDisc = Over(t.ink.WithAlpha(DimWhenInactive::kDimmedAlpha), t.paper);
    const Color toast = Over(t.ink.WithAlpha(ToastLayout::kPanelAlpha), t.paper);
    return {
        {"text in ink", t.ink, t.paper, kText},
        {"secondary text", t.ink.WithAlpha(Palette::SecondaryTextAlpha), t.paper, kText},
        {"the alert's text", t.alert, t.paper, kText},
        {"text in the clear colour", t.accent, t.paper, kText},
        {"a label on an ink button, a cleared level's number", t.paper, t.ink, kText},
        {"a perfect level's number and tick", t.paper, t.accent, kText},
        {"a toast's text", t.paper, toast, kText},
        {"tile lines and outlines", t.ink, t.paper, kLine},
        {"connected lines, the focus ring", t.accent, t.paper, kLine},
        {"over-connected lines", t.alert, t.paper, kLine},
        {"a locked level's number and outline", t.ink.WithAlpha(Palette::QuietAlpha), t.paper, kLine},
        {"an empty daily square, a day not played", t.ink.WithAlpha(Palette::QuietAlpha), t.paper, kLine},
        {"a disabled button's disc", t.ink.WithAlpha(DimWhenInactive::kDimmedAlpha), t.paper, kLine},
        {"a disabled button's icon on its disc", t.paper, dimDisc, kLine},
        // Not a contrast rule but the other side of it: locked must not pass for open.
        {"locked apart from open", t.ink, quietInk, 2.0},
    };
}

TEST(PaletteContrast, EveryTextAndMeaningfulLineIsReadableInBothThemes) {
    for (const Theme& theme : kThemes)
        for (const Pair& p : PairsOf(theme)) {
            const double ratio = Contrast(Over(p.top, p.under), p.under);
            EXPECT_GE(ratio, p.least) << theme.name << " theme, " << p.what << ": " << ratio << ":1";
        }
}

TEST(PaletteContrast, TheMeasureAgreesWithKnownPairs) {
    // Black on white is the scale's top; a colour on itself its bottom.
    EXPECT_NEAR(Contrast(Color(0, 0, 0), Color(1, 1, 1)), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Palette::DefaultLight, Palette::DefaultLight), 1.0, 1e-9);
    // #777 on white is the well-known 4.48:1, just under the text line.
    EXPECT_NEAR(Contrast(Color::FromHex(0x777777), Color(1, 1, 1)), 4.48, 0.01);
    // Half black over white lands on #808080 (3.95:1 against white), not on a mix in linear light.
    EXPECT_NEAR(Contrast(Over(Color(0, 0, 0, 0.5f), Color(1, 1, 1)), Color(1, 1, 1)), 3.95, 0.02);
}

} // namespace

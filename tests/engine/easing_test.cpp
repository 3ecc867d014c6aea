// The easing table: every curve's ends, known interior values, the In/Out/InOut relations of
// each family, and the name table.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Easing.h"
#include "engine/services/Log.h"

namespace {

using engine::Ease;
using engine::EaseFunction;

Ease EaseAt(int i) {
    return static_cast<Ease>(i);
}
// Copies the name into a string, so callers can cut it with substr, join it with + and compare it
// by its characters.
std::string NameOf(Ease e) {
    return std::string(engine::EaseName(e));
}

// The ends are compared exactly, with no tolerance. Input outside 0..1 has to give the nearer end,
// and NaN has to give 0. NaN fails every ordering comparison, so a clamp built only from < and >
// could let it through.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < engine::kEaseCount; ++i) {
        SCOPED_TRACE(NameOf(EaseAt(i)));
        const engine::EaseFn f = EaseFunction(EaseAt(i));
        EXPECT_EQ(f(0.0f), 0.0f);
        EXPECT_EQ(f(1.0f), 1.0f);
        EXPECT_EQ(f(-0.5f), 0.0f);
        EXPECT_EQ(f(1.5f), 1.0f);
        EXPECT_EQ(f(nan), 0.0f);
        // Pinning the ends must not hide a jump: just inside them the curve is already close.
        EXPECT_NEAR(f(1e-4f), 0.0f, 0.02f);
        // The circular family needs this much room: InCirc at 1 - 1e-4 is about 1 - 0.0141, so a
        // tolerance of 0.01 would fail a correct curve.
        EXPECT_NEAR(f(1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Powers are easy to check by hand: 0.25 squared is 0.0625, and its fifth power is
    // 0.0009765625. InBack and InElastic are negative here, so a curve may leave 0..1 between its
    // ends.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::InCubic, 0.25f, 0.015625f},
        {Ease::InQuart, 0.25f, 0.00390625f},
        {Ease::InQuint, 0.25f, 0.0009765625f},
        {Ease::InSine, 0.25f, 0.0761205f},
        {Ease::InExpo, 0.25f, 0.0055243f},
        {Ease::InCirc, 0.25f, 0.0317542f},
        {Ease::InBack, 0.25f, -0.0641366f},
        {Ease::InElastic, 0.25f, -0.0055243f},
        {Ease::InBounce, 0.25f, 0.0273438f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.ease));
        EXPECT_NEAR(EaseFunction(c.ease)(c.t), c.expected, 1e-5f);
    }
    EXPECT_EQ(EaseFunction(engine::kDefaultEase), EaseFunction(Ease::OutQuad));
}

// Out mirrors In, and InOut is point-symmetric about its middle, in every family; together
// with the In values above this pins each row of the table to its own curve.
TEST(Easing, FamiliesAreMirrored) {
    // Relies on the enum's order: from InSine on, each family is three neighbours, In, Out, InOut.
    // The name checks below stop the test if a new entry breaks that; for InSine they want OutSine
    // and InOutSine.
    for (int in = static_cast<int>(Ease::InSine); in < engine::kEaseCount; in += 3) {
        const engine::EaseFn fin = EaseFunction(EaseAt(in));
        const engine::EaseFn fout = EaseFunction(EaseAt(in + 1));
        const engine::EaseFn finout = EaseFunction(EaseAt(in + 2));
        SCOPED_TRACE(NameOf(EaseAt(in)));
        ASSERT_EQ(NameOf(EaseAt(in + 1)), "Out" + NameOf(EaseAt(in)).substr(2));
        ASSERT_EQ(NameOf(EaseAt(in + 2)), "InOut" + NameOf(EaseAt(in)).substr(2));
        // The bound lies between 0.9 and 1.0, so rounding in the repeated addition neither drops
        // the ninth sample nor adds a tenth.
        for (float t = 0.1f; t < 0.95f; t += 0.1f) {
            EXPECT_NEAR(fout(t), 1.0f - fin(1.0f - t), 1e-4f) << "t=" << t;
            EXPECT_NEAR(finout(t), 1.0f - finout(1.0f - t), 1e-4f) << "t=" << t;
        }
        EXPECT_NEAR(finout(0.5f), 0.5f, 1e-5f);
    }
}

TEST(Easing, NoTwoCurvesAreTheSame) {
    std::set<long> seen;
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const engine::EaseFn f = EaseFunction(EaseAt(i));
        // The weight 2 matters. A point-symmetric curve has f(0.3) + f(0.7) = 1, so a plain sum
        // would be the same for Linear and every InOut curve. Weighted, Linear gives 0.3 + 1.4 =
        // 1.7, or 170000 after scaling.
        const long signature = std::lround((f(0.3f) + 2 * f(0.7f)) * 1e5);
        EXPECT_TRUE(seen.insert(signature).second) << NameOf(EaseAt(i));
    }
}

TEST(Easing, NameTableRoundTrips) {
    std::set<std::string> names;
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease e = EaseAt(i);
        names.insert(NameOf(e));
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e) << NameOf(e);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(engine::kEaseCount));
    EXPECT_EQ(NameOf(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(NameOf(Ease::InOutBounce), "InOutBounce");
    // Lookup ignores case but needs the whole name: one extra letter or an empty string finds no
    // curve.
    EXPECT_EQ(engine::EaseFromName("outback"), Ease::OutBack);
    EXPECT_EQ(engine::EaseFromName("OutQuadx"), std::nullopt);
    EXPECT_EQ(engine::EaseFromName(""), std::nullopt);
}

TEST(Easing, UnknownValueFallsBackToTheDefaultWithALogLine) {
    engine::Log::SetQuiet(true);
    // Has to exist before the lookup below, whose log line it is checked for.
    engine::LogCapture log;
    const Ease bogus = EaseAt(engine::kEaseCount + 7);
    EXPECT_EQ(EaseFunction(bogus), EaseFunction(Ease::OutQuad));
    EXPECT_TRUE(log.Contains("Unknown easing curve"));
    EXPECT_EQ(NameOf(bogus), "Unknown");
}

} // namespace

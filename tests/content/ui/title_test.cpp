// The title logo's chain (base, line, mark, turning), the turns adding up to a full turn and a
// rest, a press waking it, a new Init leaving the turning running, and the sparkles' staggered wave
// cut off by the next one.
#include <cmath>
#include <variant>
#include <vector>

#include "content/ui/TitleTemplate.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "game/settings/ThemeManager.h"
#include "game/ui/Title.h"
#include "game/ui/TitleEffect.h"
#include "tests/content/ui/WidgetFixture.h"

namespace {

using namespace Brisvan;
using widgets_test::ColorNear;

class TitleTest : public widgets_test::WidgetFixture {
protected:
    TitleTest() {
        title = Build(TitleTemplate())->GetComponent<Title>();
        Step();
        title->Init();
    }
    float Turn() const { return title->number->GetTransform().localEulerAngles.z; }
    float MarkScale() const { return title->number->GetTransform().localScale.x; }
    float Sparkle(std::size_t i) const { return title->effect->imgs.at(i)->GetTransform().localScale.x; }
    // Steps to `seconds` after the call to Show.
    void At(double seconds) {
        StepSeconds(seconds - shownAt);
        shownAt = seconds;
    }

    Title* title = nullptr;
    double shownAt = 0;
};

TEST_F(TitleTest, InitHidesTheWholeLogoAtOnce) {
    ASSERT_TRUE(title->Base);
    EXPECT_TRUE(ColorNear(title->Base->color, Palette::DefaultDark.WithAlpha(0)));
    EXPECT_EQ(title->line->fillAmount, 0.0f);
    EXPECT_EQ(MarkScale(), 0.0f);
    ASSERT_EQ(title->effect->imgs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Sparkle(i), 0.0f);
}

TEST_F(TitleTest, ShowReachesTheTurningMarkAfterTwoPointEightSeconds) {
    title->Show();
    At(0.5);
    EXPECT_TRUE(ColorNear(title->Base->color, Palette::DefaultDark));
    EXPECT_EQ(title->line->fillAmount, 0.0f);
    At(1.5);
    EXPECT_GT(title->line->fillAmount, 0.3f);
    EXPECT_LT(title->line->fillAmount, 1.0f);
    At(2.5);
    EXPECT_EQ(title->line->fillAmount, 1.0f);
    EXPECT_EQ(MarkScale(), 0.0f);
    At(2.8 - 2 * kFrame);
    EXPECT_GT(MarkScale(), 0.9f);
    EXPECT_EQ(Turn(), 0.0f) << "not turning before the mark has popped in";
    At(2.8 + 3 * kFrame);
    EXPECT_EQ(MarkScale(), 1.0f);
    EXPECT_LT(Turn(), 0.0f) << "turning clockwise";
}

TEST_F(TitleTest, TheTurnsAddUpAQuarterEveryOneAndAHalfSecondsToAFullTurnThenTheMarkRests) {
    title->Show();
    At(2.8 + 0.5);
    EXPECT_NEAR(Turn(), -90, 0.01);
    At(2.8 + 1.45);
    EXPECT_NEAR(Turn(), -90, 0.01) << "resting for a second";
    At(2.8 + 1.5 + 0.5);
    EXPECT_NEAR(Turn(), -180, 0.01);

    title->Init(); // hidden again, but the turning goes on
    EXPECT_EQ(MarkScale(), 0.0f);
    EXPECT_EQ(title->Base->color.a, 0.0f);
    At(2.8 + 4.5 + 0.5);
    EXPECT_NEAR(Turn(), -360, 0.01);
    EXPECT_NEAR(std::fmod(Turn(), 360.0f), 0, 0.01) << "after four turns it is upright again";
    At(2.8 + 9);
    EXPECT_NEAR(Turn(), -360, 0.01) << "and rests";
    EXPECT_TRUE(title->Resting());
}

// Left alone the title comes to rest, sparkles and mark, with nothing to wake the loop for; a press
// turns the mark round once more and starts the sparkles' waves, and a press while it turns adds
// no second turning.
TEST_F(TitleTest, APressTurnsTheRestingMarkRoundOnceMore) {
    title->Show();
    At(2.8 + 5.1);
    ASSERT_TRUE(title->Resting());
    EXPECT_TRUE(title->effect->Resting());
    EXPECT_FALSE(rt.SecondsUntilNextWork().has_value()) << "a title left alone costs nothing";

    PressDown({10, 10});
    Release({10, 10});
    EXPECT_FALSE(title->Resting());
    EXPECT_LT(Sparkle(3), 1.0f) << "a new wave";
    At(2.8 + 5.1 + 1);
    PressDown({10, 10}); // while it turns
    Release({10, 10});
    At(2.8 + 5.1 + 10);
    EXPECT_NEAR(Turn(), -720, 0.01) << "one more full turn";
    EXPECT_TRUE(title->Resting());
}

TEST_F(TitleTest, TheChainStopsWhereAPartIsMissing) {
    title->number = {};
    title->Show();
    At(4);
    EXPECT_EQ(title->line->fillAmount, 1.0f);
    EXPECT_EQ(rt.GetScheduler().RunningTasks(), 0u) << "no mark, no turning";

    title->line = {};
    title->number = engine::HandleTo(title->GetObject().FindChild("Mark")->GetComponent<engine::Image>());
    title->Init();
    title->Show();
    At(8);
    EXPECT_EQ(MarkScale(), 0.0f) << "no line, no mark";
}

TEST_F(TitleTest, TheSparklesStartWhenTheLineHasDrawnItself) {
    title->Show();
    At(2.45);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Sparkle(i), 0.0f);
    At(2.5 + 1.0 + kFrame);
    EXPECT_EQ(Sparkle(0), 1.0f);
    EXPECT_LT(Sparkle(1), 1.0f);
}

TEST_F(TitleTest, EverySparkleFullGrownIsInsideTheScreenAtEverySupportedShape) {
    // 9:16, a phone at 9:19.5, a tall one at 9:22, and a small 9:16 view of a desktop window.
    const engine::Vec2 screens[] = {{1080, 1920}, {390, 844}, {1080, 2640}, {450, 800}};
    for (const engine::Vec2 screen : screens) {
        rt.SetScreenSize(screen);
        Step();
        for (auto& image : title->effect->imgs)
            image->GetTransform().localScale = {1, 1, 1};
        int sparkles = 0;
        for (const engine::DrawCommand& command : engine::BuildDrawList(rt).commands) {
            const auto* quad = std::get_if<engine::QuadCommand>(&command);
            if (!quad || !quad->sprite || quad->sprite->name != "sparkle") continue;
            ++sparkles;
            const engine::Rect& r = quad->rect;
            for (const engine::Vec2 corner : {engine::Vec2{r.x, r.y}, {r.x + r.width, r.y + r.height}}) {
                const engine::Vec2 p = quad->toScreen.Apply(corner);
                EXPECT_TRUE(p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y)
                    << "sparkle " << sparkles << " reaches " << p.x << "," << p.y << " on " << screen.x << "x"
                    << screen.y;
            }
        }
        EXPECT_EQ(sparkles, 4) << screen.x << "x" << screen.y;
    }
}

// Eight sparkles on one effect, without the title.
class TitleEffectTest : public widgets_test::WidgetFixture {
protected:
    TitleEffectTest() {
        engine::Runtime::BuildBatch batch(rt);
        engine::Object* host = rt.CreateObject("Sparkles", canvasObject);
        host->AddComponent<engine::RectTransform>();
        for (int i = 0; i < 9; ++i) {
            engine::Object* s = rt.CreateObject("Sparkle", host);
            s->AddComponent<engine::RectTransform>();
            s->AddComponent<engine::Image>();
            if (i == 2) s->SetActive(false); // left out of the wave
        }
        effect = host->AddComponent<TitleEffect>();
    }
    float Scale(std::size_t i) const { return effect->imgs.at(i)->GetTransform().localScale.x; }
    TitleEffect* effect = nullptr;
};

TEST_F(TitleEffectTest, EachWaveGrowsImagesInTurnAndTheNextOneCutsOffTheLateOnes) {
    effect->Show();
    ASSERT_EQ(effect->imgs.size(), 8u) << "the active images only";
    StepSeconds(0.3 * 3 + 1 + 0.02); // image i is full at 0.3 i + 1 s
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Scale(i), 1.0f) << "image " << i;
    EXPECT_LT(Scale(4), 1.0f);

    std::vector<float> largest(8, 0);
    for (int frame = 0; frame < 2 * 60; ++frame) { // the second wave, up to the third
        Step();
        for (std::size_t i = 0; i < 8; ++i)
            largest[i] = std::max(largest[i], Scale(i));
        if (frame == 4) {
            EXPECT_LT(Scale(4), 0.1f) << "reset by the wave at 2 s";
        }
    }
    EXPECT_EQ(largest[3], 1.0f);
    EXPECT_GT(largest[4], 0.7f);
    EXPECT_LT(largest[4], 0.9f) << "image 4 never reaches full size";
    EXPECT_GT(largest[6], 0.0f);
    EXPECT_EQ(largest[7], 0.0f) << "image 7 starts after 2.1 s, when the next wave has begun";

    effect->Show(); // a second Show replaces the repetition
    EXPECT_EQ(rt.GetScheduler().PendingCalls(), 1u);
}

// After its waves the effect rests: every sparkle at full size, nothing due, so the loop can sleep;
// a press then starts the waves again, and a press while they run adds none.
TEST_F(TitleEffectTest, AfterItsWavesTheEffectRestsUntilAPress) {
    effect->Show();
    PressDown({10, 10}); // while the waves run
    Release({10, 10});
    EXPECT_EQ(rt.GetScheduler().PendingCalls(), 1u);
    const double lastWaveEnds = (TitleEffect::kWaves - 1) * TitleEffect::kRepeatSeconds +
                                7 * TitleEffect::kStaggerSeconds + TitleEffect::kGrowSeconds;
    StepSeconds(lastWaveEnds + 0.1);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(Scale(i), 1.0f) << "image " << i;
    EXPECT_TRUE(effect->Resting());
    EXPECT_EQ(rt.GetScheduler().PendingCalls(), 0u);
    EXPECT_FALSE(rt.SecondsUntilNextWork().has_value()) << "nothing left to wake the loop for";

    PressDown({10, 10});
    EXPECT_LT(Scale(7), 1.0f) << "a new wave";
    EXPECT_EQ(rt.GetScheduler().PendingCalls(), 1u);
    Release({10, 10});
}

} // namespace

// Pictures drawn for the screen's pixel size across resizes: a lone change is drawn for in the
// next frame, a run of changes once the size holds still (with the frame loop woken for it),
// nothing for a change that leaves the scale alone, a picture hidden through a resize is drawn
// again when shown, one scaled to nothing after those on show, and with a frame budget the pictures
// of a screen are shared out over frames.
#include <chrono>

#include "content/ui/ScreenArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Brisvan::ScreenArt;

class ScreenArtTest : public testing_support::RuntimeFixture {
protected:
    ScreenArtTest() {
        rt.SetScreenSize({540, 960});
        engine::Object* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        picture = rt.CreateObject("Picture", canvas);
        picture->AddComponent<engine::RectTransform>();
        art = Brisvan::DrawForScreen(*picture, [this](float scale) { drawn.push_back(scale); });
        Step();
    }
    void Resize(engine::Vec2 size) {
        rt.SetScreenSize(size);
        Step();
    }

    engine::Object* picture = nullptr;
    ScreenArt* art = nullptr;
    std::vector<float> drawn;
};

TEST_F(ScreenArtTest, ALoneResizeIsDrawnForInTheNextFrameAndOnlyARealChangeIsDrawnFor) {
    ASSERT_EQ(drawn, (std::vector<float>{0.5f})) << "drawn once as it is built";
    Resize({720, 1280});
    EXPECT_EQ(drawn.back(), 720.0f / 1080);
    StepSeconds(1);
    Resize({720, 1280}); // the same size
    StepSeconds(1);
    Resize({1000, 1280}); // wider, but the height still sets the scale
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(ScreenArtTest, AWindowEdgeBeingDraggedIsDrawnForOnceItHoldsStill) {
    StepSeconds(1);
    Resize({600, 1066}); // the first change of the drag is drawn for at once
    ASSERT_EQ(drawn.size(), 2u);
    for (float w = 610; w <= 700; w += 10)
        Resize({w, w * 16 / 9});
    EXPECT_EQ(drawn.size(), 2u) << "stretched while it keeps changing";
    // A backend asleep with nothing to do is woken in time to draw.
    const auto wake = rt.SecondsUntilNextWork();
    ASSERT_TRUE(wake.has_value());
    EXPECT_LE(*wake, ScreenArt::kSettleSeconds);
    StepSeconds(ScreenArt::kSettleSeconds + kFrame);
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_FLOAT_EQ(drawn.back(), 700.0f / 1080);
}

TEST_F(ScreenArtTest, APictureHiddenThroughAResizeIsDrawnAgainWhenShown) {
    picture->SetActive(false);
    Resize({1080, 1920});
    EXPECT_EQ(drawn.size(), 1u);
    picture->SetActive(true); // before the frame that shows it
    EXPECT_EQ(drawn.back(), 1.0f);
}

// A closed dialog's pictures (scaled to nothing) wait as for a drag, so the frames right after a
// resize go to the pictures on show.
TEST_F(ScreenArtTest, APictureScaledToNothingIsDrawnForAfterThoseOnShow) {
    engine::Object* closed = rt.CreateObject("Dialog", picture->Parent());
    closed->AddComponent<engine::RectTransform>();
    closed->transform.localScale = {0, 0, 0};
    std::vector<float> hidden;
    Brisvan::DrawForScreen(*closed, [&hidden](float scale) { hidden.push_back(scale); });
    StepSeconds(1);
    Resize({1080, 1920});
    EXPECT_EQ(drawn.back(), 1.0f);
    EXPECT_EQ(hidden.size(), 1u) << "not yet";
    StepSeconds(ScreenArt::kSettleSeconds + 0.05);
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden.back(), 1.0f);
}

// Pictures that take longer than a frame gives: once a frame has spent its time the rest keep their
// old pictures until a later frame, in hierarchy order, and the loop stays awake until the last.
TEST_F(ScreenArtTest, WithAFrameBudgetAResizeIsSharedOutOverFrames) {
    std::vector<std::vector<float>> slow(3);
    std::vector<engine::Object*> pictures;
    for (auto& drawnFor : slow) {
        engine::Object* o = rt.CreateObject("Slow", picture->Parent());
        o->AddComponent<engine::RectTransform>();
        Brisvan::DrawForScreen(*o, [&drawnFor](float scale) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (std::chrono::steady_clock::now() < end) {
            }
            drawnFor.push_back(scale);
        });
        pictures.push_back(o);
    }
    rt.GetFrameBudget().SetSecondsPerFrame(0.001);
    StepSeconds(1);
    Resize({1080, 1920});
    EXPECT_EQ(drawn.back(), 1.0f) << "a quick picture, first";
    EXPECT_EQ(slow[0].back(), 1.0f) << "the frame still had time";
    EXPECT_EQ(slow[1].back(), 0.5f) << "no time left: it waits";
    EXPECT_EQ(slow[2].back(), 0.5f);
    ASSERT_TRUE(rt.SecondsUntilNextWork().has_value());
    EXPECT_EQ(*rt.SecondsUntilNextWork(), 0.0) << "the loop must not sleep before they are drawn";

    pictures[2]->SetActive(false); // hidden while it waits: it leaves the queue
    Step();
    EXPECT_EQ(slow[1].back(), 1.0f);
    EXPECT_EQ(slow[2].size(), 1u);
    EXPECT_FALSE(rt.SecondsUntilNextWork().has_value()) << "nothing left to draw";

    pictures[2]->SetActive(true); // shown again: drawn when a frame has time
    Step();
    EXPECT_EQ(slow[2].back(), 1.0f);
}

} // namespace

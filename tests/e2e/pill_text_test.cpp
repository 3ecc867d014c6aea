// The pills' words as the screen shows them, in every language the game ships: on one line and
// with air between them and the pill's edge, read off the screen's pixels; and the daily's tick
// once today is cleared, big enough to read and in the clear colour.
#include <algorithm>
#include <cmath>

#include "content/Palette.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Game;
using e2e::GameTest;

using Box = e2e::PixelBox;
using e2e::OnCapture;

engine::Object* Pill(Game& game, const std::string& name) {
    for (engine::Button* b : game.Runtime().FindObjectsOfType<engine::Button>())
        if (b->GetObject().Name() == name && b->GetObject().ActiveInHierarchy()) return &b->GetObject();
    return nullptr;
}

// The text of a pill on the capture: the pixels of the label's colour inside the pill, leaving
// out the outline (or the fill's soft edge) along the rim. Reports the narrowest air between the
// text and the rim, and how tall the text's block is.
struct PillText {
    float air = 1e9f; // pixels
    float top = 1e9f, bottom = -1e9f;
    int pixels = 0;
};

PillText ReadPill(const engine::Bitmap& shot, const Box& pill, bool light, float rim) {
    PillText out;
    const float r = (pill.y1 - pill.y0) / 2, cy = (pill.y0 + pill.y1) / 2;
    for (int y = static_cast<int>(pill.y0); y < static_cast<int>(pill.y1); ++y)
        for (int x = static_cast<int>(pill.x0); x < static_cast<int>(pill.x1); ++x) {
            // Depth inside the stadium: the distance to its rim.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float along = std::clamp(px, pill.x0 + r, pill.x1 - r);
            const float depth = r - std::hypot(px - along, py - cy);
            if (depth < rim + 1.5f) continue; // the rim itself
            const std::uint8_t* p = shot.Pixel(x, y);
            const bool neutral = std::abs(p[0] - p[2]) < 40; // not the clear colour's tick
            if (!neutral || (light ? p[0] < 160 : p[0] > 96)) continue;
            out.air = std::min(out.air, depth - rim);
            out.top = std::min(out.top, py), out.bottom = std::max(out.bottom, py);
            ++out.pixels;
        }
    return out;
}

class PillTextTest : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(PillTextTest, EveryPillsWordsStayOnOneLineWithAirToTheRim) {
    Game game(data.Path(), {.language = GetParam()});
    const auto check = [&](const char* screen, std::initializer_list<std::pair<const char*, bool>> pills) {
        const engine::Bitmap shot = game.Backend().Renderer().Capture(game.Runtime());
        const float scale = static_cast<float>(shot.width) / 1080;
        for (const auto& [name, primary] : pills) {
            SCOPED_TRACE(std::string(screen) + ", " + name);
            engine::Object* pill = Pill(game, name);
            ASSERT_NE(pill, nullptr);
            // The pill as drawn: its body, which a touch target's invisible rim may surround.
            engine::Object* body = pill->FindChild("Body");
            ASSERT_NE(body, nullptr);
            const Box box =
                OnCapture(*body->GetComponent<engine::RectTransform>(), static_cast<float>(shot.height));
            const float h = box.y1 - box.y0;
            // Primary pills: light words on the ink; the others: ink words inside an ink outline.
            const PillText text = ReadPill(shot, box, primary, primary ? 1.0f : 5 * scale);
            ASSERT_GT(text.pixels, 20) << "its words are drawn";
            EXPECT_GE(text.air, 0.1f * h) << "the words come near the rim";
            // The label and any caption under it: no wrapped second line.
            float largest = 0;
            for (const engine::Text* t : pill->GetComponentsInChildren<engine::Text>())
                largest = std::max(largest, t->fontSize);
            const bool captioned = pill->FindChild("Body/Caption") != nullptr;
            EXPECT_LT(text.bottom - text.top, (captioned ? 2.2f : 1.3f) * largest * scale) << "one line each";
        }
    };
    ASSERT_TRUE(game.Run("wait 3.5"));
    check("the title", {{"StartButton", true}, {"DailyButton", false}, {"EndlessButton", false}});
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.8"));
    check("the title's options", {{"RestoreButton", false}, {"CloseButton", true}});
    ASSERT_TRUE(
        game.Run("press CloseButton\nwait 0.6\npress StartButton\nwait 1.5\npress OptionButton\nwait 0.8"));
    check("the play screen's options",
          {{"RetryButton", false}, {"ExitButton", false}, {"CloseButton", true}});
}

INSTANTIATE_TEST_SUITE_P(Languages, PillTextTest, testing::Values("en", "ko"));

TEST_F(GameTest, TheDailysTickIsBigEnoughToReadAndInTheClearColour) {
    {
        Game game(data.Path(), {.today = Brisvan::Date{std::chrono::year{2027}, std::chrono::month{1},
                                                       std::chrono::day{4}}});
        ASSERT_TRUE(game.StartPlaying("DailyButton")) << game.Errors();
        ASSERT_TRUE(game.Run("solve\nwait 3"));
    }
    Game game(data.Path(),
              {.today = Brisvan::Date{std::chrono::year{2027}, std::chrono::month{1}, std::chrono::day{4}}});
    ASSERT_TRUE(game.Run("wait 3.5"));
    engine::Object* daily = Pill(game, "DailyButton");
    ASSERT_NE(daily, nullptr);
    engine::Object* mark = daily->FindChild("Body/Mark");
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->ActiveInHierarchy()) << "today is cleared";
    const float pillHeight = daily->FindChild("Body")->GetComponent<engine::RectTransform>()->sizeDelta.y;
    const engine::Vec2 size = mark->GetComponent<engine::RectTransform>()->sizeDelta;
    EXPECT_GE(std::min(size.x, size.y), 0.3f * pillHeight) << "big enough to read";
    const engine::Color fill = mark->GetComponent<engine::Image>()->color;
    EXPECT_LT(std::abs(fill.r - Brisvan::Palette::ClearLight.r) +
                  std::abs(fill.g - Brisvan::Palette::ClearLight.g) +
                  std::abs(fill.b - Brisvan::Palette::ClearLight.b),
              0.02f)
        << "in the clear colour, not a grey";
}

} // namespace

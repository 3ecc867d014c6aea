/*
 * Lays out the daily result card by walking a y offset from the card's top down: title, caption,
 * squares, rows, then the two buttons. The card's height is summed from the same constants before
 * anything is placed, so a change to one block's size or gap has to be made both in that sum and
 * in the walk. Texts are looked up by key and their numbered marks filled in before they are
 * handed to the row builder. The panel is opened last, once its contents and key targets are in
 * place.
 */
#include "content/ui/DailyResultPanel.h"

#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/art/Shapes.h"
#include "content/ui/ButtonTemplates.h"
#include "content/ui/CardPanel.h"
#include "content/ui/SceneBuild.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "content/ui/VectorArt.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CardKeys.h"

namespace Brisvan {
namespace {

// Reference pixels, from the card's top down.
constexpr float kTitleHeight = 88, kCaptionHeight = 56, kGap = 28;
constexpr float kSquare = 64, kSquareGap = 18, kSquareRadius = 14, kOutline = 5;
constexpr float kRowHeight = 92;
constexpr float kRowWidth = CardPanel::kWidth - 2 * 72;
constexpr float kNameShare = 0.3f;
constexpr float kButtonGap = 48;
constexpr engine::Vec2 kButton{340, 128};
constexpr int kRows = 4;

// The blocks and gaps between the two pads add up to 88 + 56 + 28 + 64 + 28 + 4 * 92 + 48 + 128 =
// 808 reference pixels. A new row needs kRows raised, and the height follows from that.
float Height() {
    return CardPanel::kPad + kTitleHeight + kCaptionHeight + kGap + kSquare + kGap + kRowHeight * kRows +
           kButtonGap + kButton.y + CardPanel::kPad;
}

// Replaces the first {0} with the first value, the first {1} with the second, and so on: "{0} /
// {1}" with 12 and 10 gives "12 / 10". A translation may put the marks in another order or leave
// one out, in which case that value is dropped without an error. A mark that appears twice is
// filled once.
std::string Fill(std::string text, std::initializer_list<std::string> values) {
    int n = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

// Here y is the distance from the card's top to the row's top, negated when placed because
// positions grow upwards. The name is held to the row's left edge and the value to its right, in
// shares of 0.3 and 0.7 that together fill the width.
void Row(engine::Runtime& rt, engine::Object* card, float y, const std::string& name,
         const std::string& value, engine::Color ink, bool rule) {
    engine::Object* row = rt.CreateObject("Row", card);
    Ui::Place(row, {0.5f, 1}, {0.5f, 1}, {0, -y}, {kRowWidth, kRowHeight});
    engine::Object* label = rt.CreateObject("Name", row);
    // The names are single short words; the values take the rest, so "365 days in a row" stays
    // on one line.
    Ui::Place(label, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kRowWidth * kNameShare, kRowHeight});
    Ui::AddLabel(label, name, 44, false, ink)->alignment = engine::TextAlign::Left;
    engine::Object* number = rt.CreateObject("Value", row);
    Ui::Place(number, {1, 0.5f}, {1, 0.5f}, {0, 0}, {kRowWidth * (1 - kNameShare), kRowHeight});
    Ui::AddLabel(number, value, 48, true, ink)->alignment = engine::TextAlign::Right;
    if (!rule) return;
    engine::Object* line = rt.CreateObject("Rule", row);
    // Centred on the row's bottom edge, so the line lies half in this row and half in the next.
    Ui::Place(line, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {kRowWidth, 2});
    line->AddComponent<engine::Image>()->color = ink.WithAlpha(0.15f);
}

// The row of squares: filled in the clear colour up to the mark, outlined after it.
void Squares(engine::Runtime& rt, engine::Object* card, float y, int filled, const CardPanelParts& parts) {
    engine::Object* strip = rt.CreateObject("ParMark", card);
    // There is one gap fewer than there are squares. Square i starts at i * (64 + 18), so the
    // third one begins 164 from the strip's left edge.
    const float width = kParMarkSquares * kSquare + (kParMarkSquares - 1) * kSquareGap;
    Ui::Place(strip, {0.5f, 1}, {0.5f, 1}, {0, -y}, {width, kSquare});
    // Sorted into two groups so that the squares of a group can share one sprite.
    std::vector<engine::Handle<engine::Image>> full, empty;
    for (int i = 0; i < kParMarkSquares; ++i) {
        engine::Object* square = rt.CreateObject(i < filled ? "Filled" : "Empty", strip);
        Ui::Place(square, {0, 0.5f}, {0, 0.5f}, {static_cast<float>(i) * (kSquare + kSquareGap), 0},
                  {kSquare, kSquare});
        auto* image = square->AddComponent<engine::Image>();
        image->color = i < filled ? parts.accent : parts.ink.WithAlpha(Palette::QuietAlpha);
        (i < filled ? full : empty).push_back(engine::HandleTo(image));
    }
    // The sprites depend on the screen scale, so they are made inside the callback. It holds
    // handles and checks them, which lets it skip a square that has since been destroyed.
    DrawForScreen(*strip, [full = std::move(full), empty = std::move(empty)](float scale) {
        const engine::SpriteRef solid = Art::MakeRoundedRect(kSquareRadius, scale);
        const engine::SpriteRef outline =
            Vector::MakeRoundedPanel({kSquare, kSquare}, kSquareRadius, scale, kOutline);
        for (const auto& h : full)
            if (engine::Image* i = h.Get()) i->sprite = solid;
        for (const auto& h : empty)
            if (engine::Image* i = h.Get()) i->sprite = outline;
    });
}

} // namespace

CardPanel* OpenDailyResult(engine::Runtime& rt, const DailyResult& result, int streak,
                           std::function<void()> onShare) {
    const CardPanelParts parts = MakeCardPanel(rt, "DailyResult", Height());
    const auto text = [&rt](std::string_view key) { return Ui::Localized(rt, key); };
    float y = CardPanel::kPad;
    CardLabel(rt, parts.card, "Title", text("Daily_ResultTitle"), 60, true, parts.ink, y,
              {kRowWidth, kTitleHeight});
    y += kTitleHeight;
    const std::string size = std::to_string(result.Width) + " \u00D7 " + std::to_string(result.Height);
    CardLabel(rt, parts.card, "Caption", FormatDate(result.Day) + " · " + size, 34, false,
              parts.ink.WithAlpha(Palette::SecondaryTextAlpha), y, {kRowWidth, kCaptionHeight});
    y += kCaptionHeight + kGap;
    Squares(rt, parts.card, y, ParMarkFilled(result.Moves, result.Par), parts);
    y += kSquare + kGap;
    // Below 0 means a past day, which shows a fixed text instead of a count. Exactly 1 has its own
    // singular text, and 0 falls through to the plural one.
    const std::string streakText = streak < 0    ? text("Daily_PastDayShort")
                                   : streak == 1 ? Fill(text("Daily_StreakOne"), {std::to_string(streak)})
                                                 : Fill(text("Daily_Streak"), {std::to_string(streak)});
    const std::pair<std::string, std::string> rows[kRows] = {
        {text("Daily_ResultMoves"),
         Fill(text("Daily_ResultMovesValue"), {std::to_string(result.Moves), std::to_string(result.Par)})},
        {text("Daily_ResultTime"), ClockText(result.Seconds)},
        {text("Daily_ResultHints"), std::to_string(result.Hints)},
        {text("Daily_ResultStreak"), streakText},
    };
    for (int i = 0; i < kRows; ++i) {
        // The last row gets no rule, since the buttons follow it.
        Row(rt, parts.card, y, rows[i].first, rows[i].second, parts.ink, i + 1 < kRows);
        y += kRowHeight;
    }
    y += kButtonGap;
    // The close callback keeps a handle, so a click after the panel is gone does nothing.
    const engine::Handle<CardPanel> self = engine::HandleTo(parts.panel);
    // After the gap, y is the top of the buttons, and half their height leads to their centre
    // line.
    const float buttonY = -(y + kButton.y / 2);
    // Half a button plus 16 to either side of the middle: 340 / 2 + 16 = 186, which leaves 32
    // between the two buttons.
    const float apart = kButton.x / 2 + 16;
    engine::Object* close = Scene::PlaceButton(
        rt, PillButtonTemplate({"ResultCloseButton", "Button_Close", kButton, PillStyle::Secondary}),
        parts.card, {0.5f, 1}, {-apart, buttonY}, [self] {
            if (self) self->Close();
        });
    engine::Object* share =
        Scene::PlaceButton(rt, PillButtonTemplate({"ResultShareButton", "Button_Share", kButton}), parts.card,
                           {0.5f, 1}, {apart, buttonY}, std::move(onShare));
    // A button that could not be made leaves its key target unset.
    if (close) parts.keys->Back = engine::HandleTo(close->GetComponent<engine::Button>());
    if (share) parts.keys->Main = engine::HandleTo(share->GetComponent<engine::Button>());
    parts.panel->Open();
    return parts.panel;
}

} // namespace Brisvan

#include "content/ui/CalendarPanel.h"

#include "content/ui/Sideways.h"
#include "content/ui/UiBuild.h"

#include <string>

#include "content/Palette.h"
#include "content/art/Shapes.h"
#include "content/ui/ButtonTemplates.h"
#include "content/ui/CardPanel.h"
#include "content/ui/PressScale.h"
#include "content/ui/SceneBuild.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CardKeys.h"
#include "game/ui/CommonButton.h"

namespace Brisvan {
namespace {

// Reference pixels, from the card's top down; seven columns, Monday first. Each day is a touch
// target (48 dp) wide and high, its disc drawn smaller in the middle, so the grid is as wide as
// the card can be on the narrowest screen.
constexpr float kTitleHeight = 88, kCaptionHeight = 56, kGap = 24;
constexpr float kHeaderHeight = 56;
constexpr float kPitch = Ui::kTouchTarget, kCell = 112, kRing = 5;
constexpr float kGridWidth = 7 * kPitch;
constexpr float kPad = 16; // beside the grid
constexpr float kCardWidth = kGridWidth + 2 * kPad;
constexpr float kButtonGap = 40;
constexpr engine::Vec2 kButton{400, 128};
// Sideways: the grid at the card's left, the title, the caption and the close button at its
// right; the card only as high as the grid.
constexpr float kSidePad = 40, kSideText = 560;
constexpr float kSideCardWidth = kSidePad + kGridWidth + kSidePad + kSideText + kSidePad;
constexpr float kSideGridX = -kSideCardWidth / 2 + kSidePad + kGridWidth / 2;
constexpr float kSideTextX = kSideCardWidth / 2 - kSidePad - kSideText / 2;

// A month's name over the row where it begins (and over the first row), from its first day's
// column on; one at the grid's right end keeps to it.
constexpr float kMonthHeight = 44;
constexpr float kMonthFont = 30;
constexpr float kMonthMinWidth = 2 * kPitch; // the longest name's room

struct MonthLabel {
    int row = 0, column = 0;
    unsigned month = 1;
};

// Counts the blank cells before the first day as well, and adds 6 so that the division rounds up.
// A first day on a Wednesday gives lead 2, so 30 days need (2 + 30 + 6) / 7 = 5 rows. An empty
// list still gets one row of space.
int Rows(const std::vector<CalendarCell>& days) {
    if (days.empty()) return 1;
    const int lead = IsoWeekday(days.front().Day) - 1;
    return (lead + static_cast<int>(days.size()) + 6) / 7;
}

// Where the names go: the first day's month, and each month that begins later. Where a row would
// hold two names too close for both (a month's last day or two at the first row's end), the later
// month's is kept.
std::vector<MonthLabel> MonthLabels(const std::vector<CalendarCell>& days) {
    std::vector<MonthLabel> out;
    if (days.empty()) return out;
    const int lead = IsoWeekday(days.front().Day) - 1;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0 && days[i].Day.month() == days[i - 1].Day.month()) continue;
        const int at = lead + static_cast<int>(i);
        const MonthLabel label{at / 7, at % 7, static_cast<unsigned>(days[i].Day.month())};
        if (!out.empty() && out.back().row == label.row &&
            static_cast<float>(label.column - out.back().column) * kPitch < kMonthMinWidth)
            out.pop_back();
        out.push_back(label);
    }
    return out;
}

bool HasBand(const std::vector<MonthLabel>& labels, int row) {
    for (const MonthLabel& label : labels)
        if (label.row == row) return true;
    return false;
}

// The grid's height: its rows and the month bands over some of them.
float GridHeight(int rows, const std::vector<MonthLabel>& labels) {
    float height = static_cast<float>(rows) * kPitch;
    for (int row = 0; row < rows; ++row)
        if (HasBand(labels, row)) height += kMonthHeight;
    return height;
}

float Height(float grid) {
    return CardPanel::kPad + kTitleHeight + kCaptionHeight + kGap + kHeaderHeight + grid + kButtonGap +
           kButton.y + CardPanel::kPad;
}

float SideHeight(float grid) {
    return kSidePad + kHeaderHeight + grid + kSidePad;
}

} // namespace

CardPanel* OpenCalendar(engine::Runtime& rt, const std::vector<CalendarCell>& days,
                        std::function<void(Date)> onPick) {
    const int rows = Rows(days);
    const std::vector<MonthLabel> months = MonthLabels(days);
    const float grid = GridHeight(rows, months);
    const CardPanelParts parts = MakeCardPanel(rt, "Calendar", Height(grid), kCardWidth);
    const float sideHeight = SideHeight(grid);
    Ui::Sideways(parts.card, {0.5f, 0.5f}, {0, 0}, engine::Vec2{kSideCardWidth, sideHeight});
    const engine::Vec2 top{0.5f, 1};
    // The title and caption sideways: over the middle of the right part, the button under them.
    const float sideTextTop = sideHeight / 2 - (kTitleHeight + kCaptionHeight + kButtonGap + kButton.y) / 2;
    float y = CardPanel::kPad;
    engine::Text* title = CardLabel(rt, parts.card, "Title", Ui::Localized(rt, "Calendar_Title"), 60, true,
                                    parts.ink, y, {kGridWidth, kTitleHeight});
    Ui::Sideways(&title->GetObject(), top, {kSideTextX, -sideTextTop}, engine::Vec2{kSideText, kTitleHeight});
    y += kTitleHeight;
    engine::Text* caption =
        CardLabel(rt, parts.card, "Caption", Ui::Localized(rt, "Calendar_Caption"), 34, false,
                  parts.ink.WithAlpha(Palette::SecondaryTextAlpha), y, {kGridWidth, kCaptionHeight});
    Ui::Sideways(&caption->GetObject(), top, {kSideTextX, -(sideTextTop + kTitleHeight)},
                 engine::Vec2{kSideText, kCaptionHeight});
    y += kCaptionHeight + kGap;
    const float left = -kGridWidth / 2 + kPitch / 2;
    for (int column = 0; column < 7; ++column) {
        const std::string key = "Weekday_" + std::to_string(column + 1);
        engine::Text* head =
            CardLabel(rt, parts.card, "Weekday", Ui::Localized(rt, key), 30, true,
                      parts.ink.WithAlpha(Palette::SecondaryTextAlpha), y, {kPitch, kHeaderHeight});
        const float x = left + static_cast<float>(column) * kPitch;
        head->GetComponent<engine::RectTransform>()->anchoredPosition.x = x;
        Ui::Sideways(&head->GetObject(), top, {kSideGridX + x, -kSidePad});
    }
    y += kHeaderHeight;
    const float sideY = kSidePad + kHeaderHeight;
    // Each row's top below the weekdays (the same upright and sideways), under its month band
    // when it has one.
    std::vector<float> rowDown;
    for (float down = 0; static_cast<int>(rowDown.size()) < rows; down += kPitch) {
        if (HasBand(months, static_cast<int>(rowDown.size()))) down += kMonthHeight;
        rowDown.push_back(down);
    }
    for (std::size_t i = 0; i < months.size(); ++i) {
        const MonthLabel& m = months[i];
        const float start = left - kPitch / 2 + static_cast<float>(m.column) * kPitch;
        float end = kGridWidth / 2; // up to the next name in the row, or the grid's end
        if (i + 1 < months.size() && months[i + 1].row == m.row)
            end = left - kPitch / 2 + static_cast<float>(months[i + 1].column) * kPitch;
        const bool atEnd = end - start < kMonthMinWidth;
        const float from = atEnd ? end - kMonthMinWidth : start;
        const float down = rowDown[static_cast<std::size_t>(m.row)] - kMonthHeight;
        engine::Text* name =
            CardLabel(rt, parts.card, "Month", Ui::Localized(rt, "Month_" + std::to_string(m.month)),
                      kMonthFont, true, parts.ink.WithAlpha(Palette::SecondaryTextAlpha), y + down,
                      {end - from, kMonthHeight});
        name->alignment = atEnd ? engine::TextAlign::Right : engine::TextAlign::Left;
        engine::RectTransform* rect = name->GetComponent<engine::RectTransform>();
        rect->anchoredPosition.x = (from + end) / 2;
        Ui::Sideways(&name->GetObject(), top, {kSideGridX + rect->anchoredPosition.x, -(sideY + down)});
    }

    const engine::Handle<CardPanel> self = engine::HandleTo(parts.panel);
    std::vector<engine::Handle<engine::Image>> discs, rings;
    std::vector<std::pair<engine::Handle<engine::Image>, float>> todays; // and each one's diameter
    const int lead = days.empty() ? 0 : IsoWeekday(days.front().Day) - 1;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const CalendarCell& cell = days[i];
        const bool today = i + 1 == days.size();
        const int at = lead + static_cast<int>(i);
        const float x = left + static_cast<float>(at % 7) * kPitch;
        const float down = rowDown[static_cast<std::size_t>(at / 7)] + kPitch / 2;
        engine::Object* root =
            rt.CreateObject(("Day_" + std::to_string(DateNumber(cell.Day))).c_str(), parts.card);
        Ui::Place(root, top, {0.5f, 0.5f}, {x, -(y + down)}, {kPitch, kPitch});
        Ui::Sideways(root, top, {kSideGridX + x, -(sideY + down)});
        auto* hit = root->AddComponent<engine::Image>();
        hit->color = {1, 1, 1, 0};
        hit->raycastTarget = true;
        auto* button = root->AddComponent<engine::Button>();
        root->AddComponent<CommonButton>();
        button->AddListener([self, day = cell.Day, onPick] {
            if (!self || self->IsClosing()) return;
            self->Close();
            if (onPick) onPick(day);
        });
        engine::Object* body = rt.CreateObject("Body", root);
        Ui::Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
        body->AddComponent<PressScale>()->button = engine::HandleTo(button);
        // Cleared: a filled disc in the line colour; open: a ring; today's ring in the clear colour.
        auto* face = body->AddComponent<engine::Image>();
        face->color =
            cell.Cleared ? parts.ink : (today ? parts.accent : parts.ink.WithAlpha(Palette::QuietAlpha));
        if (cell.Cleared)
            discs.push_back(engine::HandleTo(face));
        else if (today)
            todays.emplace_back(engine::HandleTo(face), kCell);
        else
            rings.push_back(engine::HandleTo(face));
        if (today && cell.Cleared) { // today stays told apart once cleared: a clear-coloured rim
            constexpr float kRimGrow = kRing + 3;
            engine::Object* rim = rt.CreateObject("Today", body);
            Ui::Stretch(rim, kRimGrow);
            auto* image = rim->AddComponent<engine::Image>();
            image->color = parts.accent;
            todays.emplace_back(engine::HandleTo(image), kCell + 2 * kRimGrow);
        }
        engine::Object* number = rt.CreateObject("Number", body);
        Ui::Stretch(number);
        Ui::AddLabel(number, std::to_string(static_cast<unsigned>(cell.Day.day())), 38, true,
                     cell.Cleared ? parts.paper : parts.ink);
    }
    y += grid + kButtonGap;
    DrawForScreen(*parts.card, [discs = std::move(discs), rings = std::move(rings),
                                todays = std::move(todays)](float scale) {
        for (const auto& h : discs)
            if (engine::Image* i = h.Get()) i->sprite = Art::MakeDisc(kCell, scale);
        for (const auto& h : rings)
            if (engine::Image* i = h.Get()) i->sprite = Art::MakeRing(kCell, kRing, scale);
        for (const auto& [h, diameter] : todays)
            if (engine::Image* i = h.Get()) i->sprite = Art::MakeRing(diameter, kRing, scale);
    });
    engine::Object* close = Scene::PlaceButton(
        rt, PillButtonTemplate({"CalendarCloseButton", "Button_Close", kButton, PillStyle::Secondary}),
        parts.card, top, {0, -(y + kButton.y / 2)}, [self] {
            if (self) self->Close();
        });
    Ui::Sideways(close, top,
                 {kSideTextX, -(sideTextTop + kTitleHeight + kCaptionHeight + kButtonGap + kButton.y / 2)});
    if (close) parts.keys->Back = parts.keys->Main = engine::HandleTo(close->GetComponent<engine::Button>());
    parts.panel->Open();
    return parts.panel;
}

} // namespace Brisvan

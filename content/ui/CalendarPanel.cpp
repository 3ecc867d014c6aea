#include "content/ui/CalendarPanel.h"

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

// Reference pixels, from the card's top down; seven columns, Monday first.
constexpr float kTitleHeight = 88, kCaptionHeight = 56, kGap = 24;
constexpr float kHeaderHeight = 56;
constexpr float kCell = 96, kCellGap = 16, kRing = 5;
constexpr float kGridWidth = 7 * kCell + 6 * kCellGap;
constexpr float kButtonGap = 40;
constexpr engine::Vec2 kButton{400, 128};

// A month's name over the row where it begins (and over the first row), from its first day's
// column on; one at the grid's right end keeps to it.
constexpr float kMonthHeight = 44;
constexpr float kMonthFont = 30;
constexpr float kMonthMinWidth = 2 * kCell + kCellGap; // the longest name's room

struct MonthLabel {
    int row = 0, column = 0;
    unsigned month = 1;
};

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
            static_cast<float>(label.column - out.back().column) * (kCell + kCellGap) < kMonthMinWidth)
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

float Height(int rows, const std::vector<MonthLabel>& labels) {
    float bands = 0;
    for (int row = 0; row < rows; ++row)
        if (HasBand(labels, row)) bands += kMonthHeight;
    return CardPanel::kPad + kTitleHeight + kCaptionHeight + kGap + kHeaderHeight + bands +
           static_cast<float>(rows) * (kCell + kCellGap) + kButtonGap + kButton.y + CardPanel::kPad;
}

} // namespace

CardPanel* OpenCalendar(engine::Runtime& rt, const std::vector<CalendarCell>& days,
                        std::function<void(Date)> onPick) {
    const int rows = Rows(days);
    const std::vector<MonthLabel> months = MonthLabels(days);
    const CardPanelParts parts = MakeCardPanel(rt, "Calendar", Height(rows, months));
    float y = CardPanel::kPad;
    CardLabel(rt, parts.card, "Title", Ui::Localized(rt, "Calendar_Title"), 60, true, parts.ink, y,
              {kGridWidth, kTitleHeight});
    y += kTitleHeight;
    CardLabel(rt, parts.card, "Caption", Ui::Localized(rt, "Calendar_Caption"), 34, false,
              parts.ink.WithAlpha(Palette::SecondaryTextAlpha), y, {kGridWidth, kCaptionHeight});
    y += kCaptionHeight + kGap;
    const float left = -kGridWidth / 2 + kCell / 2;
    for (int column = 0; column < 7; ++column) {
        const std::string key = "Weekday_" + std::to_string(column + 1);
        engine::Text* head =
            CardLabel(rt, parts.card, "Weekday", Ui::Localized(rt, key), 30, true,
                      parts.ink.WithAlpha(Palette::SecondaryTextAlpha), y, {kCell, kHeaderHeight});
        head->GetComponent<engine::RectTransform>()->anchoredPosition.x =
            left + static_cast<float>(column) * (kCell + kCellGap);
    }
    y += kHeaderHeight;
    // Each row's top, below its month band when it has one.
    std::vector<float> rowTop;
    for (int row = 0; row < rows; ++row) {
        if (HasBand(months, row)) y += kMonthHeight;
        rowTop.push_back(y);
        y += kCell + kCellGap;
    }
    for (std::size_t i = 0; i < months.size(); ++i) {
        const MonthLabel& m = months[i];
        const float start = left - kCell / 2 + static_cast<float>(m.column) * (kCell + kCellGap);
        float end = kGridWidth / 2; // up to the next name in the row, or the grid's end
        if (i + 1 < months.size() && months[i + 1].row == m.row)
            end = left - kCell / 2 + static_cast<float>(months[i + 1].column) * (kCell + kCellGap) - kCellGap;
        const bool atEnd = end - start < kMonthMinWidth;
        const float from = atEnd ? end - kMonthMinWidth : start;
        engine::Text* name =
            CardLabel(rt, parts.card, "Month", Ui::Localized(rt, "Month_" + std::to_string(m.month)),
                      kMonthFont, true, parts.ink.WithAlpha(Palette::SecondaryTextAlpha),
                      rowTop[static_cast<std::size_t>(m.row)] - kMonthHeight, {end - from, kMonthHeight});
        name->alignment = atEnd ? engine::TextAlign::Right : engine::TextAlign::Left;
        name->GetComponent<engine::RectTransform>()->anchoredPosition.x = (from + end) / 2;
    }

    const engine::Handle<CardPanel> self = engine::HandleTo(parts.panel);
    std::vector<engine::Handle<engine::Image>> discs, rings;
    std::vector<std::pair<engine::Handle<engine::Image>, float>> todays; // and each one's diameter
    const int lead = days.empty() ? 0 : IsoWeekday(days.front().Day) - 1;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const CalendarCell& cell = days[i];
        const bool today = i + 1 == days.size();
        const int at = lead + static_cast<int>(i);
        const engine::Vec2 centre{left + static_cast<float>(at % 7) * (kCell + kCellGap),
                                  -(rowTop[static_cast<std::size_t>(at / 7)] + kCell / 2)};
        engine::Object* root =
            rt.CreateObject(("Day_" + std::to_string(DateNumber(cell.Day))).c_str(), parts.card);
        Ui::Place(root, {0.5f, 1}, {0.5f, 0.5f}, centre, {kCell, kCell});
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
        Ui::Stretch(body);
        body->AddComponent<PressScale>()->button = engine::HandleTo(button);
        // Cleared: a filled disc in the line colour; open: a ring; today's ring in the clear colour.
        auto* face = body->AddComponent<engine::Image>();
        face->color = cell.Cleared ? parts.ink : (today ? parts.accent : parts.ink.WithAlpha(0.45f));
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
    y += kButtonGap;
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
        parts.card, {0.5f, 1}, {0, -(y + kButton.y / 2)}, [self] {
            if (self) self->Close();
        });
    if (close) parts.keys->Back = parts.keys->Main = engine::HandleTo(close->GetComponent<engine::Button>());
    parts.panel->Open();
    return parts.panel;
}

} // namespace Brisvan

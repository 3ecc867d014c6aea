// The daily's calendar card: each month's name stands over the row where the month begins (the
// first day's month over the first row), above its first day's cell, clear of the cells.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ui/CalendarPanel.h"
#include "content/ui/CardPanel.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/modes/DailyLevels.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace std::chrono;

constexpr Brisvan::Date D(int y, unsigned m, unsigned d) {
    return Brisvan::Date{year{y}, month{m}, day{d}};
}

class CalendarPanelTest : public testing_support::HeadlessFixture {
protected:
    CalendarPanelTest() { rt.CreateObject("Main Camera")->AddComponent<engine::Camera>(); }

    // Opens the calendar that ends on `today` and lets it pop in.
    Brisvan::CardPanel* Open(Brisvan::Date today) {
        std::vector<Brisvan::CalendarCell> cells;
        for (const Brisvan::Date day : Brisvan::LastDays(today, Brisvan::kDailyCalendarDays))
            cells.push_back({day});
        Brisvan::CardPanel* panel = Brisvan::OpenCalendar(rt, cells, nullptr);
        StepSeconds(0.5);
        return panel;
    }
    const engine::RectTransform* Cell(Brisvan::Date day) {
        const engine::Object* o = rt.Find(("Day_" + std::to_string(Brisvan::DateNumber(day))).c_str());
        return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    }
    std::vector<const engine::Text*> Months() {
        std::vector<const engine::Text*> out;
        for (const engine::Text* t : rt.FindObjectsOfType<engine::Text>())
            if (t->GetObject().Name() == "Month") out.push_back(t);
        return out;
    }
};

TEST_F(CalendarPanelTest, EachMonthIsNamedOverTheRowWhereItBegins) {
    const struct {
        Brisvan::Date today;
        std::vector<std::pair<std::string, Brisvan::Date>> names; // each name over that day's cell
    } cases[] = {
        // From a Sunday, the first row's last cell: its name keeps to the grid's end.
        {D(2025, 3, 10), {{"February", D(2025, 2, 9)}, {"March", D(2025, 3, 1)}}},
        // From a month's first day: one name.
        {D(2025, 3, 30), {{"March", D(2025, 3, 1)}}},
        // Over the year's end.
        {D(2026, 1, 20), {{"December", D(2025, 12, 22)}, {"January", D(2026, 1, 1)}}},
        // A month's last day alone before the next one's first, in the same row: the new month's.
        {D(2025, 4, 29), {{"April", D(2025, 4, 1)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Brisvan::FormatDate(c.today));
        Brisvan::CardPanel* panel = Open(c.today);
        ASSERT_NE(panel, nullptr);
        const std::vector<const engine::Text*> months = Months();
        ASSERT_EQ(months.size(), c.names.size());
        for (std::size_t i = 0; i < months.size(); ++i) {
            EXPECT_EQ(months[i]->text, c.names[i].first);
            const auto* label = months[i]->GetComponent<engine::RectTransform>();
            const engine::RectTransform* cell = Cell(c.names[i].second);
            ASSERT_TRUE(label && cell);
            // Above the cell (screen y grows up), not over it, and over its column.
            const engine::Vec2 at = label->ScreenCenter(), under = cell->ScreenCenter();
            EXPECT_GT(at.y, under.y);
            EXPECT_FALSE(cell->ContainsScreenPoint(at));
            EXPECT_TRUE(label->ContainsScreenPoint({under.x, at.y}));
            // Nothing of the row above reaches down to the name.
            const Brisvan::Date above = Brisvan::AddDays(c.names[i].second, -7);
            if (const engine::RectTransform* over = Cell(above)) {
                EXPECT_LT(at.y, over->ScreenCenter().y);
            }
        }
        panel->Close();
        StepSeconds(0.5);
    }
}

} // namespace

// The daily's cleared days as one bit field a year: bit i is the year's day i (0 for the 1st of
// January), written as hex text, four days a digit with the earliest in the digit's lowest bit
// and the trailing zero digits left out. Fifty years of daily play are a few kilobytes, where a
// key a day grew without end.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "game/modes/CalendarDate.h"

namespace Brisvan {

inline constexpr int kDaysInLongestYear = 366;
using YearDays = std::bitset<kDaysInLongestYear>;

// 0 … 365.
int DayOfYear(Date date);
std::string YearDaysText(const YearDays& days);
// Nothing for text that is no such field (a character that is no hex digit, more digits than a
// year has days, or a day past the year's end).
std::optional<YearDays> ParseYearDays(std::string_view text, int year);

} // namespace Brisvan

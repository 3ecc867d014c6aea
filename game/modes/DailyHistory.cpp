/*
 * Writes a year's cleared days as hex text and reads them back; both directions must agree on four
 * days a digit, lowest bit first.
 */
#include "game/modes/DailyHistory.h"

#include <chrono>

namespace Brisvan {
namespace {

// Rounded up: (366 + 3) / 4 = 92 digits, the last holding just days 364 and 365.
constexpr int kDigits = (kDaysInLongestYear + 3) / 4;
constexpr std::string_view kHex = "0123456789abcdef";

int DaysInYear(int year) {
    return std::chrono::year{year}.is_leap() ? 366 : 365;
}

} // namespace

int DayOfYear(Date date) {
    return DaysBetween(Date{date.year(), std::chrono::January, std::chrono::day{1}}, date);
}

// With days 0 and 5 set, the digits are 1 and 2 and the text is "12". No days at all give empty
// text, which ParseYearDays reads back as an empty year.
std::string YearDaysText(const YearDays& days) {
    std::string text;
    for (int digit = 0; digit < kDigits; ++digit) {
        unsigned nibble = 0;
        for (int bit = 0; bit < 4; ++bit) {
            const int day = digit * 4 + bit;
            if (day < kDaysInLongestYear && days[static_cast<std::size_t>(day)]) nibble |= 1u << bit;
        }
        text += kHex[nibble];
    }
    const std::size_t last = text.find_last_not_of('0');
    text.resize(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::optional<YearDays> ParseYearDays(std::string_view text, int year) {
    if (text.size() > static_cast<std::size_t>(kDigits)) return std::nullopt;
    YearDays days;
    for (std::size_t digit = 0; digit < text.size(); ++digit) {
        const std::size_t nibble = kHex.find(text[digit]);
        if (nibble == std::string_view::npos) return std::nullopt;
        for (int bit = 0; bit < 4; ++bit) {
            if (!(nibble & (1u << bit))) continue;
            const int day = static_cast<int>(digit) * 4 + bit;
            // Bit 365 is valid in a leap year alone.
            if (day >= DaysInYear(year)) return std::nullopt;
            days.set(static_cast<std::size_t>(day));
        }
    }
    return days;
}

} // namespace Brisvan

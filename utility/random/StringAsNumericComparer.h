// Natural order for names: digit runs compare by value ("file2" before "file10"), letters
// without regard to case, over UTF-16 code units. Text comes in as UTF-8.
#pragma once

#include <any>
#include <concepts>
#include <optional>
#include <string_view>

namespace Orvik {

class StringAsNumericComparer {
public:
    // Negative, zero or positive; an absent string (std::nullopt) sorts before every present one.
    int Compare(std::optional<std::string_view> x, std::optional<std::string_view> y) const {
        return StringLogicalComparer::Compare(x, y);
    }
    // Untyped values: compared when both hold a string (std::string, std::string_view or a
    // non-null const char*), -1 otherwise. A template so that string arguments never take
    // this overload.
    template <std::same_as<std::any> Any> int Compare(const Any& x, const Any& y) const {
        return CompareObjects(x, y);
    }
    // For the standard algorithms: true when x sorts before y.
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }

    class StringLogicalComparer {
    public:
        StringLogicalComparer() = delete;

        static int Compare(std::optional<std::string_view> s1, std::optional<std::string_view> s2);
        static int Compare(std::u16string_view s1, std::u16string_view s2);
        // Compares the digit runs at i1 and i2; leaves each index on its run's last digit.
        static int CompareNum(std::u16string_view s1, int& i1, std::u16string_view s2, int& i2);
        // `end`: one past the run of digits from `start`; `nzStart`: its first digit after the
        // leading "0"s (equal to `end` for a run of zeros only).
        static void ScanNumEnd(std::u16string_view s, int start, int& end, int& nzStart);
    };

private:
    static int CompareObjects(const std::any& x, const std::any& y);
};

} // namespace Orvik

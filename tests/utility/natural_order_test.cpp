// Natural order: numbers by value, letters without case, punctuation first, over UTF-16 code
// units of any script the game shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utility/random/StringAsNumericComparer.h"

namespace {

using Orvik::StringAsNumericComparer;
using Logical = StringAsNumericComparer::StringLogicalComparer;
using Text = std::optional<std::string_view>;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(NaturalOrder, OrdersPairsTheSameWayInBothArgumentOrders) {
    struct Case {
        Text a, b;
        int sign; // of Compare(a, b)
    };
    const Case cases[] = {
        {"file2", "file10", -1},
        {"007", "7", -1}, // same value: more leading zeros first
        {"x010y", "x10y", -1},
        {"00", "0", -1},
        {"12", "12", 0},
        {"a", "B", -1}, // letters ignore case
        {"B", "c", -1},
        {"abc", "ABC", 0},
        {"_x", "x", -1}, // a name opening with neither letter nor digit comes first
        {" a", "a", -1},
        {"-", "_", -1}, // two non-letters compare as they are
        {"ab", "abc", -1},
        {"", "a", -1},
        {"", "", 0},
        {"a1", "aa", -1}, // a digit before a letter
        {"a~", "aA", -1}, // a non-letter before a letter, whatever its code
        {"1", "a", -1},
        {"x9", "x10", -1},
        {"file２", "file10", -1}, // a fullwidth digit is a digit
        {"Été", "éTÉ", 0},
        {"Я", "я", 0},
        {"가", "나", -1},
        {"파일2", "파일10", -1},
        {"a！", "a가", -1}, // a fullwidth "!" is not a letter and 가 is, whatever their codes
        {"_가", "가", -1},
        {"레벨 9", "레벨 10", -1},
        {std::nullopt, std::nullopt, 0},
        {std::nullopt, "", -1},
        {std::nullopt, "a", -1},
    };
    for (const Case& c : cases) {
        const std::string label =
            std::string(c.a.value_or("<absent>")) + " vs " + std::string(c.b.value_or("<absent>"));
        EXPECT_EQ(Sign(Logical::Compare(c.a, c.b)), c.sign) << label;
        EXPECT_EQ(Sign(Logical::Compare(c.b, c.a)), -c.sign) << label << " (swapped)";
    }
}

TEST(NaturalOrder, CharacterDifferencesAreTheCodeUnitDifference) {
    EXPECT_EQ(Logical::Compare("abc", "abe"), -2);
    EXPECT_EQ(Logical::Compare("AbE", "abc"), 2);
    EXPECT_EQ(Logical::Compare("x1", "x4"), -3);
    EXPECT_EQ(Logical::Compare("#", "!"), '#' - '!');
}

TEST(NaturalOrder, ScanNumEndFindsTheRunAndItsFirstSignificantDigit) {
    struct Case {
        std::u16string_view s;
        int start, end, nzStart;
    };
    const Case cases[] = {
        {u"ab0012c", 2, 6, 4}, {u"000", 0, 3, 3},           {u"7", 0, 1, 0},
        {u"x30y", 1, 3, 1},    {u"0\uFF10\uFF11", 0, 3, 1}, // only the ASCII "0" is skipped as a leading zero
    };
    for (const Case& c : cases) {
        int end = -1, nzStart = -1;
        Logical::ScanNumEnd(c.s, c.start, end, nzStart);
        EXPECT_EQ(end, c.end) << c.start;
        EXPECT_EQ(nzStart, c.nzStart) << c.start;
    }
}

TEST(NaturalOrder, CompareNumLeavesEachIndexOnItsLastDigit) {
    struct Case {
        std::u16string_view s1;
        int i1;
        std::u16string_view s2;
        int i2, result, end1, end2;
    };
    const Case cases[] = {
        {u"x0012y", 1, u"12", 0, -1, 4, 1},  {u"99", 0, u"a100", 1, -1, 1, 3},
        {u"123", 0, u"129", 0, 3 - 9, 2, 2}, {u"5", 0, u"005", 0, 1, 0, 2},
        {u"40", 0, u"40z", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        int i1 = c.i1, i2 = c.i2;
        EXPECT_EQ(Logical::CompareNum(c.s1, i1, c.s2, i2), c.result);
        EXPECT_EQ(i1, c.end1);
        EXPECT_EQ(i2, c.end2);
    }
}

TEST(NaturalOrder, UntypedValuesCompareOnlyWhenBothAreStrings) {
    const StringAsNumericComparer comparer;
    EXPECT_LT(comparer.Compare(std::any(std::string("file2")), std::any(std::string("file10"))), 0);
    EXPECT_GT(comparer.Compare(std::any(std::string_view("b")), std::any("a")), 0);
    EXPECT_EQ(comparer.Compare(std::any("x"), std::any(std::string("X"))), 0);
    EXPECT_EQ(comparer.Compare(std::any(std::string("a")), std::any(5)), -1);
    EXPECT_EQ(comparer.Compare(std::any(5), std::any(std::string("a"))), -1);
    EXPECT_EQ(comparer.Compare(std::any(), std::any()), -1);
    EXPECT_EQ(comparer.Compare(std::any(static_cast<const char*>(nullptr)), std::any("a")), -1);
}

TEST(NaturalOrder, SortsNamesForTheStandardAlgorithms) {
    std::vector<std::string> names{"level10", "Level2", "_draft", "level1", "level02"};
    std::sort(names.begin(), names.end(), StringAsNumericComparer());
    EXPECT_EQ(names, (std::vector<std::string>{"_draft", "level1", "level02", "Level2", "level10"}));
}

} // namespace

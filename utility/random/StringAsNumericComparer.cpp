/*
 * Compares two texts in step, treating each digit run as one number. The UTF-8 overload settles
 * absent values and converts the rest to UTF-16 for the main loop. That loop hands digit runs to
 * CompareNum, which measures them with ScanNumEnd and moves the loop's indices through references.
 */
#include "utility/random/StringAsNumericComparer.h"

#include <string>

#include "utility/common/Unicode.h"

namespace Orvik {
namespace {

using Logical = StringAsNumericComparer::StringLogicalComparer;

bool IsLetterOrDigit(char16_t c) {
    return IsLetter(c) || IsDecimalDigit(c);
}

// The view borrows the characters held or pointed to by the value, so it must not outlive them.
// any_cast matches exact types, so a char* does not count as a const char*.
std::optional<std::string_view> AsText(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&value)) return *v;
    if (const auto* p = std::any_cast<const char*>(&value); p && *p) return std::string_view(*p);
    return std::nullopt;
}

} // namespace

int Logical::Compare(std::optional<std::string_view> s1, std::optional<std::string_view> s2) {
    // Absent is settled before conversion, which keeps it distinct from empty: an absent text
    // sorts before "".
    if (!s1 && !s2) return 0;
    if (!s1) return -1;
    if (!s2) return 1;
    // The converted strings are temporaries that live until this full expression ends, long enough
    // for the views passed on.
    return Compare(std::u16string_view(Utf8ToUtf16(*s1)), std::u16string_view(Utf8ToUtf16(*s2)));
}

int Logical::Compare(std::u16string_view s1, std::u16string_view s2) {
    // Past these three tests both texts have a first unit, which the reads of s1[0], s2[0] and the
    // loop's first pass need.
    if (s1.empty() && s2.empty()) return 0;
    if (s1.empty()) return -1;
    if (s2.empty()) return 1;

    // Names that open with punctuation or a space sort before names that open with a word.
    const bool word1 = IsLetterOrDigit(s1[0]), word2 = IsLetterOrDigit(s2[0]);
    if (word1 && !word2) return 1;
    if (!word1 && word2) return -1;

    const int n1 = static_cast<int>(s1.size()), n2 = static_cast<int>(s2.size());
    for (int i1 = 0, i2 = 0;;) {
        const char16_t c1 = s1[i1], c2 = s2[i2];
        const bool digit1 = IsDecimalDigit(c1), digit2 = IsDecimalDigit(c2);
        if (digit1 && digit2) {
            // Equal runs leave both indices on their last digit, and the increments below then
            // step past them.
            if (const int r = CompareNum(s1, i1, s2, i2)) return r;
        } else if (digit1 != digit2) {
            // Inside a name a digit sorts before any non-digit, so "a1" precedes "ab" and "a-".
            return digit1 ? -1 : 1;
        } else {
            const bool letter1 = IsLetter(c1), letter2 = IsLetter(c2);
            if (letter1 != letter2) return letter1 ? 1 : -1;
            // Names differing just in letter case therefore compare as 0.
            const int diff = letter1 ? ToLower(c1) - ToLower(c2) : c1 - c2;
            if (diff != 0) return diff;
        }
        ++i1;
        ++i2;
        const bool done1 = i1 >= n1, done2 = i2 >= n2;
        if (done1 && done2) return 0;
        if (done1) return -1;
        if (done2) return 1;
    }
}

int Logical::CompareNum(std::u16string_view s1, int& i1, std::u16string_view s2, int& i2) {
    int end1 = 0, nz1 = 0, end2 = 0, nz2 = 0;
    ScanNumEnd(s1, i1, end1, nz1);
    ScanNumEnd(s2, i2, end2, nz2);
    const int length1 = end1 - i1, length2 = end2 - i2;
    // Set before any return. Both runs hold at least one digit, as the caller has checked, so the
    // index never moves back.
    i1 = end1 - 1;
    i2 = end2 - 1;

    // Counting digits after the leading zeros avoids converting to a number, so long runs cannot
    // overflow: "2" against "10" is 1 against 2 digits, giving -1.
    const int significant1 = end1 - nz1, significant2 = end2 - nz2;
    if (significant1 != significant2) return significant1 < significant2 ? -1 : 1;
    for (int a = nz1, b = nz2; a < end1; ++a, ++b)
        if (const int diff = s1[a] - s2[b]) return diff;
    // Same value: the longer run, with more leading zeros, comes first.
    if (length1 == length2) return 0;
    // "007" sorts before "07", and this decides the whole comparison before later characters are
    // seen.
    return length1 > length2 ? -1 : 1;
}

void Logical::ScanNumEnd(std::u16string_view s, int start, int& end, int& nzStart) {
    nzStart = start;
    end = start;
    bool leading = true;
    while (end < static_cast<int>(s.size()) && IsDecimalDigit(s[end])) {
        // Once a non-zero digit clears the flag, later zeros count as significant: "0070" from 0
        // gives nzStart 2 and end 4.
        if (leading && s[end] == u'0')
            ++nzStart;
        else
            leading = false;
        ++end;
    }
}

int StringAsNumericComparer::CompareObjects(const std::any& x, const std::any& y) {
    const auto a = AsText(x), b = AsText(y);
    if (!a || !b) return -1;
    return StringLogicalComparer::Compare(a, b);
}

} // namespace Orvik

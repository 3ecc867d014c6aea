/*
 * Decodes UTF-8 and answers letter, digit and lower-case questions about single UTF-16 units from
 * constant tables and range rules. Utf8ToUtf16 drives NextCodePoint, which checks one sequence at
 * a time and moves the shared position itself. The two class tests binary-search sorted tables,
 * while ToLower picks a per-script helper by block. Nothing mutable is kept between calls, so the
 * functions can be called in any order.
 */
#include "utility/common/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace Orvik {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Inclusive ranges of letters, sorted; checked against the Unicode 14 character database.
constexpr std::pair<char16_t, char16_t> kLetters[] = {
    {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA},
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02C1}, {0x02C6, 0x02D1}, {0x02E0, 0x02E4},
    {0x02EC, 0x02EC}, {0x02EE, 0x02EE}, {0x0370, 0x0374}, {0x0376, 0x0377}, {0x037A, 0x037D},
    {0x037F, 0x037F}, {0x0386, 0x0386}, {0x0388, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1},
    {0x03A3, 0x03F5}, {0x03F7, 0x0481}, {0x048A, 0x052F}, {0x1100, 0x11FF}, {0x1E00, 0x1F15},
    {0x1F18, 0x1F1D}, {0x1F20, 0x1F45}, {0x1F48, 0x1F4D}, {0x1F50, 0x1F57}, {0x1F59, 0x1F59},
    {0x1F5B, 0x1F5B}, {0x1F5D, 0x1F5D}, {0x1F5F, 0x1F7D}, {0x1F80, 0x1FB4}, {0x1FB6, 0x1FBC},
    {0x1FBE, 0x1FBE}, {0x1FC2, 0x1FC4}, {0x1FC6, 0x1FCC}, {0x1FD0, 0x1FD3}, {0x1FD6, 0x1FDB},
    {0x1FE0, 0x1FEC}, {0x1FF2, 0x1FF4}, {0x1FF6, 0x1FFC}, {0x3005, 0x3006}, {0x3031, 0x3035},
    {0x303B, 0x303C}, {0x3041, 0x3096}, {0x309D, 0x309F}, {0x30A1, 0x30FA}, {0x30FC, 0x30FF},
    {0x3105, 0x312F}, {0x3131, 0x318E}, {0x31A0, 0x31BF}, {0x31F0, 0x31FF}, {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xA960, 0xA97C}, {0xAC00, 0xD7A3}, {0xD7B0, 0xD7C6}, {0xD7CB, 0xD7FB},
    {0xF900, 0xFA6D}, {0xFA70, 0xFAD9}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFFBE},
    {0xFFC2, 0xFFC7}, {0xFFCA, 0xFFCF}, {0xFFD2, 0xFFD7}, {0xFFDA, 0xFFDC},
};

// Every decimal-digit run of the BMP is ten code units long, so its first unit is enough.
constexpr char16_t kDigitRuns[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// Both ends are included. NextCodePoint also uses it on UTF-8 bytes, which widen to char16_t
// unchanged.
bool In(char16_t c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}

// Blocks where upper and lower case alternate, the upper form on the even (or odd) unit.
char16_t PairLower(char16_t c, bool upperIsEven) {
    // With upperIsEven true, 0x100 becomes 0x101 and 0x101 stays; with false, 0x139 becomes 0x13A
    // and 0x13A stays.
    return ((c % 2 == 0) == upperIsEven) ? static_cast<char16_t>(c + 1) : c;
}

char16_t Shift(char16_t c, int by) {
    return static_cast<char16_t>(c + by);
}

char16_t LatinLower(char16_t c) {
    // The gap at 0xD7 is the multiplication sign, which has no lower case.
    if (In(c, 0x41, 0x5A) || In(c, 0xC0, 0xD6) || In(c, 0xD8, 0xDE)) return Shift(c, 0x20);
    // Must come before the pair rule below: 0x130 is even and inside 0x100..0x137, so it would
    // otherwise become 0x131, the dotless i.
    if (c == 0x130) return u'i';
    if (In(c, 0x100, 0x137) || In(c, 0x14A, 0x177)) return PairLower(c, true);
    if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E) || In(c, 0x1CD, 0x1DC)) return PairLower(c, false);
    if (In(c, 0x1DE, 0x1EF) || In(c, 0x1F8, 0x21F) || In(c, 0x222, 0x233) || In(c, 0x246, 0x24F))
        return PairLower(c, true);
    if (c == 0x178) return 0xFF;
    if (In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF)) return PairLower(c, true);
    if (c == 0x1E9E) return 0xDF;
    return c;
}

char16_t GreekLower(char16_t c) {
    // 0x3A2 is unassigned, hence the split range.
    if (In(c, 0x391, 0x3A1) || In(c, 0x3A3, 0x3AB)) return Shift(c, 0x20);
    if (In(c, 0x370, 0x373) || In(c, 0x3D8, 0x3EF)) return PairLower(c, true);
    // The accented capitals lie at other distances from their small letters: 0x388 + 0x25 gives
    // 0x3AD, and 0x38E + 0x3F gives 0x3CD.
    if (In(c, 0x388, 0x38A)) return Shift(c, 0x25);
    if (In(c, 0x38E, 0x38F)) return Shift(c, 0x3F);
    if (In(c, 0x3FD, 0x3FF)) return Shift(c, -0x82);
    switch (c) {
    case 0x376:
        return 0x377;
    case 0x37F:
        return 0x3F3;
    case 0x386:
        return 0x3AC;
    case 0x38C:
        return 0x3CC;
    case 0x3CF:
        return 0x3D7;
    case 0x3F4:
        return 0x3B8;
    case 0x3F7:
        return 0x3F8;
    case 0x3F9:
        return 0x3F2;
    case 0x3FA:
        return 0x3FB;
    default:
        return c;
    }
}

char16_t CyrillicLower(char16_t c) {
    if (In(c, 0x400, 0x40F)) return Shift(c, 0x50);
    if (In(c, 0x410, 0x42F)) return Shift(c, 0x20);
    if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF) || In(c, 0x4D0, 0x52F)) return PairLower(c, true);
    // The pairs here start on an odd unit, 0x4C1 with 0x4C2, because 0x4C0 has its small form at
    // the far end of the run, 0x4CF.
    if (In(c, 0x4C1, 0x4CE)) return PairLower(c, false);
    if (c == 0x4C0) return 0x4CF;
    return c;
}

} // namespace

// The caller must pass pos < text.size(), since the lead byte is read without a check.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The sequence length and the allowed range of the second byte, which rules out overlong
    // forms, surrogates and values above U+10FFFF.
    std::size_t length = 0;
    // The special leads narrow this range: E0 9F BF would give 0x7FF, which fits two bytes; ED A0
    // 80 would give the surrogate 0xD800; F4 90 80 80 would give 0x110000.
    unsigned char low = 0x80, high = 0xBF;
    // Leads 0x80..0xC1 and 0xF5..0xFF match no branch and leave length 0, which marks them
    // malformed; C0 and C1 could encode only values below 0x80.
    if (In(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (In(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (In(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    // The size test must stay ahead of the read of the second byte, as it keeps that read and
    // those in the loop inside the text.
    bool valid = length != 0 && pos + length <= text.size() && In(byte(pos + 1), low, high);
    for (std::size_t i = 2; valid && i < length; ++i)
        valid = IsContinuation(byte(pos + i));
    // Skipping just the lead lets the next byte be tried afresh: E2 41 gives U+FFFD and then "A".
    if (!valid) {
        ++pos;
        return kReplacement;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
    // AC starts as 2, grows to 0x82 and ends as 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    pos += length;
    return cp;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more units than it has bytes, four bytes
    // giving two units and a malformed byte one.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = NextCodePoint(text, pos);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600 after the subtraction; its upper bits 0x3D give 0xD83D and its
            // lower ten bits 0x200 give 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

bool IsLetter(char16_t c) {
    // Finds the first range starting after c, so the one before it is the sole candidate; this
    // needs the table sorted and free of overlaps. For 0xD7 the candidate is 0xC0..0xD6, and the
    // answer is false.
    auto it = std::upper_bound(std::begin(kLetters), std::end(kLetters), c,
                               [](char16_t v, const auto& range) { return v < range.first; });
    return it != std::begin(kLetters) && c <= std::prev(it)->second;
}

bool IsDecimalDigit(char16_t c) {
    auto it = std::upper_bound(std::begin(kDigitRuns), std::end(kDigitRuns), c);
    // The first test covers units below 0x30, which have no run before them. For 0x3A the distance
    // from 0x30 is 10, just outside.
    return it != std::begin(kDigitRuns) && c - *std::prev(it) < 10;
}

char16_t ToLower(char16_t c) {
    // Each later limit relies on the earlier lines having taken the lower units, so the order
    // matters. The result is one unit for one unit, which keeps text length unchanged.
    if (c < 0x370 || In(c, 0x1E00, 0x1EFF)) return LatinLower(c);
    if (c < 0x400) return GreekLower(c);
    if (c < 0x530) return CyrillicLower(c);
    if (In(c, 0xFF21, 0xFF3A)) return Shift(c, 0x20);
    return c;
}

} // namespace Orvik

// The few Unicode facts the utility library needs: UTF-8 decoding, UTF-16 conversion, and letter,
// digit and lower-case tests on UTF-16 code units, without a full character database.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvik {

// The code point starting at `pos`, moving `pos` past it. A malformed or cut-off sequence
// yields U+FFFD and moves on by one byte, so every byte is consumed exactly once.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// UTF-8 to UTF-16; code points above the BMP become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);

// Letters (categories Lu, Ll, Lt, Lm, Lo) of the scripts this game shows: Latin (Basic,
// Latin-1, Extended-A/B, IPA, Extended Additional), Greek (with Greek Extended), Cyrillic,
// Hangul (syllables and every Jamo block), kana, Bopomofo, CJK ideographs (with Extension A and
// the compatibility block) and the halfwidth/fullwidth forms. Letters of other scripts, and
// surrogates, count as non-letters.
bool IsLetter(char16_t c);

// Decimal digits (category Nd), every run of the BMP.
bool IsDecimalDigit(char16_t c);

// The simple lower-case form for Basic Latin, Latin-1, Latin Extended-A, the regular pairs of
// Latin Extended-B, Latin Extended Additional, Greek, Cyrillic and fullwidth Latin; any other
// code unit is returned as it is.
char16_t ToLower(char16_t c);

} // namespace Orvik

/*
 * Fills marks by their number: "{0} of {1}" with 3 and 10 gives "3 of 10".
 */
#include "game/core/TextFormat.h"

namespace Brisvan {

std::string FormatNumbers(std::string text, std::initializer_list<int> values) {
    int n = 0;
    for (const int value : values) {
        // n advances even when the mark is absent, so later values keep their own numbers.
        const std::string mark = "{" + std::to_string(n++) + "}";
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), std::to_string(value));
    }
    return text;
}

} // namespace Brisvan

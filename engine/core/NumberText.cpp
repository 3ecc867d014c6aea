#include "engine/core/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

#if !defined(__cpp_lib_to_chars)
// The browser build's C++ library has no floating-point to_chars: the fewest digits that read back
// (its C library knows only the C locale, so the text is the same).
template <class T> std::string Shortest(T value, int maxDigits, T (*read)(const char*, char**)) {
    char text[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (read(text, nullptr) == value) break;
    }
    return text;
}
#endif

} // namespace

std::string ShortestText(double value) {
#if defined(__cpp_lib_to_chars)
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#else
    return Shortest<double>(value, 17, std::strtod);
#endif
}

std::string ShortestText(float value) {
#if defined(__cpp_lib_to_chars)
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#else
    return Shortest<float>(value, 9, std::strtof);
#endif
}

} // namespace engine

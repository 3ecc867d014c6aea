// Text from outside (files, the browser's storage, paths, library messages) may hold bytes that
// are not UTF-8; the log, the state JSON and the screen take only valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);

// The text with every malformed, cut-off, overlong or surrogate sequence replaced by U+FFFD (one
// for each maximal bad part, as the JSON writer replaces them); valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

// A message quoting what came from outside, as one line: control characters become spaces, and a
// text over maxBytes is cut at a character's start and ended with "…".
std::string OneLine(std::string_view text, std::size_t maxBytes = 200);

} // namespace engine

// Finds the game's font files through fontconfig: NanumSquareRound, else NanumBarunGothic.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct FontFile {
    std::string path;
    int index = 0; // the face inside a collection file
};

struct GameFonts {
    std::optional<FontFile> regular, bold;
    bool Any() const { return regular || bold; }
};

// The installed file of `family` nearest to the weight asked for, or nothing when fontconfig
// only knows other families (it always answers with some font; a stand-in is not ours).
std::optional<FontFile> FindFontFile(const std::string& family, bool bold);

// Looked up once per process; a missing weight falls back to the other one.
const GameFonts& FindGameFonts();

} // namespace platform

// Generate's options as a JSON record, as the page's script API (window.brisvan2.generate) and
// the pinned boards of the tests write them. Absent keys keep Generate's defaults.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Result.h"
#include "game/puzzles/Generator.h"

namespace Brisvan {

struct GenerateRecord {
    int width = 4;
    int height = 4;
    int seed = 1; // 0 to 2^31 - 1
    std::string mix = "straight";
    bool junctions = false;
    int obstacles = 0;
    int fixed = 0;
    double fill = 0.7;
    int shapes = 0;
    bool centred = false;
    int minGrade = 0;
    int maxGrade = 0;
    int maxGuesses = -1;

    template <class V> void Fields(V& v) {
        v("width", width), v("height", height), v("seed", seed), v("mix", mix), v("junctions", junctions);
        v("obstacles", obstacles), v("fixed", fixed), v("fill", fill), v("shapes", shapes);
        v("centred", centred), v("minGrade", minGrade), v("maxGrade", maxGrade), v("maxGuesses", maxGuesses);
    }
};

// An error for an unknown mix or a negative seed; Generate judges the rest.
engine::Result<GenerateOptions> OptionsOf(const GenerateRecord& record);

// What the page's generate answers: the board document (FormatBoard's text) and its grade, or
// why there is none.
struct GenerateAnswer {
    std::string board;
    int grade = 0;
    std::string error;
    template <class V> void Fields(V& v) { v("board", board), v("grade", grade), v("error", error); }
};
// The options' text is a few hundred bytes; past this it is refused unread.
inline constexpr std::size_t kMaxGenerateOptionsBytes = 4096;

// Reads the options' JSON text and generates: the answer as JSON text, never a failure.
std::string GenerateFromJson(const std::string& options);

} // namespace Brisvan

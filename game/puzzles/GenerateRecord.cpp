/*
 * Answers a JSON request for a board with JSON: the text is parsed into a record, the record
 * checked and turned into generator options, and the graded board written back. Each stage that
 * fails returns at once with only the error filled, so the board stays empty and the grade 0.
 */
#include "game/puzzles/GenerateRecord.h"

#include "engine/services/Json.h"
#include "game/levels/LevelDocuments.h"

namespace Brisvan {

engine::Result<GenerateOptions> OptionsOf(const GenerateRecord& record) {
    const auto mix = StubMixFromName(record.mix);
    if (!mix) return engine::Result<GenerateOptions>::Fail("unknown mix " + engine::QuoteText(record.mix));
    // Checked before the cast below, which would turn -1 into the valid seed 4294967295.
    if (record.seed < 0) return engine::Result<GenerateOptions>::Fail("the seed cannot be negative");
    GenerateOptions options;
    options.width = record.width;
    options.height = record.height;
    options.seed = static_cast<std::uint32_t>(record.seed);
    options.mix = *mix;
    options.junctions = record.junctions;
    options.obstacles = record.obstacles;
    options.fixed = record.fixed;
    options.fill = record.fill;
    options.shapes = record.shapes;
    options.centred = record.centred;
    options.minGrade = record.minGrade;
    options.maxGrade = record.maxGrade;
    options.maxGuesses = record.maxGuesses;
    return options;
}

std::string GenerateFromJson(const std::string& text) {
    GenerateAnswer answer;
    // Measured before parsing, so an oversized text costs no parse; exactly 4096 bytes still pass.
    if (text.size() > kMaxGenerateOptionsBytes) {
        answer.error =
            "not generate options: longer than " + std::to_string(kMaxGenerateOptionsBytes) + " bytes";
        return engine::WriteRecord(answer);
    }
    auto record = engine::ReadRecord<GenerateRecord>(text);
    if (!record.ok()) {
        answer.error = "not generate options: " + record.error();
        return engine::WriteRecord(answer);
    }
    auto options = OptionsOf(record.value());
    if (!options.ok()) {
        answer.error = options.error();
        return engine::WriteRecord(answer);
    }
    // The graded call, since plain Generate returns the board without its grade.
    auto made = GenerateGraded(options.value());
    if (!made.ok()) {
        answer.error = made.error();
        return engine::WriteRecord(answer);
    }
    answer.board = FormatBoard(made.value().board);
    answer.grade = made.value().grade.grade;
    return engine::WriteRecord(answer);
}

} // namespace Brisvan

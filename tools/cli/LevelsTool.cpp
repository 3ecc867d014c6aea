/*
 * Parses a command line with CLI11 and runs the one subcommand it names on level documents: a
 * single board, several boards or a whole pack folder. The parsed options land in local variables,
 * which are then handed to a Tool method that reads its input, calls the solver, grader,
 * generator, checker or renderer, and returns the exit status. Results go to the out stream, while
 * errors, faults and the progress bar go to err, so output can be piped without messages mixed in.
 * Packing is a chain: the levels are written first, then the table and the check read the folder
 * back from disk.
 */
#include "tools/cli/LevelsTool.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Utf8.h"
#include "engine/services/Json.h"
#include "game/board/BoardRules.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Solver.h"
#include "tools/cli/Render.h"
#include "tools/lib/Checker.h"
#include "tools/lib/Documents.h"
#include "tools/lib/PackCurve.h"
#include "tools/lib/PackRules.h"

namespace Brisvan::Tools {

namespace {

constexpr const char* kProgram = "brisvan2-levels";

// `count`'s answer: the rules' counts in slot order, the clear rule's verdict and its alert.
struct CountReport {
    std::vector<int> counts;
    bool cleared = false;
    bool alert = false;
    // The strings are the names handed to the visitor with each value, so renaming one changes the
    // record. The comma operator runs the calls left to right, which fixes the field order.
    template <class V> void Fields(V& v) { v("counts", counts), v("cleared", cleared), v("alert", alert); }
};

// `solve`'s answer: the turns of the first solved layout found (none when there is none) and
// how many layouts were found, stopping at 2.
struct SolveReport {
    std::vector<int> turns;
    int solutions = 0;
    template <class V> void Fields(V& v) { v("turns", turns), v("solutions", solutions); }
};

// `grade`'s answer for one board: its file, then the grade and its parts.
struct GradeReport {
    std::string file;
    Grade grade;
    // Passing the same visitor on to the grade puts its fields beside "file" in one flat record
    // instead of nesting them under a name.
    template <class V> void Fields(V& v) { v("file", file), grade.Fields(v); }
};

// Carries out one subcommand per public method, each returning an exit status. It keeps references
// to both streams, so they must outlive it.
class Tool {
public:
    Tool(std::ostream& out, std::ostream& err, bool terminal) : out_(out), err_(err), terminal_(terminal) {}

    // Hands back the status it was given, so a caller can report and leave in one statement. It
    // only writes the line and ends nothing itself, which lets GradeFiles carry on with the next
    // board.
    int Fail(int status, const std::string& where, const std::string& why) {
        err_ << kProgram << ": " << where << ": " << why << "\n";
        return status;
    }

    int Count(const std::string& file) {
        auto board = ReadBoardFile(file);
        if (!board.ok()) return Fail(kExitUsage, file, board.error());
        BoardState slots = StateOf(board.value());
        const ConnectResult result = ClearVerdict(slots);
        CountReport report;
        for (const SlotRecord& slot : slots.Slots())
            report.counts.push_back(slot.ConnectCount);
        // These are two separate questions to the same verdict: the clear flag asks whether all is
        // met, the alert only whether the state is OverConnected.
        report.cleared = result.AllMet();
        report.alert = result.State == ConnectState::OverConnected;
        out_ << engine::WriteRecord(report) << "\n";
        return kExitOk;
    }

    int SolveFile(const std::string& file) {
        auto board = ReadBoardFile(file);
        if (!board.ok()) return Fail(kExitUsage, file, board.error());
        // A limit of 2 is enough to tell the cases apart: 0 means no solved layout, 1 a unique
        // one, and 2 more than one, without searching for the rest.
        const SolveResult result = Solve(StateOf(board.value()), 2);
        SolveReport report;
        report.solutions = result.Solutions;
        // Calling front() on an empty vector is undefined, so with no layout found the report
        // keeps its empty turns.
        if (!result.Turns.empty()) report.turns = result.Turns.front();
        out_ << engine::WriteRecord(report) << "\n";
        return kExitOk;
    }

    // One JSON line per board: its file and its grade with the parts it is made of.
    int GradeFiles(const std::vector<std::string>& files) {
        // A bad board does not stop the ones after it, and a later good board does not reset the
        // status. The last failure decides: an unreadable file followed by an ungradable one ends
        // in kExitFault, the other way round in kExitUsage.
        int status = kExitOk;
        for (const std::string& file : files) {
            auto board = ReadBoardFile(file);
            if (!board.ok()) {
                status = Fail(kExitUsage, file, board.error());
                continue;
            }
            auto grade = GradeBoard(StateOf(board.value()));
            if (!grade.ok()) {
                status = Fail(kExitFault, file, grade.error());
                continue;
            }
            GradeReport report{file, std::move(grade).value()};
            out_ << engine::WriteRecord(report) << "\n";
        }
        return status;
    }

    // The same text goes to either destination. A refused generation is reported under the word
    // "generate", since there is no input file to name.
    int GenerateBoard(const GenerateOptions& options, const std::string& outFile) {
        auto board = Generate(options);
        if (!board.ok()) return Fail(kExitUsage, "generate", board.error());
        const std::string text = FormatBoard(board.value());
        if (outFile.empty()) {
            out_ << text;
            return kExitOk;
        }
        auto written = WriteTextFile(outFile, text);
        if (!written.ok()) return Fail(kExitUsage, outFile, written.error());
        return kExitOk;
    }

    int Check(const std::string& folder) {
        std::error_code ec;
        // With the error_code overload a missing or inaccessible path gives false instead of
        // throwing, so it ends in the same message as a path that is a regular file.
        if (!std::filesystem::is_directory(folder, ec)) return Fail(kExitUsage, folder, "not a folder");
        const PackCheck check = CheckPack(folder, Progress("checking"));
        // The bar has to be erased before the faults are printed, because both use err and the
        // first fault would otherwise continue the bar's line.
        EndProgress();
        for (const Fault& fault : check.faults)
            err_ << fault.Line() << "\n";
        out_ << "checked " << check.boards << " boards in " << folder << ": ";
        if (check.faults.empty()) {
            out_ << "no fault\n";
            return kExitOk;
        }
        out_ << check.faults.size() << (check.faults.size() == 1 ? " fault\n" : " faults\n");
        return kExitFault;
    }

    // Levels are built in full before WritePack is called, so a bad curve or a failed build leaves
    // the folder as it was. The default curve path is filled in here, so Table receives the
    // resolved path and reads the same document.
    int Pack(const std::string& folder, std::string curveFile) {
        if (curveFile.empty()) curveFile = (std::filesystem::path(folder) / "curve.json").string();
        auto text = ReadTextFile(curveFile);
        if (!text.ok()) return Fail(kExitUsage, curveFile, text.error());
        auto curve = ParseCurve(text.value());
        if (!curve.ok()) return Fail(kExitUsage, curveFile, "not a curve document: " + curve.error());
        auto levels = BuildPack(curve.value(), Progress("generating"));
        EndProgress();
        if (!levels.ok()) return Fail(kExitUsage, curveFile, levels.error());
        auto written = WritePack(folder, levels.value());
        if (!written.ok()) return Fail(kExitUsage, folder, written.error());
        out_ << "wrote " << levels.value().size() << " levels to " << folder << "\n";
        // A table that cannot be written ends the run before the check. Otherwise the status of
        // the whole command is the check's, so a pack can be written and still return kExitFault.
        if (const int status = Table(folder, curveFile); status != kExitOk) return status;
        return Check(folder);
    }

    // Writes README.md's curve table from the levels as they stand.
    int Table(const std::string& folder, std::string curveFile) {
        if (curveFile.empty()) curveFile = (std::filesystem::path(folder) / "curve.json").string();
        auto text = ReadTextFile(curveFile);
        if (!text.ok()) return Fail(kExitUsage, curveFile, text.error());
        auto curve = ParseCurve(text.value());
        if (!curve.ok()) return Fail(kExitUsage, curveFile, "not a curve document: " + curve.error());
        auto levels = ReadGradedPack(folder);
        if (!levels.ok()) return Fail(kExitFault, folder, levels.error());
        const std::filesystem::path readme = std::filesystem::path(folder) / "README.md";
        const std::string table = CurveTable(curve.value(), levels.value());
        // A failed read of README.md is not an error here: the table then goes into the fallback
        // text, so a pack without that file still gets one. Only a failed write is reported.
        auto written = WriteTextFile(readme, WithTable(ReadTextFile(readme).value_or(""), table));
        if (!written.ok()) return Fail(kExitUsage, readme.string(), written.error());
        out_ << "wrote the curve table of " << levels.value().size() << " levels to " << readme.string()
             << "\n";
        return kExitOk;
    }

    // Once the board has been read, a failure is reported against the PNG path, not the board
    // file.
    int Render(const std::string& file, const RenderOptions& options) {
        auto board = ReadBoardFile(file);
        if (!board.ok()) return Fail(kExitUsage, file, board.error());
        auto drawn = RenderBoard(board.value(), options);
        if (!drawn.ok()) return Fail(kExitUsage, options.png, drawn.error());
        return kExitOk;
    }

private:
    // A bar on the terminal, redrawn in place; nothing when the messages go to a file or a pipe.
    std::function<void(int, int)> Progress(std::string label) {
        // Without a terminal the result is an empty std::function, which throws when invoked, so
        // the code receiving it must test it before each call.
        if (!terminal_) return {};
        // The label is copied because the parameter ends with this call. The captured this means
        // the callback must not outlive the Tool.
        return [this, label](int done, int total) {
            constexpr int kWidth = 30;
            // Multiplying before dividing keeps the fraction in integer arithmetic: 5 of 20 gives
            // 150 / 20 = 7 marks and 23 dots. A total of 0 draws a full bar instead of dividing by
            // zero. done must stay within 0 and total, or one of the two lengths turns negative
            // and its cast to size_t becomes huge.
            const int filled = total > 0 ? done * kWidth / total : kWidth;
            err_ << "\r" << label << " [" << std::string(static_cast<std::size_t>(filled), '#')
                 << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/"
                 << total << std::flush;
            shown_ = true;
        };
    }
    void EndProgress() {
        // The carriage return goes to the start of the line and the escape sequence erases to its
        // end. Both are skipped when no bar was drawn, which keeps control codes out of redirected
        // messages.
        if (shown_) err_ << "\r\033[K" << std::flush;
        shown_ = false;
    }

    std::ostream& out_;
    std::ostream& err_;
    bool terminal_;
    // True from the first drawing of a bar until EndProgress erases it.
    bool shown_ = false;
};

// Takes the accepted --mix words from kStubMixNames, so the option check follows that table.
std::vector<std::string> MixNames() {
    std::vector<std::string> names;
    for (const auto& entry : kStubMixNames)
        names.emplace_back(entry.name);
    return names;
}

} // namespace

int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
    CLI::App app{"Brisvan 2 level tools: count, solve, grade, generate, check, pack, curve and render level "
                 "documents"};
    app.name(kProgram);
    // At most one; none is answered below, so an unknown word is reported as not expected.
    app.require_subcommand(0, 1);

    // The options below bind to these variables by reference and parse fills them in. Several
    // subcommands share one variable, which works because at most one subcommand can be given.
    std::string file, folder, outFile, curveFile;

    CLI::App* count =
        app.add_subcommand("count", "Print the rules' counts, the clear verdict and the alert of a "
                                    "board as stored (one JSON line)");
    count->add_option("FILE", file, "Board document")->required();

    CLI::App* solve =
        app.add_subcommand("solve", "Print the quarter turns per slot that clear a board and the "
                                    "number of solved layouts, stopping at 2 (one JSON line)");
    solve->add_option("FILE", file, "Board document")->required();

    std::vector<std::string> files;
    CLI::App* grade = app.add_subcommand(
        "grade", "Print each board's difficulty as a player solving it by deduction meets it, with its "
                 "parts (one JSON line per board)");
    grade->add_option("FILE", files, "Board documents")->required();

    GenerateOptions gen;
    // Applies when --mix is not given.
    std::string mix = "straight";
    CLI::App* generate =
        app.add_subcommand("generate", "Make one uniquely solvable board document, written solved");
    generate->add_option("--width", gen.width, "Columns")
        ->required()
        ->check(CLI::Range(kMinGeneratedSide, kMaxGeneratedSide));
    generate->add_option("--height", gen.height, "Rows")
        ->required()
        ->check(CLI::Range(kMinGeneratedSide, kMaxGeneratedSide));
    generate->add_option("--seed", gen.seed, "Seed: the same arguments always give the same board")
        ->required();
    generate->add_option("--mix", mix, "Stubs: straight (sides), diagonal (corners) or mixed")
        ->check(CLI::IsMember(MixNames()));
    generate->add_flag("--junctions", gen.junctions,
                       "Allow three-way junctions and crosses (and use one at least)");
    generate->add_option("--obstacles", gen.obstacles, "Obstacle tiles (never turned)")
        ->check(CLI::Range(0, 63));
    generate->add_option("--fixed", gen.fixed, "Fixed (static) tiles")->check(CLI::Range(0, 63));
    generate->add_option("--fill", gen.fill, "Share of cells holding a tile")->check(CLI::Range(0.05, 1.0));
    generate->add_option("--shapes", gen.shapes, "Exactly this many closed shapes (0: any)")
        ->check(CLI::Range(0, 32));
    generate->add_option("--min-grade", gen.minGrade, "Try seeds until the board's grade is at least this")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    generate->add_option("--max-grade", gen.maxGrade, "... and at most this (0: no bound)")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    generate->add_flag("--centred", gen.centred, "Put a tile in every outer row and column");
    generate->add_flag("--tutorial", gen.tutorial, "Set the board's tutorial flag");
    generate->add_option("--out", outFile, "Write the document here instead of to standard output");

    CLI::App* check =
        app.add_subcommand("check", "Check a pack folder (classicinfo and Classic/) and list every fault");
    check->add_option("DIR", folder, "Pack folder")->required();

    CLI::App* pack = app.add_subcommand("pack", "Write the whole Classic pack from its curve, then check it");
    pack->add_option("OUT", folder, "Pack folder (LevelData)")->required();
    pack->add_option("--curve", curveFile, "Curve document (default: OUT/curve.json)");

    CLI::App* table = app.add_subcommand(
        "curve", "Write the curve table (chapters, boards, every level's grade) into DIR/README.md");
    table->add_option("DIR", folder, "Pack folder (LevelData)")->required();
    table->add_option("--curve", curveFile, "Curve document (default: DIR/curve.json)");

    RenderOptions render;
    // Being optional, it keeps a missing --shuffle apart from --shuffle 0, which is a seed like
    // the others.
    std::optional<std::uint32_t> shuffle;
    CLI::App* draw = app.add_subcommand("render", "Draw a board as the game shows it, into a PNG");
    draw->add_option("FILE", file, "Board document")->required();
    draw->add_option("--out", render.png, "PNG to write")->required();
    draw->add_option("--shuffle", shuffle, "Shuffle as a new board is, with this seed");
    draw->add_option("--width", render.width, "Picture width in pixels")->check(CLI::Range(64, 4096));
    draw->add_option("--height", render.height, "Picture height in pixels")->check(CLI::Range(64, 4096));
    draw->add_flag("--dark", render.dark, "Dark theme");

    try {
        // Each element counts as an argument, so args must not start with the program name.
        std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a request for help as an exception too, with the Success code. That text
        // goes to out with kExitOk, while real parse errors become a single line on err and
        // kExitUsage in place of CLI11's own codes.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(e, out, err);
            return kExitOk;
        }
        err << kProgram << ": " << engine::OneLine(e.what()) << " (see " << kProgram << " --help)\n";
        return kExitUsage;
    }

    Tool tool(out, err, terminal);
    // A subcommand converts to true once it was parsed. As no two can be, the order of these tests
    // does not matter.
    if (*count) return tool.Count(file);
    if (*solve) return tool.SolveFile(file);
    if (*grade) return tool.GradeFiles(files);
    if (*generate) {
        // The option check has already limited mix to known names, so the fallback only satisfies
        // the optional.
        gen.mix = StubMixFromName(mix).value_or(StubMix::Straight);
        return tool.GenerateBoard(gen, outFile);
    }
    if (*check) return tool.Check(folder);
    if (*pack) return tool.Pack(folder, curveFile);
    if (*table) return tool.Table(folder, curveFile);
    if (*draw) {
        render.shuffleSeed = shuffle;
        return tool.Render(file, render);
    }
    // The names are written out by hand, so a new subcommand needs adding here as well as to the
    // dispatch above.
    err << kProgram
        << ": a subcommand is needed: count, solve, grade, generate, check, pack, curve or render (see "
        << kProgram << " --help)\n";
    return kExitUsage;
}

} // namespace Brisvan::Tools

// brisvan2-levels as a script calls it: exit status 0, 1 or 2 with a one-line message that names
// the file; `count` giving the rules' counts for shuffled boards; `solve`, `generate`, `pack`
// and `check` on real files; `render` drawing the board.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "content/Palette.h"
#include "engine/core/Random.h"
#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Solver.h"
#include "tests/support/TempFolder.h"
#include "tools/cli/LevelsTool.h"
#include "tools/lib/Documents.h"

namespace {

using namespace Brisvan;
using namespace Brisvan::Tools;
using D = Direction;

// Runs the levels tool inside the test process, with an argument list in and its exit status and
// two text streams out. Boards are written to a folder that lives for one test, the tool reads
// them by path, and its JSON answers are compared with the game library's own rules, solver or
// grader run on the same board. Messages meant for people are checked on the error stream, so
// answers and complaints are kept apart. The last test reads pixels back from rendered pictures.
struct Outcome {
    // Starts at -1, which is none of the tool's exit statuses.
    int status = -1;
    std::string out, err;
};

// The arguments begin with the subcommand, without a program name. `terminal` tells the tool that
// it writes to a terminal, where it may draw a progress bar.
Outcome Tool(const std::vector<std::string>& args, bool terminal = false) {
    std::ostringstream out, err;
    Outcome run;
    run.status = RunLevelsTool(args, out, err, terminal);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Counts line ends, so text that does not end in a newline comes out one short. A message passes
// as one line only if it is properly ended and has no break inside.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Junctions are asked for only on boards wider than 3. Taking value() relies on the generator
// finding a board for these options.
BData Board(int w, int h, StubMix mix, std::uint32_t seed) {
    GenerateOptions options;
    options.width = w, options.height = h, options.mix = mix, options.seed = seed, options.junctions = w > 3;
    return Generate(options).value();
}

class LevelsTool : public testing::Test {
protected:
    // Gives back the full path, which serves both as an argument and as the text to look for in
    // messages.
    std::string Write(const std::string& name, const std::string& text) {
        folder.Write(name, text);
        return (folder / name).string();
    }
    testing_support::TempFolder folder;
};

TEST_F(LevelsTool, BadUsageAndUnreadableFilesExitTwoWithOneLineNamingTheFile) {
    // Here x is a string instead of a number, so the reader can name the exact field, sl[0].x.
    const std::string broken = Write("broken.json", R"({"h":4,"sl":[{"x":"0"}]})");
    const std::string missing = (folder / "missing.json").string();
    const struct {
        std::vector<std::string> args;
        // Either a file, an option or the word that was not understood, depending on what is
        // wrong.
        std::string named; // what the message must name
    } cases[] = {
        {{}, "subcommand"},
        {{"frobnicate"}, "frobnicate"},
        {{"count"}, "FILE"},
        {{"count", missing}, missing},
        {{"solve", broken}, broken},
        {{"render", missing, "--out", (folder / "x.png").string()}, missing},
        {{"generate", "--width", "11", "--height", "3", "--seed", "1"}, "--width"},
        {{"generate", "--width", "3", "--height", "3", "--seed", "1", "--mix", "wavy"}, "--mix"},
        {{"check", missing}, missing},
        {{"pack", folder.Path().string()}, "curve.json"},
        {{"generate", "--width", "3", "--height", "3", "--seed", "1", "--min-grade", "-3"}, "--min-grade"},
        {{"--bo\ngus" + std::string(3000, 's')}, "--bo gus"},
    };
    for (const auto& c : cases) {
        const Outcome run = Tool(c.args);
        EXPECT_EQ(run.status, kExitUsage) << run.err;
        // The last case puts a newline and 3000 letters into one argument. The message must show
        // the break as a space ("--bo gus") to stay on one line, and must shorten the rest to keep
        // below 300 characters.
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.named << ": " << run.err;
        EXPECT_EQ(run.err.rfind("brisvan2-levels: ", 0), 0u) << run.err;
        EXPECT_LT(run.err.size(), 300u) << run.err;
    }
    EXPECT_NE(Tool({"solve", broken}).err.find("sl[0].x"), std::string::npos); // and the reason
    // Help that was asked for is an answer: it goes to the normal output with status 0.
    const Outcome help = Tool({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_NE(help.out.find("generate"), std::string::npos);
}

TEST_F(LevelsTool, CountSolveAndRenderRefuseTheDocumentsTheGameRefuses) {
    const std::string tile = R"({"x":0,"y":0,"cu":true,"cd":true})";
    // Only the width varies; the height and the single tile are valid, so a refusal can come from
    // nothing else.
    auto board = [&](const std::string& h) { return R"({"h":)" + h + R"(,"v":3,"sl":[)" + tile + "]}"; };
    // 65 is the first width past the limit, and 2147483647 still fits an int, so it must be
    // refused by the range and not by the number reader. The large document is valid JSON followed
    // by spaces, which leaves its size as the only reason to refuse it.
    const struct {
        std::string name, text, reason;
    } documents[] = {
        {"minus.json", board("-1"), "h: -1 is outside 1 to 64"},
        {"wide.json", board("65"), "h: 65 is outside 1 to 64"},
        {"widest.json", board("2147483647"), "h: 2147483647 is outside"},
        {"large.json", board("3") + std::string(kMaxBoardDocumentBytes, ' '),
         "larger than the 1048576 bytes"},
    };
    for (const auto& d : documents) {
        const std::string file = Write(d.name, d.text);
        // All four subcommands that read a board must give the same reason for the same document.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"count", file},
              {"solve", file},
              {"grade", file},
              {"render", file, "--out", (folder / "r.png").string()}}) {
            const Outcome run = Tool(args);
            EXPECT_EQ(run.status, kExitUsage) << args[0] << " " << d.name << ": " << run.out;
            EXPECT_EQ(Lines(run.err), 1) << run.err;
            EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(d.reason), std::string::npos) << run.err;
            // A refused board must give a script nothing that it could take for an answer.
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
    }
    // The render runs above named this file, so a refusal has to come before any picture is
    // written.
    EXPECT_FALSE(std::filesystem::exists(folder / "r.png"));
    // Up to the limit a document still reads.
    const std::string full = board("3");
    // Pads to exactly the limit: the document's own length plus the limit less that length. This
    // pins the limit as inclusive.
    const Outcome atLimit =
        Tool({"count", Write("full.json", full + std::string(kMaxBoardDocumentBytes - full.size(), ' '))});
    EXPECT_EQ(atLimit.status, kExitOk) << atLimit.err;
}

TEST_F(LevelsTool, CountGivesTheRulesCountsVerdictAndAlertForShuffledBoards) {
    int cleared = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // Widths run from 3 to 7 and the three stub mixes take turns: seed 4 gives width 7 and mix
        // 1, seed 5 gives width 3 and mix 2.
        const BData board = Board(3 + static_cast<int>(seed % 5), 4, static_cast<StubMix>(seed % 3), seed);
        for (std::uint32_t shuffle = 0; shuffle < 4; ++shuffle) {
            std::vector<SlotRecord> slots = SlotsOf(board);
            // Seeds stay below 31, so each pair of board and shuffle draws from its own sequence:
            // seed 2 with shuffle 1 gives 33, with shuffle 2 gives 64. Shuffle 0 leaves the board
            // solved.
            engine::RandomSource random(shuffle * 31 + seed);
            if (shuffle > 0)
                for (SlotRecord& slot : slots)
                    RotateRand(slot, DrawShuffleTurns(random));
            BData shuffled = board;
            SetSlots(shuffled, slots);
            // The expected counts below come from the slots alone, so they would differ if the
            // tool let this value affect the rules.
            shuffled.r = static_cast<int>(shuffle); // only turns the picture
            const Outcome run = Tool({"count", Write("b.json", FormatBoard(shuffled))});
            ASSERT_EQ(run.status, kExitOk) << run.err;
            ASSERT_EQ(Lines(run.out), 1);
            const auto answer = nlohmann::json::parse(run.out);

            // The expected answer comes from the game's rules on the same slots. The counts are
            // read from this state after ClearVerdict has worked on it, and their order is that of
            // the slots, which the tool must keep.
            BoardState counted(slots);
            const ConnectResult rule = ClearVerdict(counted);
            std::vector<int> counts;
            for (const SlotRecord& slot : counted.Slots())
                counts.push_back(slot.ConnectCount);
            EXPECT_EQ(answer.at("counts").get<std::vector<int>>(), counts);
            EXPECT_EQ(answer.at("cleared").get<bool>(), rule.AllMet());
            // The alert stands for too many meetings only; a board that is merely unfinished has
            // neither alert nor cleared set.
            EXPECT_EQ(answer.at("alert").get<bool>(), rule.State == ConnectState::OverConnected);
            cleared += rule.AllMet();
        }
    }
    // Each of the 12 seeds gives one unshuffled, cleared board. A shuffle may happen to leave a
    // board cleared as well, so the number can be higher.
    EXPECT_GE(cleared, 12); // every unshuffled board, at least

    // Four diagonal stubs at one corner: each of the four tiles meets three, one too many.
    BData over;
    over.h = over.v = 2;
    for (auto [x, y, stub, other] :
         {std::tuple{0, 0, D::UpRight, D::Up}, std::tuple{1, 0, D::UpLeft, D::Up},
          std::tuple{0, 1, D::DownRight, D::Down}, std::tuple{1, 1, D::DownLeft, D::Down}}) {
        SlotRecord slot;
        // The second stub of each tile meets the tile above or below it. Every count is therefore
        // 3 at the shared corner plus 1 on the straight side, which makes the 4 expected below.
        slot.X = x, slot.Y = y, slot.Flags = SlotFlags::Of({stub, other});
        over.sl.push_back(ToSlotData(slot));
    }
    const auto answer = nlohmann::json::parse(Tool({"count", Write("over.json", FormatBoard(over))}).out);
    EXPECT_EQ(answer.at("counts").get<std::vector<int>>(), (std::vector{4, 4, 4, 4}));
    EXPECT_FALSE(answer.at("cleared").get<bool>());
    EXPECT_TRUE(answer.at("alert").get<bool>());
}

TEST_F(LevelsTool, SolveAnswersWithTurnsThatClearTheShuffledBoard) {
    const BData board = Board(6, 6, StubMix::Mixed, 3);
    std::vector<SlotRecord> slots = SlotsOf(board);
    engine::RandomSource random(9);
    for (SlotRecord& slot : slots)
        RotateRand(slot, DrawShuffleTurns(random));
    BData shuffled = board;
    SetSlots(shuffled, slots);
    const Outcome run = Tool({"solve", Write("s.json", FormatBoard(shuffled))});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const auto answer = nlohmann::json::parse(run.out);
    EXPECT_EQ(answer.at("solutions").get<int>(), 1);
    // The turns are applied to the shuffled slots, the state the tool was given, not to the
    // generated board. The test checks that they clear it rather than comparing them with the
    // shuffle, as a shape that looks the same after some turns can be put right in more than one
    // way.
    BoardState solved = ApplyTurns(slots, answer.at("turns").get<std::vector<int>>());
    EXPECT_TRUE(ClearVerdict(solved).AllMet());

    BData empty = board;
    // One tile with stubs and one default record: the stubs have nothing to meet, so there is no
    // solution. That is still an answer, with an empty list of turns, and not an error.
    SetSlots(empty, std::vector<SlotRecord>{slots.front(), {}});
    const auto none = nlohmann::json::parse(Tool({"solve", Write("e.json", FormatBoard(empty))}).out);
    EXPECT_EQ(none.at("solutions").get<int>(), 0);
    EXPECT_TRUE(none.at("turns").empty());
}

TEST_F(LevelsTool, GradeGivesOneLinePerBoardAndFailsOnABoardWithoutOneAnswer) {
    const BData board = Board(6, 6, StubMix::Mixed, 3);
    const std::string good = Write("g.json", FormatBoard(board));
    // The same file given twice must be graded twice, one line for each argument.
    const Outcome run = Tool({"grade", good, good});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    ASSERT_EQ(Lines(run.out), 2);
    // Each output line is a JSON document of its own, so the first is cut off at its newline
    // before parsing.
    const auto line = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
    const Grade expected = GradeBoard(StateOf(board)).value();
    EXPECT_EQ(line.at("file").get<std::string>(), good);
    EXPECT_EQ(line.at("grade").get<int>(), expected.grade);
    EXPECT_EQ(line.at("rounds").get<int>(), expected.rounds);
    EXPECT_EQ(line.at("guesses").get<int>(), expected.guesses);
    EXPECT_EQ(line.at("fixed").get<std::vector<int>>(), expected.fixed);

    BData lone = board;
    // A single tile cut from the board has no partner for its stubs and so no answer to grade.
    SetSlots(lone, std::vector<SlotRecord>{SlotsOf(board).front()});
    // The bad board comes first, to show that the tool goes on to the next file and still ends
    // with the fault status.
    const Outcome bad = Tool({"grade", Write("l.json", FormatBoard(lone)), good});
    EXPECT_EQ(bad.status, kExitFault);
    EXPECT_EQ(Lines(bad.out), 1); // the good board is still graded
    EXPECT_NE(bad.err.find("l.json"), std::string::npos) << bad.err;
}

TEST_F(LevelsTool, GenerateWithAGradeRangeGivesABoardInIt) {
    const std::vector<std::string> args{"generate", "--width",     "5",     "--height", "5",
                                        "--seed",   "4",           "--mix", "mixed",    "--min-grade",
                                        "40",       "--max-grade", "60"};
    const Outcome run = Tool(args);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // Grades the printed board afresh instead of relying on the tool's own search.
    const int grade = GradeBoard(StateOf(ParseBoard(run.out).value())).value().grade;
    EXPECT_GE(grade, 40);
    EXPECT_LE(grade, 60);
    auto never = args;
    // The last argument is the value of --max-grade, so the range becomes 40 to 1.
    never.back() = "1"; // below the least: an empty range
    EXPECT_EQ(Tool(never).status, kExitUsage);
    auto tooHard = args;
    // Index 10 holds the value of --min-grade. Unlike the case above, this one must end with the
    // message that no board was found, still on one line of reasoning for a script: status 2.
    tooHard[10] = "100000", tooHard.back() = "0";
    const Outcome none = Tool(tooHard);
    EXPECT_EQ(none.status, kExitUsage);
    EXPECT_NE(none.err.find("no board of"), std::string::npos) << none.err;
}

TEST_F(LevelsTool, GenerateIsDeterministicAndWritesWhereAsked) {
    const std::vector<std::string> args{"generate",    "--width", "7",       "--height", "6",
                                        "--seed",      "11",      "--mix",   "mixed",    "--junctions",
                                        "--obstacles", "1",       "--fixed", "2"};
    const Outcome first = Tool(args);
    ASSERT_EQ(first.status, kExitOk) << first.err;
    // Running the same arguments twice must give the same text, byte for byte.
    EXPECT_EQ(Tool(args).out, first.out);
    auto withSeed = args;
    // Index 6 is the value of --seed; everything else stays equal, so the seed alone has to change
    // the board.
    withSeed[6] = "12";
    EXPECT_NE(Tool(withSeed).out, first.out);

    auto toFile = args;
    // With --out the board goes to the file and nothing is printed; the file must equal the text
    // printed before.
    toFile.insert(toFile.end(), {"--out", (folder / "g.json").string()});
    const Outcome written = Tool(toFile);
    EXPECT_EQ(written.status, kExitOk);
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(folder.Read("g.json"), first.out);
    const BData board = ParseBoard(first.out).value();
    // In the document h is the width and v the height, which a square board would not show.
    EXPECT_EQ(board.h, 7);
    EXPECT_EQ(board.v, 6);
}

TEST_F(LevelsTool, PackWritesTheCurveAndCheckFindsFaultsWithExitOne) {
    // Two ranges of 2 and 3 levels make five boards, numbered on from one range to the next, so
    // the second range starts at board 3.
    Write("curve.json", R"({"ranges":[
        {"levels":2,"width":3,"height":3,"mix":"straight","fill":0.8,"seed":5,"tutorial":"taps"},
        {"levels":3,"width":5,"height":5,"mix":"mixed","junctions":true,"obstacles":1,"seed":9}]})");
    const Outcome pack = Tool({"pack", folder.Path().string()});
    ASSERT_EQ(pack.status, kExitOk) << pack.err;
    EXPECT_NE(pack.out.find("no fault"), std::string::npos);
    const auto catalogue = JSONHelper::FromJson<LData>(folder.Read("classicinfo.json"));
    // Stops here on a wrong size, since the next line reads the fifth entry.
    ASSERT_EQ(catalogue.value().size(), 5u);
    EXPECT_EQ(catalogue.value()[4].p, "5");
    // The tutorial belongs to the first range only: board 1 carries it and board 3 does not.
    EXPECT_TRUE(ParseBoard(folder.Read("Classic/1.json")).value().t);
    EXPECT_FALSE(ParseBoard(folder.Read("Classic/3.json")).value().t);

    // The same curve writes the same pack, and an old board that is no longer named goes.
    folder.Write("Classic/99.json", "{}");
    // Kept from the first run, both to compare with the second and to make the spoilt board from.
    const std::string before = folder.Read("Classic/4.json");
    ASSERT_EQ(Tool({"pack", folder.Path().string()}).status, kExitOk);
    EXPECT_EQ(folder.Read("Classic/4.json"), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "Classic/99.json"));

    // A spoilt board: exit 1, one line per fault naming its file; the progress bar only on a terminal.
    BData board = ParseBoard(before).value();
    // Two separate faults in one file, a wrong shape count and an unknown tile type, so exactly
    // two lines are expected.
    board.s += 1;
    board.sl[0].t = 9;
    Write("Classic/4.json", FormatBoard(board));
    const Outcome check = Tool({"check", folder.Path().string()});
    EXPECT_EQ(check.status, kExitFault);
    EXPECT_EQ(Lines(check.err), 2) << check.err;
    std::istringstream lines(check.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find((folder / "Classic/4.json").string()), std::string::npos) << line;
    // A carriage return is how the progress bar redraws itself, so its absence shows that no bar
    // got into a script's error output.
    EXPECT_EQ(check.err.find('\r'), std::string::npos);
    // The same check told that it writes to a terminal: the bar appears and runs to the last of
    // the five boards.
    const Outcome onTerminal = Tool({"check", folder.Path().string()}, true);
    EXPECT_NE(onTerminal.err.find("\r"), std::string::npos);
    EXPECT_NE(onTerminal.err.find("5/5"), std::string::npos);

    Write("bad-curve.json", R"({"ranges":[{"levels":1,"mix":"wavy"}]})");
    const Outcome bad =
        Tool({"pack", folder.Path().string(), "--curve", (folder / "bad-curve.json").string()});
    // An unknown mix in the curve counts as bad usage, not as a fault in a board, and the message
    // gives both the file and the word.
    EXPECT_EQ(bad.status, kExitUsage);
    EXPECT_NE(bad.err.find("bad-curve.json"), std::string::npos);
    EXPECT_NE(bad.err.find("wavy"), std::string::npos);
}

// A pixel of a saved picture, as 0-255 channels.
std::array<int, 3> PixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    // A picture that cannot be loaded gives -1 in each channel, which no real pixel holds.
    if (loaded == nullptr) return {-1, -1, -1};
    // Whatever layout the file was loaded in, after this each pixel is four bytes in the order
    // red, green, blue, alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows are stepped by pitch, the length of a row in bytes, which may include padding. The
    // caller must keep x and y inside the picture, as nothing here checks them.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    // Copied out before the surface that owns the bytes is freed.
    std::array<int, 3> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return rgb;
}

// Compares with a little room for smoothing and rounding. A wanted channel of 0.5 becomes 128 and
// accepts 120 to 136.
testing::AssertionResult Looks(const std::array<int, 3>& got, engine::Color want) {
    const int r = static_cast<int>(std::lround(want.r * 255)),
              g = static_cast<int>(std::lround(want.g * 255)),
              b = static_cast<int>(std::lround(want.b * 255));
    if (std::abs(got[0] - r) <= 8 && std::abs(got[1] - g) <= 8 && std::abs(got[2] - b) <= 8)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << got[0] << " " << got[1] << " " << got[2] << ", want " << r << " " << g << " " << b;
}

TEST_F(LevelsTool, RenderDrawsTheBoardAsThePlayScreenShowsIt) {
    // A 2 x 2 loop through the tile centres (±0.5): the camera of a small board shows 5.5 units
    // above and below the centre, so on a 540 x 960 picture a unit is 960 / 11 pixels.
    BData loop;
    loop.h = loop.v = 2;
    // Each tile points at its two neighbours. Row 0 is the lower one, as its tiles point up to row
    // 1.
    for (auto [x, y, a, b] : {std::tuple{0, 0, D::Up, D::Right}, std::tuple{1, 0, D::Up, D::Left},
                              std::tuple{0, 1, D::Down, D::Right}, std::tuple{1, 1, D::Down, D::Left}}) {
        SlotRecord slot;
        slot.X = x, slot.Y = y, slot.Flags = SlotFlags::Of({a, b});
        loop.sl.push_back(ToSlotData(slot));
    }
    const std::string file = Write("loop.json", FormatBoard(loop));
    const std::string solved = (folder / "solved.png").string(),
                      shuffled = (folder / "shuffled.png").string();
    ASSERT_EQ(Tool({"render", file, "--out", solved}).status, kExitOk);
    ASSERT_EQ(Tool({"render", file, "--out", shuffled, "--shuffle", "3"}).status, kExitOk);

    const double unit = 960.0 / 11;
    // Picture rows count downwards while board y grows upwards, so the lower side is below the
    // middle: 480 + 43.6, cut to 523.
    const int bottomSide = static_cast<int>(480 + 0.5 * unit); // the loop's lower side, at y = -0.5
    EXPECT_TRUE(Looks(PixelAt(solved, 270, bottomSide), Palette::ClearLight)); // cleared: the clear colour
    EXPECT_TRUE(Looks(PixelAt(solved, 270, 480), Palette::DefaultLight));      // the hole in the middle
    // One unit left of the middle is column 183, well outside the left tile's centre near column
    // 226, so only background may show there.
    EXPECT_TRUE(Looks(PixelAt(solved, 270 - static_cast<int>(unit), bottomSide), Palette::DefaultLight));
    // Every corner is turned one to three steps, so the loop is open and the tiles keep their
    // default colour: the lower side's middle is bare or drawn in the line colour, never cleared.
    const auto middle = PixelAt(shuffled, 270, bottomSide);
    EXPECT_TRUE(Looks(middle, Palette::DefaultLight) || Looks(middle, Palette::DefaultDark));
    const auto lowerLeft = PixelAt(shuffled, static_cast<int>(270 - 0.5 * unit), bottomSide);
    EXPECT_TRUE(Looks(lowerLeft, Palette::DefaultDark)); // every tile's centre is drawn
}

} // namespace

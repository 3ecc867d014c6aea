// The generator inside the game: the boards a few seeds give are pinned byte for byte (the browser
// build's test asks its page for the same ones and compares them with the same files), the same
// options give the same document, the grade it gives is the grader's, and options no board can meet
// are refused with a reason. After a change to the generator meant to change its boards, write the
// pinned files again: `brisvan2-levels generate` with each entry's options gives its document, and
// `brisvan2-levels grade` its grade.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/Json.h"
#include "game/board/BoardRules.h"
#include "game/levels/LevelDocuments.h"
#include "game/puzzles/GenerateRecord.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Shapes.h"

namespace {

using namespace Brisvan;

const std::string kPinned = std::string(BRISVAN_SOURCE_DIR) + "/tests/game/puzzles/pinned/";

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Pinned {
    std::string name; // the board document is pinned/<name>.json
    GenerateRecord options;
    int grade = 0;
    template <class V> void Fields(V& v) { v("name", name), v("options", options), v("grade", grade); }
};
struct PinnedList {
    std::vector<Pinned> boards;
    template <class V> void Fields(V& v) { v("boards", boards); }
};

GenerateOptions Options(int w, int h, StubMix mix, bool junctions = false, int obstacles = 0, int fixed = 0,
                        double fill = 0.65) {
    GenerateOptions o;
    o.width = w, o.height = h, o.mix = mix, o.junctions = junctions;
    o.obstacles = obstacles, o.fixed = fixed, o.fill = fill;
    return o;
}

TEST(Generator, PinnedSeedsGiveTheirBoardsByteForByte) {
    auto list = engine::ReadRecord<PinnedList>(ReadText(kPinned + "boards.json"));
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_FALSE(list.value().boards.empty());
    for (const Pinned& pinned : list.value().boards) {
        auto options = OptionsOf(pinned.options);
        ASSERT_TRUE(options.ok()) << pinned.name << ": " << options.error();
        auto made = GenerateGraded(options.value());
        ASSERT_TRUE(made.ok()) << pinned.name << ": " << made.error();
        EXPECT_EQ(FormatBoard(made.value().board), ReadText(kPinned + pinned.name + ".json"))
            << pinned.name << " differs: the generator's output changed";
        EXPECT_EQ(made.value().grade.grade, pinned.grade) << pinned.name;
        // And the page's entry gives the same.
        auto answer =
            engine::ReadRecord<GenerateAnswer>(GenerateFromJson(engine::WriteRecord(pinned.options)));
        ASSERT_TRUE(answer.ok()) << answer.error();
        EXPECT_EQ(answer.value().board, FormatBoard(made.value().board)) << pinned.name;
        EXPECT_EQ(answer.value().grade, pinned.grade) << pinned.name;
    }
}

TEST(Generator, TheSameOptionsGiveTheSameDocumentAndTheGradersGrade) {
    GenerateOptions options = Options(8, 8, StubMix::Mixed, true, 1, 1);
    options.seed = 42;
    options.tutorial = true;
    options.page = 17;
    const std::string first = FormatBoard(Generate(options).value());
    EXPECT_EQ(FormatBoard(Generate(options).value()), first);
    const BData board = ReadBoard(first).value();
    EXPECT_TRUE(board.t);
    EXPECT_EQ(board.p, 17);
    const GeneratedBoard graded = GenerateGraded(options).value();
    EXPECT_EQ(FormatBoard(graded.board), first);
    const auto solvedAgain = GradeBoard(StateOf(board));
    ASSERT_TRUE(solvedAgain.ok());
    EXPECT_EQ(graded.grade.grade, solvedAgain.value().grade);
    EXPECT_EQ(graded.grade.guesses, solvedAgain.value().guesses);
    options.seed = 43;
    EXPECT_NE(FormatBoard(Generate(options).value()), first);
}

TEST(Generator, AsksForExactlyTheShapesWanted) {
    for (int shapes = 1; shapes <= 3; ++shapes) {
        GenerateOptions options = Options(5, 5, StubMix::Straight, false, 0, 0, 0.6);
        options.shapes = shapes;
        const BData board = Generate(options).value();
        EXPECT_EQ(board.s, shapes);
        EXPECT_EQ(CountShapes(SlotsOf(board)), shapes);
    }
}

TEST(Generator, RefusesOptionsNoBoardCanMeetWithAReason) {
    const struct {
        GenerateOptions options;
        const char* reason;
    } bad[] = {
        {Options(1, 4, StubMix::Straight), "sides"},
        {Options(4, kMaxGeneratedSide + 1, StubMix::Straight), "sides"},
        {Options(3, 3, StubMix::Straight, false, -1), "negative"},
        {Options(3, 3, StubMix::Straight, false, 5, 4), "too many"},
        // Counts at the top of their range: their sum is no int.
        {Options(3, 3, StubMix::Straight, false, INT_MAX, INT_MAX), "too many"},
        {Options(3, 3, StubMix::Straight, false, 1, INT_MAX), "too many"},
        {Options(3, 3, StubMix::Straight, false, 0, 0, 0), "fill"},
        // On a 2 x 2 board every tile has two sides inside: no room for a straight junction.
        {Options(2, 2, StubMix::Straight, true), "no board"},
    };
    for (const auto& c : bad) {
        auto made = GenerateGraded(c.options);
        ASSERT_FALSE(made.ok()) << c.reason;
        EXPECT_NE(made.error().find(c.reason), std::string::npos) << made.error();
    }
    // The page's entry answers bad options with the reason, never with a board.
    // A value of kilobytes is quoted by its start, a text longer than options ever are not read.
    const struct {
        std::string json;
        const char* reason;
    } texts[] = {
        {R"({"width":8,"height":8,"mix":"wavy"})", "wavy"},
        {R"({"width":8,"height":8,"mix":")" + std::string(2000, 'w') + R"("})", "unknown mix \"www"},
        {R"({"width":8,"height":8,"mix":")" + std::string(5 << 20, 'w') + R"("})", "longer than 4096 bytes"},
        {R"({"width":8,"height":8,"obstacles":2147483647,"fixed":2147483647})", "too many"},
        {R"({"width":8,"height":8,"seed":-3})", "seed"},
        {R"({"width":"8"})", "width"},
        {R"(not json)", "not generate options"},
        {R"({"width":11,"height":8})", "sides"},
    };
    for (const auto& t : texts) {
        auto answer = engine::ReadRecord<GenerateAnswer>(GenerateFromJson(t.json));
        ASSERT_TRUE(answer.ok()) << t.json.substr(0, 80);
        EXPECT_TRUE(answer.value().board.empty()) << t.json.substr(0, 80);
        EXPECT_NE(answer.value().error.find(t.reason), std::string::npos)
            << t.json.substr(0, 80) << ": " << answer.value().error.substr(0, 300);
        EXPECT_LT(answer.value().error.size(), 200u) << t.json.substr(0, 80);
    }
}

TEST(Shapes, PicturesMeetingsTurnsAndGroups) {
    using D = Direction;
    const std::vector<SlotFlags> shapes = SpriteShapes();
    EXPECT_EQ(shapes.size(), 37u); // every line sprite but the empty one
    EXPECT_FALSE(HasOwnSprite(SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft, D::DownRight})));
    EXPECT_FALSE(HasOwnSprite(SlotFlags::Of({D::UpLeft})));
    EXPECT_FALSE(HasOwnSprite(SlotFlags::Of({D::Up, D::Down, D::UpLeft})));
    EXPECT_TRUE(HasOwnSprite(SlotFlags::Of({D::Right, D::UpLeft})));

    EXPECT_EQ(MaxConnections(SlotFlags::Of({D::Up})), 1);
    EXPECT_EQ(MaxConnections(SlotFlags::Of({D::Up, D::DownRight})), 4);
    EXPECT_EQ(DistinctTurns(SlotFlags::Of({D::Up, D::Down, D::Left, D::Right})), 1);
    EXPECT_EQ(DistinctTurns(SlotFlags::Of({D::UpRight, D::DownLeft})), 2);
    EXPECT_EQ(DistinctTurns(SlotFlags::Of({D::Up, D::Right})), 4);

    // Two tiles joined at the corner above their common side, and one that meets nobody.
    auto slot = [](int x, int y, std::initializer_list<D> stubs) {
        SlotRecord s;
        s.X = x, s.Y = y, s.Flags = SlotFlags::Of(stubs);
        return s;
    };
    const std::vector slots{slot(0, 0, {D::UpRight}), slot(3, 3, {D::Up, D::Down}), slot(1, 0, {D::UpLeft})};
    EXPECT_EQ(ShapeGroups(slots), (std::vector{0, 1, 0}));
    EXPECT_EQ(CountShapes(slots), 2);
}

} // namespace

// The tools and the game agree: boards the generator makes, shuffled by the game's own board and
// solved by the tools' solver, end cleared when the turns are tapped through the game's slots;
// and the tools' counting gives the counts the game's board computes.
#include "game/board/BoardRules.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Solver.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using Brisvan::GenerateOptions;
using Brisvan::StubMix;

class GameAgreementTest : public testing_support::BoardFixture {
protected:
    void PlaceData(Brisvan::BData data) {
        data.name = "generated";
        board =
            Brisvan::PlaceClassicBoard(rt, data, Brisvan::MakeBoardTemplate(), Brisvan::MakeSlotTemplate());
        ASSERT_NE(board, nullptr);
        board->Init(); // the game's own shuffle
        Step();
    }
};

TEST_F(GameAgreementTest, SolvedTurnsTappedThroughTheSlotsClearTheBoard) {
    const struct {
        int w, h;
        StubMix mix;
        bool junctions;
        int obstacles, fixed;
    } cases[] = {{3, 3, StubMix::Straight, false, 0, 0},
                 {4, 4, StubMix::Diagonal, false, 0, 0},
                 {5, 5, StubMix::Mixed, true, 0, 0},
                 {5, 4, StubMix::Mixed, true, 1, 2},
                 {6, 6, StubMix::Mixed, true, 0, 1}};
    for (std::uint32_t seed = 1; seed <= 3; ++seed)
        for (const auto& c : cases) {
            GenerateOptions o;
            o.width = c.w, o.height = c.h, o.mix = c.mix, o.junctions = c.junctions;
            o.obstacles = c.obstacles, o.fixed = c.fixed, o.seed = seed;
            auto data = Brisvan::Generate(o);
            ASSERT_TRUE(data.ok()) << data.error();
            PlaceData(data.value());
            const auto solved = Brisvan::Solve(board->State(), 1);
            ASSERT_EQ(solved.Solutions, 1) << c.w << "x" << c.h << " seed " << seed;
            const std::vector<int>& turns = solved.Turns.front();
            bool anyTap = false;
            for (std::size_t i = 0; i < turns.size(); ++i)
                for (int t = 0; t < turns[i]; ++t) {
                    Tap(board->Slots[i].Get());
                    StepSeconds(0.25);
                    anyTap = true;
                }
            if (!anyTap) { // the shuffle left it solved: the check only runs after a tap
                Brisvan::BoardState records = board->State();
                EXPECT_TRUE(Brisvan::ClearVerdict(records).AllMet());
            } else {
                EXPECT_TRUE(play->IsCleared) << c.w << "x" << c.h << " seed " << seed;
            }
            rt.Destroy(&board->GetObject());
            play->IsCleared = false;
            Step();
        }
}

TEST_F(GameAgreementTest, ToolCountsEqualTheBoardsCountsOnRandomShuffles) {
    GenerateOptions o;
    o.width = 6, o.height = 6, o.mix = StubMix::Mixed, o.junctions = true;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        o.seed = seed;
        auto data = Brisvan::Generate(o);
        ASSERT_TRUE(data.ok());
        PlaceData(data.value());
        // One tap runs the board's own count; compare it with the rules' count of the same flags.
        Brisvan::SlotBase* loose = nullptr;
        for (const auto& s : board->Slots)
            if (!s->IsStatic() && s->Type() != Brisvan::SlotType::Obstacle) loose = s.Get();
        ASSERT_NE(loose, nullptr);
        Tap(loose);
        StepSeconds(0.25);
        Brisvan::BoardState records(
            std::vector(board->State().Slots().begin(), board->State().Slots().end()));
        Brisvan::UpdateConnectCount(records);
        for (std::size_t i = 0; i < records.Size(); ++i)
            EXPECT_EQ(board->Slots[i]->ConnectCount(), records[i].ConnectCount);
        rt.Destroy(&board->GetObject());
        play->IsCleared = false;
        Step();
    }
}

} // namespace

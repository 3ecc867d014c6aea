#include "game/puzzles/Grader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Shapes.h"
#include "game/puzzles/Solver.h"

namespace Brisvan {

namespace {

// Bit t: the tile may still face t quarter turns from its given way.
using WayMask = std::uint8_t;

// What a neighbour adds to a slot's count, least and most over a set of the neighbour's ways, for
// each way the slot faces: `range`[own turn * 16 + the neighbour's ways], the least in the low
// byte and the most in the high one, so a count's bounds are summed in one addition.
struct Term {
    std::size_t slot = 0;
    std::array<std::uint16_t, 64> range{};
};

class Reader {
public:
    explicit Reader(const BoardState& board) {
        const std::size_t n = board.Size();
        terms_.resize(n);
        ways_.resize(n);
        required_.resize(n);
        std::vector<std::array<SlotFlags, 4>> turned(n);
        for (std::size_t k = 0; k < n; ++k) {
            ways_[k] = CanTurn(board[k]) ? DistinctTurns(board[k].Flags) : 1;
            required_[k] = RequiredConnectCount(board[k].Flags);
            for (int t = 0; t < 4; ++t)
                turned[k][static_cast<std::size_t>(t)] = RotateFlags(board[k].Flags, t);
        }
        for (std::size_t k = 0; k < n; ++k) {
            for (Direction d : kStubDirections) {
                const std::size_t j = board.NeighbourIndex(k, d);
                if (j == BoardState::npos) continue;
                Term term;
                term.slot = j;
                bool any = false;
                for (int a = 0; a < 4; ++a) {
                    const SlotFlags own = turned[k][static_cast<std::size_t>(a)];
                    std::array<int, 4> meet{};
                    for (int b = 0; b < 4; ++b) {
                        const SlotFlags theirs = turned[j][static_cast<std::size_t>(b)];
                        int meetings = 0;
                        for (const Meeting& m : kMeetings)
                            if (m.neighbour == d && own.Has(m.stub) && theirs.Has(m.partner)) ++meetings;
                        meet[static_cast<std::size_t>(b)] = meetings;
                        any |= meetings > 0;
                    }
                    // Only the ways the neighbour can face count.
                    for (unsigned set = 1; set < 16; ++set) {
                        int least = 4, most = 0;
                        for (int b = 0; b < ways_[j]; ++b) {
                            if ((set & (1u << b)) == 0) continue;
                            least = std::min(least, meet[static_cast<std::size_t>(b)]);
                            most = std::max(most, meet[static_cast<std::size_t>(b)]);
                        }
                        term.range[static_cast<std::size_t>(a * 16) + set] = static_cast<std::uint16_t>(least | most << 8);
                    }
                }
                if (any) terms_[k].push_back(term);
            }
        }
    }

    int Ways(std::size_t k) const { return ways_[k]; }

    // Whether slot k facing `turn` leaves its own count and every neighbour's count reachable,
    // each tile facing one of the ways still open to it.
    // The ways are tried in place and put back.
    bool Holds(std::size_t k, int turn, std::vector<WayMask>& open) const {
        const WayMask before = open[k];
        open[k] = static_cast<WayMask>(1u << turn);
        bool holds = Reachable(k, open);
        for (std::size_t t = 0; holds && t < terms_[k].size(); ++t)
            holds = Reachable(terms_[k][t].slot, open);
        open[k] = before;
        return holds;
    }

private:
    // Some way left to slot k whose count can still come to what it requires.
    bool Reachable(std::size_t k, const std::vector<WayMask>& open) const {
        const int required = required_[k];
        for (int a = 0; a < ways_[k]; ++a) {
            if ((open[k] & (1u << a)) == 0) continue;
            unsigned sum = 0;
            for (const Term& term : terms_[k])
                sum += term.range[static_cast<std::size_t>(a * 16) + open[term.slot]];
            if (static_cast<int>(sum & 0xffu) <= required && required <= static_cast<int>(sum >> 8)) return true;
        }
        return false;
    }

    std::vector<std::vector<Term>> terms_;
    std::vector<int> ways_;
    std::vector<int> required_;
};

} // namespace

engine::Result<Grade> GradeBoard(const BoardState& board) {
    const SolveResult solved = Solve(board, 2);
    if (solved.Solutions != 1)
        return engine::Result<Grade>::Fail(solved.Solutions == 0
                                               ? "the board has no solved layout"
                                               : "the board has more than one solved layout");
    return GradeBoard(board, solved.Turns.front());
}

engine::Result<Grade> GradeBoard(const BoardState& board, std::span<const int> answer) {
    if (answer.size() != board.Size())
        return engine::Result<Grade>::Fail("the answer does not give a turn for every tile");
    const Reader reader(board);
    Grade grade;
    std::vector<WayMask> ways(board.Size());
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < board.Size(); ++k) {
        ways[k] = static_cast<WayMask>((1u << reader.Ways(k)) - 1);
        grade.tiles += CanTurn(board[k]);
        if (reader.Ways(k) > 1) open.push_back(k);
    }
    while (!open.empty()) {
        grade.scan += static_cast<int>(open.size());
        // Every open tile read against the same picture: what this round rules out shows next round.
        std::vector<WayMask> next = ways;
        bool narrowed = false;
        int fixed = 0;
        std::size_t fewest = open.front();
        for (std::size_t k : open) {
            WayMask left = 0;
            for (int t = 0; t < reader.Ways(k); ++t)
                if ((ways[k] & (1u << t)) != 0 && reader.Holds(k, t, ways))
                    left |= static_cast<WayMask>(1u << t);
            if (left == 0) return engine::Result<Grade>::Fail("the reading found a tile with no way left");
            narrowed |= left != ways[k];
            fixed += std::popcount(left) == 1;
            next[k] = left;
            if (std::popcount(left) < std::popcount(next[fewest])) fewest = k;
        }
        if (!narrowed) {
            grade.grade += kGuessCost * static_cast<int>(open.size());
            ++grade.guesses;
            grade.guessedAt.push_back(grade.rounds);
            next[fewest] = static_cast<WayMask>(1u << answer[fewest]);
        } else {
            ++grade.rounds;
            grade.fixed.push_back(fixed);
        }
        ways = std::move(next);
        std::erase_if(open, [&](std::size_t k) { return std::popcount(ways[k]) == 1; });
    }
    grade.grade += grade.scan;
    return grade;
}

} // namespace Brisvan

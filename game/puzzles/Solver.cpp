#include "game/puzzles/Solver.h"

#include <array>
#include <bit>
#include <cstdint>

#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Shapes.h"

namespace Brisvan {

namespace {

// Bit t: the slot may still face t quarter turns from its given flags.
using Mask = std::uint8_t;

// What one neighbour adds to a slot's count, for each way the two of them face.
struct Term {
    int slot = 0;
    std::array<std::array<std::uint8_t, 4>, 4> meet{}; // [own turn][neighbour's turn]
};

struct CountRule {
    int required = 2;
    std::vector<Term> terms;
};

class Search {
public:
    Search(const BoardState& slots, int limit) : slots_(slots), limit_(limit) {
        const std::size_t n = slots.Size();
        rules_.resize(n);
        watchers_.resize(n);
        start_.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const SlotRecord& slot = slots[k];
            start_[k] = CanTurn(slot) ? static_cast<Mask>((1u << DistinctTurns(slot.Flags)) - 1) : Mask{1};
            rules_[k].required = RequiredConnectCount(slot.Flags);
            watchers_[k].push_back(static_cast<int>(k));
        }
        for (std::size_t k = 0; k < n; ++k) {
            for (Direction d : kStubDirections) {
                const SlotRecord* other = slots.Neighbour(k, d);
                if (other == nullptr) continue;
                Term term;
                term.slot = static_cast<int>(slots.NeighbourIndex(k, d));
                bool any = false;
                for (int a = 0; a < 4; ++a) {
                    const SlotFlags own = RotateFlags(slots[k].Flags, a);
                    for (int b = 0; b < 4; ++b) {
                        const SlotFlags theirs = RotateFlags(other->Flags, b);
                        int meetings = 0;
                        for (const Meeting& m : kMeetings)
                            if (m.neighbour == d && own.Has(m.stub) && theirs.Has(m.partner)) ++meetings;
                        term.meet[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                            static_cast<std::uint8_t>(meetings);
                        any |= meetings > 0;
                    }
                }
                if (!any) continue;
                rules_[k].terms.push_back(term);
                watchers_[static_cast<std::size_t>(term.slot)].push_back(static_cast<int>(k));
            }
        }
    }

    SolveResult Run() {
        std::vector<Mask> domains = start_;
        queued_.assign(slots_.Size(), false);
        failures_.assign(slots_.Size(), 1);
        std::vector<int> queue;
        for (std::size_t k = 0; k < slots_.Size(); ++k)
            Enqueue(queue, static_cast<int>(k));
        Explore(std::move(domains), std::move(queue));
        return std::move(result_);
    }

private:
    void Enqueue(std::vector<int>& queue, int rule) {
        if (queued_[static_cast<std::size_t>(rule)]) return;
        queued_[static_cast<std::size_t>(rule)] = true;
        queue.push_back(rule);
    }

    void Explore(std::vector<Mask> domains, std::vector<int> queue) {
        if (!Propagate(domains, queue)) return;
        // The slot with the fewest ways left per weight of the rules that have failed around it:
        // a board that cannot be solved is proved so where it fails, not all over again for
        // every choice elsewhere.
        int pick = -1;
        double best = 0;
        for (std::size_t i = 0; i < domains.size(); ++i) {
            const int options = std::popcount(domains[i]);
            if (options < 2) continue;
            int weight = 0;
            for (int rule : watchers_[i])
                weight += failures_[static_cast<std::size_t>(rule)];
            const double score = static_cast<double>(options) / weight;
            if (pick < 0 || score < best) best = score, pick = static_cast<int>(i);
        }
        if (pick < 0) {
            Record(domains);
            return;
        }
        for (int t = 0; t < 4 && result_.Solutions < limit_; ++t) {
            if ((domains[static_cast<std::size_t>(pick)] & (1u << t)) == 0) continue;
            std::vector<Mask> next = domains;
            next[static_cast<std::size_t>(pick)] = static_cast<Mask>(1u << t);
            std::vector<int> nextQueue;
            for (int rule : watchers_[static_cast<std::size_t>(pick)])
                Enqueue(nextQueue, rule);
            Explore(std::move(next), std::move(nextQueue));
        }
    }

    // Narrows the domains until every queued count rule is consistent; false when one cannot be met.
    bool Propagate(std::vector<Mask>& domains, std::vector<int>& queue) {
        std::vector<int> changed;
        bool ok = true;
        while (!queue.empty()) {
            const int rule = queue.back();
            queue.pop_back();
            queued_[static_cast<std::size_t>(rule)] = false;
            if (!ok) continue; // drain the queue so the flags are clear for the next branch
            changed.clear();
            ok = Revise(rule, domains, changed);
            if (!ok) ++failures_[static_cast<std::size_t>(rule)];
            for (int slot : changed)
                for (int watcher : watchers_[static_cast<std::size_t>(slot)])
                    Enqueue(queue, watcher);
        }
        return ok;
    }

    // One slot's count rule: drop the ways the slot may face that no choice of the neighbours can
    // bring to the required count, then the ways of each neighbour that no remaining way supports.
    bool Revise(int k, std::vector<Mask>& domains, std::vector<int>& changed) {
        const CountRule& rule = rules_[static_cast<std::size_t>(k)];
        const int required = rule.required;
        const Mask own = domains[static_cast<std::size_t>(k)];
        std::array<int, 4> lo{}, hi{};
        std::array<std::array<std::uint8_t, 4>, 8> least{}, most{};
        Mask keep = 0;
        for (int a = 0; a < 4; ++a) {
            if ((own & (1u << a)) == 0) continue;
            for (std::size_t t = 0; t < rule.terms.size(); ++t) {
                const Term& term = rule.terms[t];
                const Mask theirs = domains[static_cast<std::size_t>(term.slot)];
                std::uint8_t mn = 255, mx = 0;
                for (int b = 0; b < 4; ++b) {
                    if ((theirs & (1u << b)) == 0) continue;
                    const std::uint8_t v =
                        term.meet[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
                    mn = std::min(mn, v);
                    mx = std::max(mx, v);
                }
                least[t][static_cast<std::size_t>(a)] = mn;
                most[t][static_cast<std::size_t>(a)] = mx;
                lo[static_cast<std::size_t>(a)] += mn;
                hi[static_cast<std::size_t>(a)] += mx;
            }
            if (lo[static_cast<std::size_t>(a)] <= required && required <= hi[static_cast<std::size_t>(a)])
                keep |= static_cast<Mask>(1u << a);
        }
        if (keep == 0) return false;
        if (keep != own) {
            domains[static_cast<std::size_t>(k)] = keep;
            changed.push_back(k);
        }
        for (std::size_t t = 0; t < rule.terms.size(); ++t) {
            const Term& term = rule.terms[t];
            const Mask theirs = domains[static_cast<std::size_t>(term.slot)];
            if (std::popcount(theirs) <= 1) continue; // a lone way is exact in lo and hi already
            Mask supported = 0;
            for (int b = 0; b < 4; ++b) {
                if ((theirs & (1u << b)) == 0) continue;
                for (int a = 0; a < 4; ++a) {
                    if ((keep & (1u << a)) == 0) continue;
                    const auto ua = static_cast<std::size_t>(a);
                    const int v = term.meet[ua][static_cast<std::size_t>(b)];
                    if (lo[ua] - least[t][ua] + v <= required && required <= hi[ua] - most[t][ua] + v) {
                        supported |= static_cast<Mask>(1u << b);
                        break;
                    }
                }
            }
            if (supported == 0) return false;
            if (supported != theirs) {
                domains[static_cast<std::size_t>(term.slot)] = supported;
                changed.push_back(term.slot);
            }
        }
        return true;
    }

    void Record(const std::vector<Mask>& domains) {
        std::vector<int> turns(domains.size());
        for (std::size_t i = 0; i < domains.size(); ++i)
            turns[i] = std::countr_zero(domains[i]);
        BoardState solved = ApplyTurns(slots_, turns);
        if (!IsCleared(solved).IsCleared()) return; // never happens while the bounds are right
        ++result_.Solutions;
        result_.Turns.push_back(std::move(turns));
    }

    const BoardState& slots_;
    int limit_;
    std::vector<CountRule> rules_;
    std::vector<std::vector<int>> watchers_; // slot -> the count rules that read it
    std::vector<Mask> start_;
    std::vector<bool> queued_;
    std::vector<int> failures_; // per count rule, from 1: how often it emptied a slot's ways
    SolveResult result_;
};

} // namespace

bool CanTurn(const SlotRecord& slot) {
    return slot.Type != SlotType::Obstacle && !slot.IsStatic;
}

SolveResult Solve(const BoardState& slots, int limit) {
    if (limit < 1) return {};
    return Search(slots, limit).Run();
}

BoardState ApplyTurns(BoardState board, std::span<const int> turns) {
    for (std::size_t i = 0; i < board.Size() && i < turns.size(); ++i)
        TurnSlot(board, i, turns[i]);
    return board;
}

} // namespace Brisvan

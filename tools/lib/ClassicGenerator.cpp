/*
 * Makes boards with exactly one solution by building a solved layout first and then testing it.
 * Layout fills the grid at random with shapes whose stubs all find partners, Search looks for a
 * second solution, and Generator refills the cells around a difference until none is left or the
 * attempt is given up. GenerateClassic checks the options and, if grades or guesses are limited,
 * tries further seeds until a board fits. Every random choice in a run draws from one source, so
 * the order of the draws is part of what a seed means.
 */
#include "tools/lib/ClassicGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Shapes.h"
#include "game/puzzles/Solver.h"

namespace Brisvan::Tools {

namespace {

// The solver's search as the pack was made with it: which other layout it meets first decides what
// the generator lays out anew.
// Bit t: the slot may still face t quarter turns from its given flags.
using Mask = std::uint8_t;

// What one neighbour adds to a slot's count, for each way the two of them face.
struct Term {
    // Index of the neighbour in the board's slot list, not its grid cell.
    int slot = 0;
    std::array<std::array<std::uint8_t, 4>, 4> meet{}; // [own turn][neighbour's turn]
};

// The slot is met when its terms, looked up for the turns chosen, add up to exactly `required`;
// more is as wrong as fewer.
struct CountRule {
    int required = 2;
    std::vector<Term> terms;
};

// Backtracking over turn masks: Propagate narrows the masks by the count rules, Explore picks an
// open slot and tries its turns one by one, and Record keeps what is fully decided. It holds a
// reference to the board, which has to outlive it. The failure counts carry over between branches
// and steer later picks.
class Search {
public:
    Search(const BoardState& slots, int limit) : slots_(slots), limit_(limit) {
        const std::size_t n = slots.Size();
        rules_.resize(n);
        watchers_.resize(n);
        start_.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const SlotRecord& slot = slots[k];
            // One bit for each distinct turn: a shape with two gives (1 << 2) - 1 = 3, turns 0 and
            // 1. Turns that look alike are left out, or one layout would be counted as several
            // solutions. A slot that cannot turn has just bit 0, its given facing.
            start_[k] = CanTurn(slot) ? static_cast<Mask>((1u << DistinctTurns(slot.Flags)) - 1) : Mask{1};
            rules_[k].required = RequiredConnectCount(slot.Flags);
            // A slot's own rule reads its mask too, so it watches itself. This also means no
            // watcher list is empty, which keeps the weight in Explore above zero.
            watchers_[k].push_back(static_cast<int>(k));
        }
        for (std::size_t k = 0; k < n; ++k) {
            for (Direction d : kStubDirections) {
                const SlotRecord* other = slots.Neighbour(k, d);
                if (other == nullptr) continue;
                Term term;
                term.slot = static_cast<int>(slots.NeighbourIndex(k, d));
                bool any = false;
                // The table covers all 16 pairs of turns, whether the slots can take them or not;
                // the masks decide later which entries are read.
                for (int a = 0; a < 4; ++a) {
                    const SlotFlags own = RotateFlags(slots[k].Flags, a);
                    for (int b = 0; b < 4; ++b) {
                        const SlotFlags theirs = RotateFlags(other->Flags, b);
                        int meetings = 0;
                        // One pair of slots can meet in more than one way, so the entry is a
                        // number and not a yes or no.
                        for (const Meeting& m : kMeetings)
                            if (m.neighbour == d && own.Has(m.stub) && theirs.Has(m.partner)) ++meetings;
                        term.meet[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                            static_cast<std::uint8_t>(meetings);
                        any |= meetings > 0;
                    }
                }
                // A neighbour that adds 0 whichever way the two face cannot change the count, so
                // it gets no term and triggers no recheck.
                if (!any) continue;
                rules_[k].terms.push_back(term);
                // Rule k reads this neighbour's mask, so it has to be checked again when that mask
                // shrinks.
                watchers_[static_cast<std::size_t>(term.slot)].push_back(static_cast<int>(k));
            }
        }
    }

    // Hands its result out by move and does not reset it, so a Search serves one call.
    SolveResult Run() {
        std::vector<Mask> domains = start_;
        queued_.assign(slots_.Size(), false);
        // Starting from 1 rather than 0 gives each rule some weight before the first failure, so
        // the score in Explore can be divided by it.
        failures_.assign(slots_.Size(), 1);
        std::vector<int> queue;
        for (std::size_t k = 0; k < slots_.Size(); ++k)
            Enqueue(queue, static_cast<int>(k));
        Explore(std::move(domains), std::move(queue));
        return std::move(result_);
    }

private:
    // The flag keeps a rule from standing in the queue twice. The flags belong to the whole search
    // while queues belong to a branch, so a queue has to be drained before another branch starts,
    // or its rules would be taken as waiting already.
    void Enqueue(std::vector<int>& queue, int rule) {
        if (queued_[static_cast<std::size_t>(rule)]) return;
        queued_[static_cast<std::size_t>(rule)] = true;
        queue.push_back(rule);
    }

    // Takes its masks by value: a branch may narrow them freely, and the caller's copy is still
    // whole for the next turn to try.
    void Explore(std::vector<Mask> domains, std::vector<int> queue) {
        if (!Propagate(domains, queue)) return;
        // The slot with the fewest ways left per weight of the rules that have failed around it:
        // a board that cannot be solved is proved so where it fails, not all over again for
        // every choice elsewhere.
        int pick = -1;
        double best = 0;
        for (std::size_t i = 0; i < domains.size(); ++i) {
            const int options = std::popcount(domains[i]);
            // A slot with one way left is decided and needs no branching.
            if (options < 2) continue;
            int weight = 0;
            for (int rule : watchers_[i])
                weight += failures_[static_cast<std::size_t>(rule)];
            // The lowest score wins. Four ways with weight 12 give 0.33 and beat two ways with
            // weight 5, which give 0.4. On equal scores the earlier slot stays, so the pick is
            // repeatable.
            const double score = static_cast<double>(options) / weight;
            if (pick < 0 || score < best) best = score, pick = static_cast<int>(i);
        }
        // No slot has a choice left, so the masks describe one complete layout.
        if (pick < 0) {
            Record(domains);
            return;
        }
        // Turns are tried from 0 upwards, so the given facing comes first where it is still
        // possible. The limit is tested before each branch, which ends the search at all depths
        // once enough solutions are recorded.
        for (int t = 0; t < 4 && result_.Solutions < limit_; ++t) {
            if ((domains[static_cast<std::size_t>(pick)] & (1u << t)) == 0) continue;
            std::vector<Mask> next = domains;
            next[static_cast<std::size_t>(pick)] = static_cast<Mask>(1u << t);
            std::vector<int> nextQueue;
            // Just the rules that read the picked slot can be upset by fixing it; the others were
            // consistent when Propagate returned.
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
            // Taken from the back, so the latest rule goes first. The order decides which rule
            // fails first, and through the failure counts which slot is picked next.
            const int rule = queue.back();
            queue.pop_back();
            // Cleared before the rule is revised, so that a change the rule itself makes can put
            // it back in the queue.
            queued_[static_cast<std::size_t>(rule)] = false;
            if (!ok) continue; // drain the queue so the flags are clear for the next branch
            changed.clear();
            ok = Revise(rule, domains, changed);
            if (!ok) ++failures_[static_cast<std::size_t>(rule)];
            // A failed rule may have narrowed masks as well; what is queued for them here is
            // drained by the following rounds.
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
        // For each turn of the slot, lo and hi add up the least and the most its neighbours can
        // give. `least` and `most` keep the single shares, so that one neighbour can be taken out
        // again below. They have room for eight neighbours.
        std::array<int, 4> lo{}, hi{};
        std::array<std::array<std::uint8_t, 4>, 8> least{}, most{};
        Mask keep = 0;
        for (int a = 0; a < 4; ++a) {
            if ((own & (1u << a)) == 0) continue;
            for (std::size_t t = 0; t < rule.terms.size(); ++t) {
                const Term& term = rule.terms[t];
                const Mask theirs = domains[static_cast<std::size_t>(term.slot)];
                // Start values that the first possible turn replaces. There is one, since a mask
                // that would become empty makes Revise fail before it is stored.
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
            // With neighbours giving 0 to 1, exactly 1 and 0 to 1, lo is 1 and hi is 3, so a
            // required count of 2 stays possible. If 4 were required, this turn would be dropped.
            if (lo[static_cast<std::size_t>(a)] <= required && required <= hi[static_cast<std::size_t>(a)])
                keep |= static_cast<Mask>(1u << a);
        }
        if (keep == 0) return false;
        if (keep != own) {
            domains[static_cast<std::size_t>(k)] = keep;
            changed.push_back(k);
        }
        // The sums still stand for the masks as they were at the start, even after an earlier
        // neighbour was narrowed here. They can then be too wide but not too narrow, so no valid
        // turn is lost, and the narrowed slot brings this rule back for another pass.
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
                    // Swaps this neighbour's range for the exact v. Say 1 is required, one
                    // neighbour gives exactly 1 and this one 0 to 1, so lo is 1 and hi is 2. For v
                    // = 1 the least is 1 - 0 + 1 = 2, too many, so the turn goes; for v = 0 the
                    // range is 1 to 1 and it stays.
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

    // Each mask holds a single bit here, and the number of zeros below it is the turn: mask 4
    // gives 2. The layout is checked against the real rules before it counts, and Solutions grows
    // together with Turns.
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

// Stops after `limit` solutions, so the result says how many were found up to that number and not
// how many exist.
SolveResult ClassicSolve(const BoardState& slots, int limit) {
    return Search(slots, limit).Run();
}

// A shape as Layout may place it; the weight is its share in the random draw against the other
// shapes that fit the cell.
struct Shape {
    SlotFlags flags;
    int weight = 0;
    bool junction = false;
};

// How often each kind of shape is offered: mostly lines and corners, some junctions, and the
// straight-with-diagonal shapes sparingly (there are sixteen of them).
std::vector<Shape> ShapesFor(StubMix mix, bool junctions) {
    std::vector<Shape> shapes;
    // Drawing from the shapes with a sprite means a generated board does not hold a tile the game
    // would show with other lines.
    for (const SlotFlags& flags : SpriteShapes()) {
        const int straight = RightPointCount(flags), diagonal = DiagonalPointCount(flags);
        if (mix == StubMix::Straight && diagonal > 0) continue;
        if (mix == StubMix::Diagonal && straight > 0) continue;
        const bool junction = straight + diagonal >= 3;
        if (junction && !junctions) continue;
        // The later tests override this: one straight and one diagonal stub give 3, three stubs 4,
        // four stubs 3. Two straight stubs keep 12 and so come up four times as often as a mixed
        // pair, shape for shape.
        int weight = 12;
        if (straight == 1 && diagonal == 1) weight = 3;
        if (straight + diagonal == 3) weight = 4;
        if (straight + diagonal == 4) weight = 3;
        shapes.push_back({flags, weight, junction});
    }
    return shapes;
}

// For each stub, the neighbours and their stubs it meets, read from the rules' meeting table.
struct Partner {
    Direction neighbour;
    Direction partner;
};
using PartnerTable = std::array<std::vector<Partner>, 9>;

// Indexed by the stub's own enum value, which therefore has to stay below 9. Fits takes the first
// entry for a straight stub and goes through the whole list for a diagonal one.
PartnerTable MakePartners() {
    PartnerTable table;
    for (const Meeting& m : kMeetings)
        table[static_cast<std::size_t>(m.stub)].push_back({m.neighbour, m.partner});
    return table;
}

// How a cell's tile may behave. Obstacle and Fixed both become static slots; Fixed keeps the
// default slot type.
enum class Kind : std::uint8_t { Tappable, Obstacle, Fixed };

// A grid of cells, each empty or holding one shape, filled so that every straight stub faces a
// partner and every corner has no diagonal stub or exactly two: then every tile meets exactly as
// many partners as it has stubs, which is what its shape requires.
class Layout {
public:
    // Keeps references to the shapes and the random source, which Generator owns and which outlive
    // it. flags_ is declared before assigned_, whose size is read from it. At first the cells are
    // empty and unassigned.
    Layout(int width, int height, const std::vector<Shape>& shapes, engine::RandomSource& random)
        : width_(width), height_(height), shapes_(shapes), random_(random), partners_(MakePartners()),
          flags_(static_cast<std::size_t>(width * height)), assigned_(flags_.size(), 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Cells() const { return width_ * height_; }
    const SlotFlags& At(int cell) const { return flags_[static_cast<std::size_t>(cell)]; }
    bool Occupied(int cell) const { return At(cell) != SlotFlags{}; }

    // Fills `cells` in order, keeping every other cell as it is. False when no filling was found
    // within the budget of tries.
    bool Fill(const std::vector<int>& cells, int emptyWeight, int budget) {
        // All of them are released before the first is placed, so Fits sees them as open. Their
        // old shapes are still stored but not consulted until the cell is assigned again.
        for (int cell : cells)
            assigned_[static_cast<std::size_t>(cell)] = 0;
        // A pointer to the caller's list, which has to stay unchanged during the call.
        cells_ = &cells;
        emptyWeight_ = emptyWeight;
        budget_ = budget;
        return FillFrom(0);
    }

private:
    // Depth-first with one level per cell. On success the cells stay assigned as placed. When the
    // budget runs out, the grid is left half changed, so the caller has to drop the layout.
    bool FillFrom(std::size_t i) {
        if (i == cells_->size()) return true;
        // The budget is shared by the whole recursion and counts cells visited, revisits included,
        // not complete fillings.
        if (--budget_ < 0) return false;
        const int cell = (*cells_)[i];
        // The empty cell first, then every shape; those that fit the cells placed so far stay.
        std::vector<std::pair<SlotFlags, int>> options;
        if (Fits(cell, SlotFlags{})) options.push_back({SlotFlags{}, emptyWeight_});
        for (const Shape& shape : shapes_)
            if (Fits(cell, shape.flags)) options.push_back({shape.flags, shape.weight});
        auto& assigned = assigned_[static_cast<std::size_t>(cell)];
        while (!options.empty()) {
            // Drawn without putting back: a shape that leads nowhere is erased and the rest are
            // drawn again, so each fitting option is tried once at most before this cell gives up.
            const std::size_t pick = PickWeighted(options);
            flags_[static_cast<std::size_t>(cell)] = options[pick].first;
            options.erase(options.begin() + static_cast<std::ptrdiff_t>(pick));
            assigned = 1;
            if (FillFrom(i + 1)) return true;
            assigned = 0;
            if (budget_ < 0) return false;
        }
        // No option worked: the cell is emptied and the previous cell tries its next shape.
        flags_[static_cast<std::size_t>(cell)] = SlotFlags{};
        return false;
    }

    std::size_t PickWeighted(const std::vector<std::pair<SlotFlags, int>>& options) {
        int total = 0;
        for (const auto& option : options)
            total += option.second;
        // The upper end is exclusive. With weights 12, 4 and 3 the draw is 0 to 18; a draw of 13
        // leaves 1 after the first and -3 after the second, so index 1 is picked. The max keeps
        // the range from being empty.
        int draw = random_.Range(0, std::max(total, 1));
        for (std::size_t i = 0; i < options.size(); ++i) {
            draw -= options[i].second;
            if (draw < 0) return i;
        }
        return options.size() - 1;
    }

    // Cells are numbered row by row from y = 0: on a grid 3 wide, (2, 1) is 5. Outside the grid it
    // gives -1, which the callers test before indexing.
    int CellAt(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? -1 : y * width_ + x;
    }

    // Whether `flags` at `cell` keeps every side and corner around it possible.
    bool Fits(int cell, const SlotFlags& flags) const {
        const int x = cell % width_, y = cell / width_;
        for (Direction stub : kStubDirections) {
            const bool has = flags.Has(stub);
            const auto& partners = partners_[static_cast<std::size_t>(stub)];
            if (IsStraight(stub)) {
                const Partner& p = partners.front();
                const GridPoint o = NeighbourOffset(p.neighbour);
                // A straight stub has one partner. At the grid's edge it has none, so the stub is
                // refused; beside an assigned cell the two have to agree, since a missing stub
                // facing a present one is as wrong as the reverse. An unassigned neighbour sets no
                // limit yet.
                const int other = CellAt(x + o.x, y + o.y);
                if (other < 0) {
                    if (has) return false;
                } else if (assigned_[static_cast<std::size_t>(other)] && At(other).Has(p.partner) != has) {
                    return false;
                }
                continue;
            }
            // Counts the diagonal stubs that share this corner, and the cells around it that could
            // still add one.
            int count = has ? 1 : 0, open = 0;
            for (const Partner& p : partners) {
                const GridPoint o = NeighbourOffset(p.neighbour);
                const int other = CellAt(x + o.x, y + o.y);
                if (other < 0) continue;
                if (!assigned_[static_cast<std::size_t>(other)]) {
                    ++open;
                } else if (At(other).Has(p.partner)) {
                    ++count;
                }
            }
            // Three stubs in a corner are too many, and a lone one is refused once no open cell is
            // left to pair it. A lone stub with an open cell beside it passes, and the last cell
            // placed there has to settle it. No stub at all is fine.
            if (count > 2 || (open == 0 && count == 1)) return false;
        }
        return true;
    }

    int width_, height_;
    const std::vector<Shape>& shapes_;
    engine::RandomSource& random_;
    PartnerTable partners_;
    std::vector<SlotFlags> flags_;
    std::vector<std::uint8_t> assigned_; // bools, by reference
    const std::vector<int>* cells_ = nullptr;
    int emptyWeight_ = 0;
    int budget_ = 0;
};

class Generator {
public:
    // The shapes are fixed for the whole run, while the empty weight is just a first guess that
    // Acceptable adjusts.
    explicit Generator(const GenerateOptions& options)
        : options_(options), shapes_(ShapesFor(options.mix, options.junctions)), random_(options.seed) {
        int total = 0;
        for (const Shape& shape : shapes_)
            total += shape.weight;
        // Keeps the division below away from zero.
        const double fill = std::clamp(options.fill, 0.05, 1.0);
        // Makes an empty cell as likely as asked if everything fits. With a total weight of 120
        // and fill 0.75 it is 120 * 0.25 / 0.75 = 40, and 40 out of 160 is one cell in four.
        emptyWeight_ = static_cast<double>(total) * (1.0 - fill) / fill;
        const int cells = options.width * options.height;
        // For 5 x 6 cells and fill 0.75 the target is 22.5, rounded to 23, and the slack is 3, so
        // layouts with 20 to 26 tiles are accepted.
        target_ = static_cast<int>(std::lround(fill * cells));
        slack_ = std::max(1, cells / 10);
    }

    engine::Result<BData> Run() {
        // Attempts share the random source and the adjusted empty weight, so each continues where
        // the last one stopped instead of repeating it.
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Layout layout(options_.width, options_.height, shapes_, random_);
            std::vector<int> all(static_cast<std::size_t>(layout.Cells()));
            for (int i = 0; i < layout.Cells(); ++i)
                all[static_cast<std::size_t>(i)] = i;
            // Marks of an abandoned layout must not carry over to the new one.
            kinds_.assign(all.size(), Kind::Tappable);
            if (!layout.Fill(all, EmptyWeight(), kFillBudget)) continue;
            if (!Acceptable(layout)) continue;
            MarkStatics(layout);
            for (int repair = 0; repair < kRepairs; ++repair) {
                const std::vector<int> cells = OccupiedCells(layout);
                // Slot i is the tile in cells[i]. AmbiguousRegion relies on this pairing to get
                // from turns back to cells.
                const BoardState slots(Records(layout, cells));
                // The layout itself is one solution, so a limit of two is enough to show whether
                // there is another.
                const SolveResult solved = ClassicSolve(slots, 2);
                if (solved.Solutions == 1) return Document(slots);
                if (solved.Solutions == 0) break; // the layout is solved by construction; never here
                std::vector<int> region = AmbiguousRegion(layout, cells, solved);
                // Tiles about to be replaced lose their marks; obstacles and fixed tiles elsewhere
                // keep theirs, and MarkStatics makes up the difference after the refill.
                for (int cell : region)
                    kinds_[static_cast<std::size_t>(cell)] = Kind::Tappable;
                // The cells outside the region stay assigned, so the new part has to fit along its
                // border. A refill that fails or is not acceptable ends the repairs, and the next
                // attempt starts from an empty grid.
                if (!layout.Fill(region, EmptyWeight(), kRepairBudget) || !Acceptable(layout)) break;
                MarkStatics(layout);
            }
        }
        return engine::Result<BData>::Fail("no board with exactly one solution was found for these options");
    }

private:
    static constexpr int kAttempts = 400;
    static constexpr int kRepairs = 40;
    static constexpr int kFillBudget = 20000;
    static constexpr int kRepairBudget = 4000;

    // Rounded for the integer draw and held at 1 or more, so an empty cell stays possible however
    // far the weight has been lowered.
    int EmptyWeight() const { return std::max(1, static_cast<int>(std::lround(emptyWeight_))); }

    // Near the asked share of tiles (the empty weight follows what the last layouts gave), every
    // kind of shape the options promise, and room for the static tiles and one that turns.
    bool Acceptable(const Layout& layout) {
        int tiles = 0, junctions = 0, straight = 0, diagonal = 0;
        for (int cell = 0; cell < layout.Cells(); ++cell) {
            const SlotFlags& f = layout.At(cell);
            if (f == SlotFlags{}) continue;
            ++tiles;
            junctions += RightPointCount(f) + DiagonalPointCount(f) >= 3;
            straight += RightPointCount(f) > 0;
            diagonal += DiagonalPointCount(f) > 0;
        }
        // Too few tiles: empty cells become less likely from the next filling on. The weight is a
        // member, so the correction builds up over attempts and repairs.
        if (tiles < target_ - slack_) {
            emptyWeight_ /= 1.25;
            return false;
        }
        if (tiles > target_ + slack_) {
            emptyWeight_ *= 1.25;
            return false;
        }
        // There must be more tiles than static ones asked for, so that at least one is left to
        // tap.
        if (tiles < 2 || tiles <= options_.obstacles + options_.fixed) return false;
        if (options_.centred && !Centred(layout)) return false;
        if (options_.junctions && junctions == 0) return false;
        if (options_.mix == StubMix::Mixed && (straight == 0 || diagonal == 0)) return false;
        // Left to the end because it builds the slots and counts their shapes; most of what
        // precedes it just compares numbers. 0 shapes means no wish.
        if (options_.shapes > 0 &&
            CountShapes(BoardState(Records(layout, OccupiedCells(layout)))) != options_.shapes)
            return false;
        return true;
    }

    // Every outer row and column holds a tile: an empty one would leave the board off-centre.
    static bool Centred(const Layout& layout) {
        const int w = layout.Width(), h = layout.Height();
        // Walks n cells from (x0, y0) in steps of (dx, dy) and stops at the first tile. The four
        // calls below are the rows y = 0 and y = h - 1, then the columns x = 0 and x = w - 1.
        auto any = [&](int x0, int y0, int dx, int dy, int n) {
            for (int i = 0; i < n; ++i)
                if (layout.Occupied((y0 + i * dy) * w + x0 + i * dx)) return true;
            return false;
        };
        return any(0, 0, 1, 0, w) && any(0, h - 1, 1, 0, w) && any(0, 0, 0, 1, h) && any(w - 1, 0, 0, 1, h);
    }

    // Tops the obstacles and fixed tiles up to their numbers, at random among the turning tiles.
    void MarkStatics(const Layout& layout) {
        int obstacles = 0, fixed = 0;
        std::vector<int> free;
        for (int cell = 0; cell < layout.Cells(); ++cell) {
            const Kind kind = kinds_[static_cast<std::size_t>(cell)];
            if (!layout.Occupied(cell)) {
                // A cell that a repair left empty gives up its mark, so it is not counted as a
                // static tile.
                kinds_[static_cast<std::size_t>(cell)] = Kind::Tappable;
                continue;
            }
            obstacles += kind == Kind::Obstacle;
            fixed += kind == Kind::Fixed;
            if (kind == Kind::Tappable) free.push_back(cell);
        }
        auto take = [&](Kind kind, int missing) {
            // Stops with one tile left in `free`, so at least one stays tappable. If three
            // obstacles are asked for and two survived a repair, one is drawn; a missing count of
            // zero or less draws none.
            for (; missing > 0 && free.size() > 1; --missing) {
                const auto pick = static_cast<std::size_t>(random_.Range(0, static_cast<int>(free.size())));
                kinds_[static_cast<std::size_t>(free[pick])] = kind;
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
            }
        };
        // Obstacles draw first and take their cells out of `free`, so no tile gets both marks.
        // Swapping the two lines would change the board a seed gives.
        take(Kind::Obstacle, options_.obstacles - obstacles);
        take(Kind::Fixed, options_.fixed - fixed);
    }

    // Slots in reading order: the top row first, left to right.
    std::vector<int> OccupiedCells(const Layout& layout) const {
        std::vector<int> cells;
        // y grows upwards, so the top row is height - 1 and the loop runs down.
        for (int y = layout.Height() - 1; y >= 0; --y)
            for (int x = 0; x < layout.Width(); ++x)
                if (layout.Occupied(y * layout.Width() + x)) cells.push_back(y * layout.Width() + x);
        return cells;
    }

    std::vector<SlotRecord> Records(const Layout& layout, const std::vector<int>& cells) const {
        std::vector<SlotRecord> slots;
        for (int cell : cells) {
            SlotRecord slot;
            slot.X = cell % layout.Width();
            slot.Y = cell / layout.Width();
            slot.Flags = layout.At(cell);
            const Kind kind = kinds_[static_cast<std::size_t>(cell)];
            // The stored facing is the solved one, and both static kinds are marked so, which lets
            // the solver hold them at turn 0.
            slot.Type = kind == Kind::Obstacle ? SlotType::Obstacle : SlotType::Default;
            slot.IsStatic = kind != Kind::Tappable;
            slots.push_back(slot);
        }
        return slots;
    }

    // The cells where another solution differs from the layout, with their eight neighbours: the
    // part to lay out anew. Row by row from the bottom, the order the filling checks best in.
    std::vector<int> AmbiguousRegion(const Layout& layout, const std::vector<int>& cells,
                                     const SolveResult& solved) const {
        std::vector<bool> in(static_cast<std::size_t>(layout.Cells()), false);
        // Both solutions are looked at. The one that is the layout itself has turn 0 throughout
        // and adds nothing, so the cells come from the other.
        for (const std::vector<int>& turns : solved.Turns) {
            for (std::size_t i = 0; i < turns.size(); ++i) {
                // The masks hold distinct turns, so a turn other than 0 means the tile really
                // looks different there.
                if (turns[i] == 0) continue;
                const int x = cells[i] % layout.Width(), y = cells[i] / layout.Width();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (x + dx >= 0 && y + dy >= 0 && x + dx < layout.Width() && y + dy < layout.Height())
                            in[static_cast<std::size_t>((y + dy) * layout.Width() + x + dx)] = true;
            }
        }
        // Collected in ascending cell number, so a cell next to several differing tiles is listed
        // once.
        std::vector<int> region;
        for (int cell = 0; cell < layout.Cells(); ++cell)
            if (in[static_cast<std::size_t>(cell)]) region.push_back(cell);
        return region;
    }

    // The slots are stored solved, so the shape count can be taken from them directly and agrees
    // with the solved layout.
    BData Document(const BoardState& slots) const {
        BData board;
        board.h = options_.width;
        board.v = options_.height;
        board.p = options_.page;
        board.t = options_.tutorial;
        board.s = CountShapes(slots);
        SetSlots(board, slots.Slots());
        return board;
    }

    // A copy, so the caller may change its own options between runs, as the seed loop below does.
    GenerateOptions options_;
    std::vector<Shape> shapes_;
    engine::RandomSource random_;
    std::vector<Kind> kinds_;
    double emptyWeight_ = 1;
    int target_ = 0, slack_ = 1;
};

} // namespace

engine::Result<BData> GenerateClassic(const GenerateOptions& options) {
    if (options.width < kMinGeneratedSide || options.width > kClassicMaxSide ||
        options.height < kMinGeneratedSide || options.height > kClassicMaxSide)
        return engine::Result<BData>::Fail("the sides must be " + std::to_string(kMinGeneratedSide) + " to " +
                                           std::to_string(kClassicMaxSide) + " cells");
    if (options.obstacles < 0 || options.fixed < 0)
        return engine::Result<BData>::Fail("the numbers of obstacles and fixed tiles cannot be negative");
    // Leaves at least one cell for a turning tile: on 5 x 5 with 5 fixed tiles, 19 obstacles pass
    // and 20 are refused.
    if (options.obstacles >= options.width * options.height - options.fixed) // both at least 0: no overflow
        return engine::Result<BData>::Fail("too many obstacles and fixed tiles for the board");
    if (options.shapes < 0) return engine::Result<BData>::Fail("the number of shapes cannot be negative");
    // Written as a negated range so that a fill that is not a number is refused too; a comparison
    // with it is false.
    if (!(options.fill > 0 && options.fill <= 1))
        return engine::Result<BData>::Fail("the fill must be above 0 and at most 1");
    // A maxGrade of 0 means no upper limit, so it is not compared with minGrade.
    if (options.minGrade < 0 || options.maxGrade < 0 ||
        (options.maxGrade > 0 && options.maxGrade < options.minGrade))
        return engine::Result<BData>::Fail("the grade range is empty");
    // With neither a grade range nor a limit on guesses, the first board is returned without
    // grading. A negative maxGuesses means no limit; 0 asks for a board solved without guessing.
    if (options.minGrade == 0 && options.maxGrade == 0 && options.maxGuesses < 0)
        return Generator(options).Run();
    GenerateOptions tried = options;
    int lowest = -1, highest = -1;
    // The first try uses the seed as given; later ones move on by a fixed step, so the same
    // options lead to the same board.
    for (int attempt = 0; attempt < kGradeTries; ++attempt, tried.seed += kGradeSeedStep) {
        auto board = Generator(tried).Run();
        // A seed that gives no board ends the whole search with its error; the remaining seeds are
        // not tried.
        if (!board.ok()) return board;
        auto grade = GradeBoard(StateOf(board.value()));
        if (!grade.ok()) return engine::Result<BData>::Fail(grade.error());
        const int g = grade.value().grade;
        const bool guessed = options.maxGuesses >= 0 && grade.value().guesses > options.maxGuesses;
        if (!guessed && g >= options.minGrade && (options.maxGrade == 0 || g <= options.maxGrade))
            return board;
        // -1 marks that no grade has been seen yet. The range covers each board that was turned
        // down, also for its guesses, and ends up in the message below.
        lowest = lowest < 0 ? g : std::min(lowest, g);
        highest = std::max(highest, g);
    }
    return engine::Result<BData>::Fail("no board of " + std::to_string(kGradeTries) +
                                       " seeds falls in grades " + std::to_string(options.minGrade) + " to " +
                                       std::to_string(options.maxGrade) + " (they ran " +
                                       std::to_string(lowest) + " to " + std::to_string(highest) + ")");
}

} // namespace Brisvan::Tools

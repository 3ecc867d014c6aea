#include "game/puzzles/Generator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardRules.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Shapes.h"
#include "game/puzzles/Solver.h"
#include "game/puzzles/TurnSearch.h"

namespace Brisvan {

std::string_view ToName(StubMix mix) {
    for (const auto& entry : kStubMixNames)
        if (entry.value == mix) return entry.name;
    return "Unknown";
}

std::optional<StubMix> StubMixFromName(std::string_view name) {
    for (const auto& entry : kStubMixNames)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

namespace {

struct Shape {
    std::uint8_t bits = 0; // stubs in kStubDirections' order
    int weight = 0;
};

bool IsDiagonalLine(const SlotFlags& f) {
    return DiagonalPointCount(f) == 2 && ((f.cul && f.cdr) || (f.cur && f.cdl));
}

// How often each kind of shape is offered: mostly lines and corners, some junctions, and the
// straight-with-diagonal shapes sparingly (there are sixteen of them). On a board of corner stubs
// only, the lines twice as often: a line faces two ways where the other shapes face four, and a
// stub that can meet three partners leaves a board of four-way shapes ambiguous nearly everywhere.
std::vector<Shape> ShapesFor(StubMix mix, bool junctions) {
    std::vector<Shape> shapes;
    for (const SlotFlags& flags : SpriteShapes()) {
        const int straight = RightPointCount(flags), diagonal = DiagonalPointCount(flags);
        if (mix == StubMix::Straight && diagonal > 0) continue;
        if (mix == StubMix::Diagonal && straight > 0) continue;
        if (straight + diagonal >= 3 && !junctions) continue;
        int weight = 12;
        if (straight == 1 && diagonal == 1) weight = 3;
        if (straight + diagonal == 3) weight = 4;
        if (straight + diagonal == 4) weight = 3;
        if (mix == StubMix::Diagonal && IsDiagonalLine(flags)) weight *= 2;
        shapes.push_back({flags.Bits(), weight});
    }
    return shapes;
}

// What a repair lays out anew: on a board of corner stubs only, mostly lines, which pin the
// ambiguous part down where the fill's mix keeps spreading the ambiguity a few tiles on.
std::vector<Shape> RepairShapesFor(StubMix mix, bool junctions) {
    std::vector<Shape> shapes = ShapesFor(mix, junctions);
    if (mix == StubMix::Diagonal)
        for (Shape& shape : shapes)
            if (IsDiagonalLine(SlotFlags::FromBits(shape.bits))) shape.weight *= 8;
    return shapes;
}

constexpr int StubBit(Direction d) {
    for (std::size_t i = 0; i < kStubDirections.size(); ++i)
        if (kStubDirections[i] == d) return static_cast<int>(i);
    return -1;
}

// For each stub, the neighbours and their stubs it meets, read from the rules' meeting table:
// one for a side's stub, three for a corner's.
struct Partner {
    int neighbour = 0; // as a stub bit: the direction the neighbour lies in
    int partner = 0;
};
struct StubPartners {
    int count = 0;
    std::array<Partner, 3> partners{};
};
constexpr std::array<StubPartners, 8> MakePartners() {
    std::array<StubPartners, 8> table{};
    for (const Meeting& m : kMeetings) {
        StubPartners& row = table[static_cast<std::size_t>(StubBit(m.stub))];
        row.partners[static_cast<std::size_t>(row.count++)] = {StubBit(m.neighbour), StubBit(m.partner)};
    }
    return table;
}
constexpr std::array<StubPartners, 8> kPartners = MakePartners();

constexpr bool HasBit(std::uint8_t bits, int bit) {
    return ((bits >> bit) & 1u) != 0;
}

enum class Kind : std::uint8_t { Tappable, Obstacle, Fixed };

// A grid of cells, each empty or holding one shape, filled so that every straight stub faces a
// partner and every corner has no diagonal stub or exactly two: then every tile meets exactly as
// many partners as it has stubs, which is what its shape requires.
class Layout {
public:
    Layout(int width, int height, const std::vector<Shape>& shapes, engine::RandomSource& random)
        : width_(width), height_(height), shapes_(shapes), random_(random),
          bits_(static_cast<std::size_t>(width * height), 0), assigned_(bits_.size(), 0),
          around_(bits_.size()) {
        for (int cell = 0; cell < Cells(); ++cell) {
            const int x = cell % width_, y = cell / width_;
            for (std::size_t s = 0; s < kStubDirections.size(); ++s) {
                const GridPoint o = NeighbourOffset(kStubDirections[s]);
                around_[static_cast<std::size_t>(cell)][s] = CellAt(x + o.x, y + o.y);
            }
        }
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Cells() const { return width_ * height_; }
    std::uint8_t Bits(int cell) const { return bits_[static_cast<std::size_t>(cell)]; }
    SlotFlags At(int cell) const { return SlotFlags::FromBits(Bits(cell)); }
    bool Occupied(int cell) const { return Bits(cell) != 0; }
    // Every cell's shape, to put back with Restore.
    const std::vector<std::uint8_t>& CellBits() const { return bits_; }
    void Restore(const std::vector<std::uint8_t>& cells) {
        bits_ = cells;
        std::fill(assigned_.begin(), assigned_.end(), std::uint8_t{1});
    }
    // The cell in the direction of stub bit `s`, or -1 off the grid.
    int Around(int cell, int s) const {
        return around_[static_cast<std::size_t>(cell)][static_cast<std::size_t>(s)];
    }

    // Fills `cells` in order from `shapes` (the layout's own when null), keeping every other cell
    // as it is. False when no filling was found within the budget of tries.
    bool Fill(const std::vector<int>& cells, int emptyWeight, int budget,
              const std::vector<Shape>* shapes = nullptr) {
        offered_ = shapes != nullptr ? shapes : &shapes_;
        for (int cell : cells)
            assigned_[static_cast<std::size_t>(cell)] = 0;
        cells_ = &cells;
        emptyWeight_ = emptyWeight;
        budget_ = budget;
        return FillFrom(0);
    }

private:
    struct Option {
        std::uint8_t bits;
        int weight;
    };
    // What the cells placed so far ask of a cell's stubs: those it must have and those it must not.
    struct Demand {
        std::uint8_t on = 0, off = 0;
        bool possible = true;
        bool Allows(std::uint8_t bits) const { return (bits & off) == 0 && (bits & on) == on; }
    };

    bool FillFrom(std::size_t i) {
        if (i == cells_->size()) return true;
        if (--budget_ < 0) return false;
        const int cell = (*cells_)[i];
        // The empty cell first, then every shape; those that fit the cells placed so far stay.
        std::array<Option, 64> options;
        std::size_t count = 0;
        const Demand demand = DemandAt(cell);
        if (demand.possible) {
            if (demand.Allows(0)) options[count++] = {0, emptyWeight_};
            for (const Shape& shape : *offered_)
                if (demand.Allows(shape.bits)) options[count++] = {shape.bits, shape.weight};
        }
        auto& assigned = assigned_[static_cast<std::size_t>(cell)];
        auto& bits = bits_[static_cast<std::size_t>(cell)];
        while (count > 0) {
            const std::size_t pick = PickWeighted(options, count);
            bits = options[pick].bits;
            std::copy(options.begin() + static_cast<std::ptrdiff_t>(pick) + 1,
                      options.begin() + static_cast<std::ptrdiff_t>(count),
                      options.begin() + static_cast<std::ptrdiff_t>(pick));
            --count;
            assigned = 1;
            if (FillFrom(i + 1)) return true;
            assigned = 0;
            if (budget_ < 0) return false;
        }
        bits = 0;
        return false;
    }

    std::size_t PickWeighted(const std::array<Option, 64>& options, std::size_t count) {
        int total = 0;
        for (std::size_t i = 0; i < count; ++i)
            total += options[i].weight;
        int draw = random_.Range(0, std::max(total, 1));
        for (std::size_t i = 0; i < count; ++i) {
            draw -= options[i].weight;
            if (draw < 0) return i;
        }
        return count - 1;
    }

    int CellAt(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? -1 : y * width_ + x;
    }

    // A side's stub must match the placed neighbour across it (and cannot face off the grid); a
    // corner's stubs must come to none or two once every cell around the corner is placed.
    Demand DemandAt(int cell) const {
        Demand demand;
        for (int s = 0; s < 8; ++s) {
            const StubPartners& row = kPartners[static_cast<std::size_t>(s)];
            const auto bit = static_cast<std::uint8_t>(1u << s);
            if (row.count == 1) {
                const Partner& p = row.partners[0];
                const int other = Around(cell, p.neighbour);
                if (other < 0 ||
                    (assigned_[static_cast<std::size_t>(other)] && !HasBit(Bits(other), p.partner)))
                    demand.off |= bit;
                else if (assigned_[static_cast<std::size_t>(other)])
                    demand.on |= bit;
                continue;
            }
            int count = 0, open = 0;
            for (int r = 0; r < row.count; ++r) {
                const Partner& p = row.partners[static_cast<std::size_t>(r)];
                const int other = Around(cell, p.neighbour);
                if (other < 0) continue;
                if (!assigned_[static_cast<std::size_t>(other)])
                    ++open;
                else
                    count += HasBit(Bits(other), p.partner);
            }
            const bool without = count <= 2 && !(open == 0 && count == 1);
            const bool with = count <= 1 && !(open == 0 && count == 0);
            if (!without && !with) demand.possible = false;
            if (!without) demand.on |= bit;
            if (!with) demand.off |= bit;
        }
        return demand;
    }

    int width_, height_;
    const std::vector<Shape>& shapes_;
    const std::vector<Shape>* offered_ = nullptr; // the shapes of the filling under way
    engine::RandomSource& random_;
    std::vector<std::uint8_t> bits_;
    std::vector<std::uint8_t> assigned_; // bools, by reference
    std::vector<std::array<int, 8>> around_;
    const std::vector<int>* cells_ = nullptr;
    int emptyWeight_ = 0;
    int budget_ = 0;
};

class Generator {
public:
    explicit Generator(const GenerateOptions& options)
        : options_(options), shapes_(ShapesFor(options.mix, options.junctions)),
          repairShapes_(RepairShapesFor(options.mix, options.junctions)), random_(options.seed) {
        int total = 0;
        for (const Shape& shape : shapes_)
            total += shape.weight;
        const double fill = std::clamp(options.fill, 0.05, 1.0);
        emptyWeight_ = static_cast<double>(total) * (1.0 - fill) / fill;
        const int cells = options.width * options.height;
        target_ = static_cast<int>(std::lround(fill * cells));
        slack_ = std::max(1, cells / 10);
    }

    engine::Result<BData> Run() {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Layout layout(options_.width, options_.height, shapes_, random_);
            std::vector<int> all(static_cast<std::size_t>(layout.Cells()));
            for (int i = 0; i < layout.Cells(); ++i)
                all[static_cast<std::size_t>(i)] = i;
            kinds_.assign(all.size(), Kind::Tappable);
            if (!layout.Fill(all, EmptyWeight(), kFillBudget)) continue;
            if (!Acceptable(layout)) continue;
            MarkStatics(layout);
            for (int repair = 0; repair < kRepairs; ++repair) {
                const std::vector<int> cells = OccupiedCells(layout);
                others_.clear();
                const TurnSearch::Outcome other = Check(layout, cells);
                if (other.cutShort) break;
                if (other.found == 0) return Document(BoardState(Records(layout, cells)));
                // Laid out anew where the other layouts differ; a new part that leaves the board
                // short of what was asked is put back and laid out again.
                const std::vector<int> region = AmbiguousRegion(layout, cells, others_);
                const std::vector<std::uint8_t> before = layout.CellBits();
                const std::vector<Kind> kinds = kinds_;
                bool repaired = false;
                for (int again = 0; again < kRegionTries && !repaired; ++again) {
                    for (int cell : region)
                        kinds_[static_cast<std::size_t>(cell)] = Kind::Tappable;
                    repaired = layout.Fill(region, EmptyWeight(), kRepairBudget, &repairShapes_) &&
                               Acceptable(layout);
                    if (!repaired) {
                        layout.Restore(before);
                        kinds_ = kinds;
                    }
                }
                if (!repaired) break;
                MarkStatics(layout);
            }
        }
        return engine::Result<BData>::Fail("no board with exactly one solution was found for these options");
    }

private:
    static constexpr int kAttempts = 400;
    static constexpr int kRepairs = 40;
    // A filling or a check that runs long is given up for a fresh start: the long runs are rare
    // but long, and a new layout is cheaper than waiting one out.
    static constexpr int kFillBudget = 3000;
    static constexpr int kRepairBudget = 1000;
    static constexpr std::size_t kCheckBudget = 150; // choices
    static constexpr int kMaxRepairGroups = 1000;    // every group, in effect
    static constexpr int kRegionTries = 8;

    int EmptyWeight() const { return std::max(1, static_cast<int>(std::lround(emptyWeight_))); }

    // Near the asked share of tiles (the empty weight follows what the last layouts gave), every
    // kind of shape the options promise, and room for the static tiles and one that turns.
    bool Acceptable(const Layout& layout) {
        int tiles = 0, junctions = 0, straight = 0, diagonal = 0;
        for (int cell = 0; cell < layout.Cells(); ++cell) {
            const SlotFlags f = layout.At(cell);
            if (f == SlotFlags{}) continue;
            ++tiles;
            junctions += RightPointCount(f) + DiagonalPointCount(f) >= 3;
            straight += RightPointCount(f) > 0;
            diagonal += DiagonalPointCount(f) > 0;
        }
        if (tiles < target_ - slack_) {
            emptyWeight_ /= 1.25;
            return false;
        }
        if (tiles > target_ + slack_) {
            emptyWeight_ *= 1.25;
            return false;
        }
        if (tiles < 2 || tiles <= options_.obstacles + options_.fixed) return false;
        if (options_.centred && !Centred(layout)) return false;
        if (options_.junctions && junctions == 0) return false;
        if (options_.mix == StubMix::Mixed && (straight == 0 || diagonal == 0)) return false;
        if (options_.shapes > 0 &&
            CountShapes(BoardState(Records(layout, OccupiedCells(layout)))) != options_.shapes)
            return false;
        return true;
    }

    // Every outer row and column holds a tile: an empty one would leave the board off-centre.
    static bool Centred(const Layout& layout) {
        const int w = layout.Width(), h = layout.Height();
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
                kinds_[static_cast<std::size_t>(cell)] = Kind::Tappable;
                continue;
            }
            obstacles += kind == Kind::Obstacle;
            fixed += kind == Kind::Fixed;
            if (kind == Kind::Tappable) free.push_back(cell);
        }
        auto take = [&](Kind kind, int missing) {
            for (; missing > 0 && free.size() > 1; --missing) {
                const auto pick = static_cast<std::size_t>(random_.Range(0, static_cast<int>(free.size())));
                kinds_[static_cast<std::size_t>(free[pick])] = kind;
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
            }
        };
        take(Kind::Obstacle, options_.obstacles - obstacles);
        take(Kind::Fixed, options_.fixed - fixed);
    }

    // Slots in reading order: the top row first, left to right.
    std::vector<int> OccupiedCells(const Layout& layout) const {
        std::vector<int> cells;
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
            slot.Type = kind == Kind::Obstacle ? SlotType::Obstacle : SlotType::Default;
            slot.IsStatic = kind != Kind::Tappable;
            slots.push_back(slot);
        }
        return slots;
    }

    // The cells where another solution differs from the layout, with the four across their sides:
    // the part to lay out anew. (With all eight the new part is often as ambiguous as the old; with
    // none it can rarely be anything but what it was.) In cell order, bottom row first, the order
    // the filling checks best in.
    std::vector<int> AmbiguousRegion(const Layout& layout, const std::vector<int>& cells,
                                     const std::vector<std::vector<int>>& others) const {
        std::vector<bool> in(static_cast<std::size_t>(layout.Cells()), false);
        for (const std::vector<int>& turns : others) {
            for (std::size_t i = 0; i < turns.size(); ++i) {
                if (turns[i] == 0) continue;
                in[static_cast<std::size_t>(cells[i])] = true;
                for (int s = 0; s < 4; ++s) // the straight stubs' directions
                    if (const int side = layout.Around(cells[i], s); side >= 0)
                        in[static_cast<std::size_t>(side)] = true;
            }
        }
        std::vector<int> region;
        for (int cell = 0; cell < layout.Cells(); ++cell)
            if (in[static_cast<std::size_t>(cell)]) region.push_back(cell);
        return region;
    }

    // Looks for a solved layout other than this one.
    TurnSearch::Outcome Check(const Layout& layout, const std::vector<int>& cells) {
        std::vector<int> tileAt(static_cast<std::size_t>(layout.Cells()), -1);
        for (std::size_t i = 0; i < cells.size(); ++i)
            tileAt[static_cast<std::size_t>(cells[i])] = static_cast<int>(i);
        tiles_.resize(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SearchTile& tile = tiles_[i];
            tile.flags = layout.At(cells[i]);
            tile.turns = kinds_[static_cast<std::size_t>(cells[i])] == Kind::Tappable;
            for (int s = 0; s < 8; ++s) {
                const int other = layout.Around(cells[i], s);
                tile.neighbours[static_cast<std::size_t>(s)] =
                    other < 0 ? -1 : tileAt[static_cast<std::size_t>(other)];
            }
        }
        search_.Reset(tiles_);
        return search_.Run({.limit = kMaxRepairGroups, .skipGiven = true, .budget = kCheckBudget}, &others_);
    }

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

    GenerateOptions options_;
    std::vector<Shape> shapes_;
    std::vector<Shape> repairShapes_;
    engine::RandomSource random_;
    std::vector<Kind> kinds_;
    std::vector<SearchTile> tiles_;
    TurnSearch search_;
    std::vector<std::vector<int>> others_;
    double emptyWeight_ = 1;
    int target_ = 0, slack_ = 1;
};

} // namespace

namespace {

using Graded = engine::Result<GeneratedBoard>;

std::optional<std::string> OptionsProblem(const GenerateOptions& options) {
    if (options.width < kMinGeneratedSide || options.width > kMaxGeneratedSide ||
        options.height < kMinGeneratedSide || options.height > kMaxGeneratedSide)
        return "the sides must be " + std::to_string(kMinGeneratedSide) + " to " +
               std::to_string(kMaxGeneratedSide) + " cells";
    if (options.obstacles < 0 || options.fixed < 0)
        return "the numbers of obstacles and fixed tiles cannot be negative";
    // In 64 bits: each count may be anything up to INT_MAX.
    if (std::int64_t{options.obstacles} + options.fixed >= options.width * options.height)
        return "too many obstacles and fixed tiles for the board";
    if (options.shapes < 0) return "the number of shapes cannot be negative";
    if (!(options.fill > 0 && options.fill <= 1)) return "the fill must be above 0 and at most 1";
    if (options.minGrade < 0 || options.maxGrade < 0 ||
        (options.maxGrade > 0 && options.maxGrade < options.minGrade))
        return "the grade range is empty";
    return std::nullopt;
}

// The generator writes a board solved: the answer turns no tile.
engine::Result<Grade> GradeWritten(const BData& board) {
    const BoardState slots = StateOf(board);
    const std::vector<int> answer(slots.Size(), 0);
    return GradeBoard(slots, answer);
}

Graded Make(const GenerateOptions& options, bool grade) {
    if (auto problem = OptionsProblem(options)) return Graded::Fail(*problem);
    const bool ranged = options.minGrade > 0 || options.maxGrade > 0 || options.maxGuesses >= 0;
    GenerateOptions tried = options;
    int lowest = -1, highest = -1;
    for (int attempt = 0; attempt < (ranged ? kGradeTries : 1); ++attempt, tried.seed += kGradeSeedStep) {
        auto board = Generator(tried).Run();
        if (!board.ok()) return Graded::Fail(board.error());
        if (!ranged && !grade) return GeneratedBoard{std::move(board).value(), {}};
        auto graded = GradeWritten(board.value());
        if (!graded.ok()) return Graded::Fail(graded.error());
        const int g = graded.value().grade;
        const bool guessed = options.maxGuesses >= 0 && graded.value().guesses > options.maxGuesses;
        if (!ranged ||
            (!guessed && g >= options.minGrade && (options.maxGrade == 0 || g <= options.maxGrade)))
            return GeneratedBoard{std::move(board).value(), std::move(graded).value()};
        lowest = lowest < 0 ? g : std::min(lowest, g);
        highest = std::max(highest, g);
    }
    return Graded::Fail("no board of " + std::to_string(kGradeTries) + " seeds falls in grades " +
                        std::to_string(options.minGrade) + " to " + std::to_string(options.maxGrade) +
                        " (they ran " + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
}

} // namespace

engine::Result<BData> Generate(const GenerateOptions& options) {
    auto made = Make(options, false);
    if (!made.ok()) return engine::Result<BData>::Fail(made.error());
    return std::move(made).value().board;
}

engine::Result<GeneratedBoard> GenerateGraded(const GenerateOptions& options) {
    return Make(options, true);
}

} // namespace Brisvan

#include "game/puzzles/TurnSearch.h"

#include <bit>

#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Shapes.h"

namespace Brisvan {

namespace {

// Sums are kept as bit sets: bit s, some choice gives s. Only sums up to the required count matter
// (a meeting never takes one away), and no tile requires more than four, so five bits hold them and
// adding is a table lookup.
using Sums = std::uint32_t;
constexpr int kSumBits = 5;
constexpr unsigned kSumSets = 1u << kSumBits;

// kPlus[sums][values]: the sums plus one of the values (bit v: value v; a neighbour adds 0 to 3).
// kSumset[a][b]: every sum of one from each set.
constexpr auto kPlus = [] {
    std::array<std::array<std::uint8_t, 16>, kSumSets> table{};
    for (unsigned sums = 0; sums < kSumSets; ++sums)
        for (unsigned values = 0; values < 16; ++values) {
            unsigned out = 0;
            for (unsigned v = 0; v < 4; ++v)
                if ((values >> v) & 1u) out |= sums << v;
            table[sums][values] = static_cast<std::uint8_t>(out & (kSumSets - 1));
        }
    return table;
}();
constexpr auto kSumset = [] {
    std::array<std::array<std::uint8_t, kSumSets>, kSumSets> table{};
    for (unsigned a = 0; a < kSumSets; ++a)
        for (unsigned b = 0; b < kSumSets; ++b) {
            unsigned out = 0;
            for (unsigned s = 0; s < kSumBits; ++s)
                if ((a >> s) & 1u) out |= b << s;
            table[a][b] = static_cast<std::uint8_t>(out & (kSumSets - 1));
        }
    return table;
}();
// kNeeded[required][others]: the values v (bits) a term may add when the other terms can give the
// sums `others`, so that the count comes to `required`.
constexpr auto kNeeded = [] {
    std::array<std::array<std::uint8_t, kSumSets>, kSumBits> table{};
    for (unsigned required = 0; required < kSumBits; ++required)
        for (unsigned others = 0; others < kSumSets; ++others)
            for (unsigned v = 0; v <= 3 && v <= required; ++v)
                if ((others >> (required - v)) & 1u) table[required][others] |= static_cast<std::uint8_t>(1u << v);
    return table;
}();

// How many ways a set holds (a table: the plain x86-64 target has no popcount instruction).
constexpr std::array<std::uint8_t, 16> kOpenWays{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
constexpr int Open(std::uint8_t ways) {
    return kOpenWays[ways & 15u];
}

// A shape's stubs as bits in kStubDirections' order, turned 0 to 3 quarter turns by the rules.
std::array<std::uint8_t, 4> TurnedBits(const SlotFlags& flags) {
    std::array<std::uint8_t, 4> bits{};
    for (int t = 0; t < 4; ++t)
        bits[static_cast<std::size_t>(t)] = RotateFlags(flags, t).Bits();
    return bits;
}

constexpr int StubBit(Direction d) {
    for (std::size_t i = 0; i < kStubDirections.size(); ++i)
        if (kStubDirections[i] == d) return static_cast<int>(i);
    return -1;
}

// For each direction a neighbour lies in, the rows of the meeting table across it: own stub bit
// and the neighbour's partner bit (at most three: a side's stub and the two corners beside it).
struct Across {
    int rows = 0;
    std::array<std::pair<int, int>, 3> stubs{};
};
constexpr std::array<Across, 8> MakeAcross() {
    std::array<Across, 8> across{};
    for (std::size_t s = 0; s < kStubDirections.size(); ++s)
        for (const Meeting& m : kMeetings)
            if (m.neighbour == kStubDirections[s])
                across[s].stubs[static_cast<std::size_t>(across[s].rows++)] = {StubBit(m.stub), StubBit(m.partner)};
    return across;
}
constexpr std::array<Across, 8> kAcross = MakeAcross();

} // namespace

void TurnSearch::Reset(std::span<const SearchTile> tiles) {
    const std::size_t n = tiles.size();
    start_.resize(n);
    required_.resize(n);
    termBegin_.assign(n + 1, 0);
    termTile_.clear();
    terms_.clear();
    turned_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        turned_[k] = TurnedBits(tiles[k].flags);
        start_[k] = tiles[k].turns ? static_cast<Ways>((1u << DistinctTurns(tiles[k].flags)) - 1) : Ways{1};
        required_[k] = static_cast<std::uint8_t>(RequiredConnectCount(tiles[k].flags));
    }
    for (std::size_t k = 0; k < n; ++k) {
        termBegin_[k] = static_cast<int>(termTile_.size());
        for (std::size_t s = 0; s < kStubDirections.size(); ++s) {
            const int j = tiles[k].neighbours[s];
            if (j < 0) continue;
            const Across& across = kAcross[s];
            std::array<std::uint8_t, 16> meet{};
            bool any = false;
            for (int a = 0; a < 4; ++a) {
                const unsigned own = turned_[k][static_cast<std::size_t>(a)];
                for (int b = 0; b < 4; ++b) {
                    const unsigned theirs = turned_[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)];
                    unsigned meetings = 0;
                    for (int r = 0; r < across.rows; ++r) {
                        const auto [stub, partner] = across.stubs[static_cast<std::size_t>(r)];
                        meetings += (own >> stub) & (theirs >> partner) & 1u;
                    }
                    meet[static_cast<std::size_t>(a * 4 + b)] = static_cast<std::uint8_t>(meetings);
                    any |= meetings > 0;
                }
            }
            if (!any) continue;
            Term term;
            for (int a = 0; a < 4; ++a) {
                std::array<std::uint8_t, 4> ways{}; // by value: the neighbour's ways that add it
                for (int b = 0; b < 4; ++b) {
                    const int v = meet[static_cast<std::size_t>(a * 4 + b)];
                    ways[static_cast<std::size_t>(v)] |= static_cast<std::uint8_t>(1u << b);
                }
                // A set's values: those of the set without its lowest way, and that way's; the same
                // for the ways that add a set of values.
                auto* values = &term.values[static_cast<std::size_t>(a * 16)];
                auto* reach = &term.reach[static_cast<std::size_t>(a * 16)];
                for (unsigned set = 1; set < 16; ++set) {
                    const auto low = static_cast<std::size_t>(std::countr_zero(set));
                    values[set] = static_cast<std::uint8_t>(values[set & (set - 1)] |
                                                            1u << meet[static_cast<std::size_t>(a * 4) + low]);
                    reach[set] = static_cast<std::uint8_t>(reach[set & (set - 1)] | ways[low]);
                }
            }
            termTile_.push_back(j);
            terms_.push_back(term);
        }
    }
    termBegin_[n] = static_cast<int>(termTile_.size());
    // Who reads whom: each tile itself, then the tiles that hold it as a term.
    watchBegin_.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        ++watchBegin_[k + 1];
    for (int j : termTile_)
        ++watchBegin_[static_cast<std::size_t>(j) + 1];
    for (std::size_t k = 0; k < n; ++k)
        watchBegin_[k + 1] += watchBegin_[k];
    watchers_.assign(static_cast<std::size_t>(watchBegin_[n]), 0);
    std::vector<int> fill(watchBegin_.begin(), watchBegin_.end() - 1);
    for (std::size_t k = 0; k < n; ++k)
        watchers_[static_cast<std::size_t>(fill[k]++)] = static_cast<int>(k);
    for (std::size_t k = 0; k < n; ++k)
        for (int t = termBegin_[k]; t < termBegin_[k + 1]; ++t)
            watchers_[static_cast<std::size_t>(fill[static_cast<std::size_t>(termTile_[static_cast<std::size_t>(t)])]++)] =
                static_cast<int>(k);
}

TurnSearch::Outcome TurnSearch::Run(const Options& options, std::vector<std::vector<int>>* layouts) {
    options_ = options;
    layouts_ = layouts;
    outcome_ = {};
    choices_ = 0;
    stop_ = options.limit < 1;
    const std::size_t n = start_.size();
    ways_ = start_;
    trail_.clear();
    queue_.clear();
    queued_.assign(n, 0);
    failures_.assign(n, 1);
    part_.clear();
    if (stop_) return outcome_;
    for (std::size_t k = n; k-- > 0;)
        Enqueue(static_cast<int>(k));
    if (!options.skipGiven) {
        for (std::size_t k = 0; k < n; ++k)
            part_.push_back(static_cast<int>(k));
        Explore();
        return outcome_;
    }
    // The given layout is solved, so what the counts rule out at the start never includes a given
    // way. The tiles still open then fall into groups that share no count: each group can leave its
    // given ways alone while another turns, so each is searched by itself, and every group that has
    // another solved layout of its own is reported.
    if (!Propagate()) return outcome_; // the given layout is not solved after all
    std::vector<int> group(n);
    for (std::size_t k = 0; k < n; ++k)
        group[k] = static_cast<int>(k);
    auto root = [&](int k) {
        while (group[static_cast<std::size_t>(k)] != k)
            k = group[static_cast<std::size_t>(k)] = group[static_cast<std::size_t>(group[static_cast<std::size_t>(k)])];
        return k;
    };
    for (std::size_t k = 0; k < n; ++k) {
        int first = Open(ways_[k]) > 1 ? static_cast<int>(k) : -1;
        for (int t = termBegin_[k]; t < termBegin_[k + 1]; ++t) {
            const int j = termTile_[static_cast<std::size_t>(t)];
            if (Open(ways_[static_cast<std::size_t>(j)]) < 2) continue;
            if (first < 0) {
                first = j;
            } else {
                const int a = root(first), b = root(j);
                group[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    for (std::size_t g = 0; g < n && !stop_; ++g) {
        if (Open(ways_[g]) < 2 || root(static_cast<int>(g)) != static_cast<int>(g)) continue;
        part_.clear();
        for (std::size_t k = g; k < n; ++k)
            if (Open(ways_[k]) > 1 && root(static_cast<int>(k)) == static_cast<int>(g)) part_.push_back(static_cast<int>(k));
        const std::size_t mark = trail_.size();
        Explore();
        Undo(mark);
        // A group found to have another layout counts once; the search goes on with the next group.
        if (!outcome_.cutShort) stop_ = outcome_.found >= options.limit;
    }
    return outcome_;
}

void TurnSearch::Enqueue(int tile) {
    auto& queued = queued_[static_cast<std::size_t>(tile)];
    if (queued) return;
    queued = 1;
    queue_.push_back(tile);
}

void TurnSearch::Narrow(int tile, Ways ways, int revised) {
    auto& current = ways_[static_cast<std::size_t>(tile)];
    trail_.emplace_back(tile, current);
    current = ways;
    for (int w = watchBegin_[static_cast<std::size_t>(tile)]; w < watchBegin_[static_cast<std::size_t>(tile) + 1]; ++w)
        if (watchers_[static_cast<std::size_t>(w)] != revised) Enqueue(watchers_[static_cast<std::size_t>(w)]);
}

void TurnSearch::Undo(std::size_t mark) {
    while (trail_.size() > mark) {
        ways_[static_cast<std::size_t>(trail_.back().first)] = trail_.back().second;
        trail_.pop_back();
    }
}

bool TurnSearch::Propagate() {
    while (!queue_.empty()) {
        const int tile = queue_.back();
        queue_.pop_back();
        queued_[static_cast<std::size_t>(tile)] = 0;
        if (!Revise(tile)) {
            ++failures_[static_cast<std::size_t>(tile)];
            for (int rest : queue_)
                queued_[static_cast<std::size_t>(rest)] = 0;
            queue_.clear();
            return false;
        }
    }
    return true;
}

// Tile k's count: the ways of k that some choice of its neighbours brings to the required count,
// and the ways of each neighbour that take part in such a choice. What it leaves holds for k's
// count again (each way kept has a whole choice kept with it), so k is not queued by its own narrowing.
bool TurnSearch::Revise(int k) {
    const auto uk = static_cast<std::size_t>(k);
    const Ways own = ways_[uk];
    const int begin = termBegin_[uk];
    const int terms = termBegin_[uk + 1] - begin;
    const int required = required_[uk];
    const Sums goal = Sums{1} << required;
    const Term* term = terms_.data() + begin;
    const auto& needed = kNeeded[static_cast<std::size_t>(required)];

    std::array<Ways, 8> theirs;
    bool open = false;
    for (int t = 0; t < terms; ++t) {
        theirs[static_cast<std::size_t>(t)] = ways_[static_cast<std::size_t>(termTile_[static_cast<std::size_t>(begin + t)])];
        open |= Open(theirs[static_cast<std::size_t>(t)]) > 1;
    }
    // Sums above the required count are never cut off: they cannot come back down to it.
    std::array<Ways, 8> supported{};
    Ways kept = 0;
    for (Ways left = own; left != 0; left &= static_cast<Ways>(left - 1)) {
        const int a = std::countr_zero(left);
        // values[t]: what neighbour t can add while k faces a; before[t]: the sums of terms < t.
        std::array<std::uint8_t, 8> values;
        std::array<std::uint8_t, 9> before;
        before[0] = 1;
        for (int t = 0; t < terms; ++t) {
            const auto ut = static_cast<std::size_t>(t);
            const std::uint8_t v = term[t].values[static_cast<std::size_t>(a * 16 + theirs[ut])];
            values[ut] = v;
            before[ut + 1] = kPlus[before[ut]][v];
        }
        if ((before[static_cast<std::size_t>(terms)] & goal) == 0) continue;
        kept |= static_cast<Ways>(1u << a);
        if (!open) continue;
        std::uint8_t after = 1; // the sums of the terms after t
        for (int t = terms - 1; t >= 0; --t) {
            const auto ut = static_cast<std::size_t>(t);
            const Ways b = theirs[ut];
            if (Open(b) > 1 && supported[ut] != b) {
                const std::uint8_t others = kSumset[before[ut]][after];
                supported[ut] |= static_cast<Ways>(b & term[t].reach[static_cast<std::size_t>(a * 16 + needed[others])]);
            }
            after = kPlus[after][values[ut]];
        }
    }
    if (kept == 0) return false;
    if (kept != own) Narrow(k, kept, k);
    if (!open) return true;
    for (int t = 0; t < terms; ++t) {
        const auto ut = static_cast<std::size_t>(t);
        if (Open(theirs[ut]) <= 1 || supported[ut] == theirs[ut]) continue;
        Narrow(termTile_[static_cast<std::size_t>(begin + t)], supported[ut], k);
    }
    return true;
}

bool TurnSearch::Explore() {
    if (!Propagate()) return true;
    // The tile with the fewest ways left per weight of the counts that have failed around it: a
    // layout that cannot be solved is proved so where it fails, not again for every choice elsewhere.
    int pick = -1, bestWays = 0, bestWeight = 1;
    bool turned = false; // some tile can no longer keep its given way
    for (int i : part_) {
        const auto ui = static_cast<std::size_t>(i);
        turned |= (ways_[ui] & 1u) == 0;
        const int open = Open(ways_[ui]);
        if (open < 2) continue;
        int weight = 0;
        for (int w = watchBegin_[ui]; w < watchBegin_[ui + 1]; ++w)
            weight += failures_[static_cast<std::size_t>(watchers_[static_cast<std::size_t>(w)])];
        if (pick < 0 || open * bestWeight < bestWays * weight) {
            pick = i;
            bestWays = open;
            bestWeight = weight;
        }
    }
    if (pick < 0) return Record();
    if (options_.budget > 0 && ++choices_ > options_.budget) {
        outcome_.cutShort = true;
        stop_ = true;
        return false;
    }
    const Ways ways = ways_[static_cast<std::size_t>(pick)];
    const std::size_t mark = trail_.size();
    // Looking for another layout than the given one: until some tile has turned, a turned way
    // first; after that the given ways first, as another layout differs from the given one
    // mostly around where it turned.
    static constexpr std::array<int, 4> kInOrder{0, 1, 2, 3}, kGivenLast{1, 2, 3, 0};
    for (int t : options_.skipGiven && !turned ? kGivenLast : kInOrder) {
        if ((ways & (1u << t)) == 0) continue;
        Narrow(pick, static_cast<Ways>(1u << t));
        const bool more = Explore();
        Undo(mark);
        if (!more) return false;
    }
    return true;
}

// Every tile of the group searched has one way left. False once the search is to stop: at the
// limit, or, looking for another layout, at the first of this group.
bool TurnSearch::Record() {
    bool given = true;
    for (int i : part_)
        given &= ways_[static_cast<std::size_t>(i)] == 1;
    if (options_.skipGiven && given) return true;
    if (layouts_ != nullptr) {
        // Outside the group every tile keeps its given way (one way left there is the given one).
        std::vector<int> turns(ways_.size(), 0);
        for (int i : part_)
            turns[static_cast<std::size_t>(i)] = std::countr_zero(ways_[static_cast<std::size_t>(i)]);
        layouts_->push_back(std::move(turns));
    }
    ++outcome_.found;
    if (options_.skipGiven) return false;
    stop_ = outcome_.found >= options_.limit;
    return !stop_;
}

} // namespace Brisvan

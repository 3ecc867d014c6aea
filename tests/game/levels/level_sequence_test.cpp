// The level sequence's numbers: the ring of open levels, its end, and values from outside.
#include <climits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/levels/LevelSequence.h"

namespace {

using namespace Brisvan::LevelSequence;

TEST(LevelSequence, TheLevelAfterTheSavedOneAndTheClamps) {
    // saved, count: after, furthest open, restored
    const std::vector<std::tuple<int, int, int, int, int>> cases{
        {0, 10, 1, 1, 0},         {4, 10, 5, 5, 4},    {9, 10, 10, 10, 9},      {10, 10, 11, 10, 10},
        {25, 10, 26, 10, 10},     {-3, 10, 1, 1, 0},   {INT_MAX, 10, INT_MAX, 10, 10},
        {INT_MIN, 10, 1, 1, 0},   {0, 0, 1, 1, 0},     {5, 0, 6, 1, 0},
    };
    for (auto [saved, count, after, open, restored] : cases) {
        EXPECT_EQ(LevelAfter(saved), after) << saved << " of " << count;
        EXPECT_EQ(FurthestOpen(saved, count), open) << saved << " of " << count;
        EXPECT_EQ(ClampRestored(saved, count), restored) << saved << " of " << count;
    }
    EXPECT_EQ(ClampToCatalogue(11, 10), 10);
    EXPECT_EQ(ClampToCatalogue(0, 10), 1);
    EXPECT_EQ(ClampToCatalogue(INT_MIN, 10), 1);
    EXPECT_EQ(ClampToCatalogue(7, 0), 1);
}

TEST(LevelSequence, NextAndPreviousGoRoundTheOpenLevels) {
    constexpr std::optional<int> kEnd;
    // selected, saved, count: next, previous
    const std::vector<std::tuple<int, int, int, std::optional<int>, int>> cases{
        {3, 4, 10, 4, 2},       // within the open levels
        {5, 4, 10, 1, 4},       // the furthest open level goes round to 1
        {1, 4, 10, 2, 5},       // previous from 1 goes round to the furthest open level
        {1, 0, 10, 1, 1},       // fresh: one open level, a ring of one
        {10, 9, 10, 1, 9},      // the last level, not yet cleared: round to 1, no end box
        {10, 10, 10, kEnd, 9},  // the last level of a cleared sequence: the end
        {1, 10, 10, 2, 10},     // all cleared: previous from 1 goes to the last
        {4, 10, 10, 5, 3},
        {10, 25, 10, kEnd, 9},  // progress beyond the catalogue counts as all cleared
        {8, 2, 10, 1, 7},       // a selected level past the open ones (progress restored lower)
        {1, INT_MAX, 10, 2, 10},
        {INT_MAX, INT_MAX, INT_MAX, kEnd, INT_MAX - 1},
        {INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX - 1, INT_MAX - 3},
        {1, 0, 0, 1, 1},        // an empty catalogue: every move asks for level 1, which says it cannot load
    };
    for (auto [selected, saved, count, next, prev] : cases) {
        EXPECT_EQ(NextLevel(selected, saved, count), next) << selected << " / " << saved << " / " << count;
        EXPECT_EQ(PrevLevel(selected, saved, count), prev) << selected << " / " << saved << " / " << count;
    }
}

TEST(LevelSequence, AReloadComesBackOnlyOnAnOpenLevel) {
    constexpr std::optional<int> kTitle;
    // stored, saved, count: the level to come back on
    const std::vector<std::tuple<std::string, int, int, std::optional<int>>> cases{
        {"2", 4, 10, 2},       {"5", 4, 10, 5},       // any open level, the furthest one too
        {"1", 0, 10, 1},       {"10", 10, 10, 10},    // a fresh player; the last of a cleared sequence
        {"6", 4, 10, kTitle},  {"11", 10, 10, kTitle}, // not open yet; past the catalogue
        {"0", 4, 10, kTitle},  {"-2", 4, 10, kTitle}, {"", 4, 10, kTitle},
        {"2x", 4, 10, kTitle}, {" 2", 4, 10, kTitle}, {"+2", 4, 10, kTitle}, {"2.5", 4, 10, kTitle},
        {"level", 4, 10, kTitle}, {"99999999999999999999", INT_MAX, INT_MAX, kTitle},
        {"3", INT_MAX, 10, 3},  {"1", -5, 10, 1},      // stored progress out of range
    };
    for (const auto& [stored, saved, count, level] : cases)
        EXPECT_EQ(ResumeLevel(stored, saved, count), level) << '"' << stored << "\" / " << saved << " / " << count;
}

} // namespace

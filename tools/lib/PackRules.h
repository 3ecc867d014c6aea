// What the shipped pack keeps to beyond each board being sound: its curve read from the levels'
// grades. A curve that names chapters is held to these rules; one that names none (a test pack,
// a sketch) is not. The README's table of the curve is made here too, so the check can tell when
// it is out of date.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lib/Checker.h"
#include "tools/lib/PackCurve.h"

namespace Brisvan::Tools {

inline constexpr int kPackMinLevels = 300;
inline constexpr int kChapterMinLevels = 20;
inline constexpr int kChapterMaxLevels = 30;
// From one level to the next the grade keeps at least this share, but at a chapter's start.
inline constexpr double kGradeKeep = 2.0 / 3.0;
// The last chapter's median grade over the first's, at least.
inline constexpr double kCurveRise = 4.0;

// The latest level at which each idea first appears.
inline constexpr int kDiagonalsBy = 15;
inline constexpr int kJunctionsBy = 30;
inline constexpr int kStaticsBy = 60; // fixed tiles and obstacles

// The part of README.md between these lines is the curve's table.
inline constexpr const char* kTableBegin = "<!-- curve table: made by brisvan2-levels curve -->";
inline constexpr const char* kTableEnd = "<!-- end of the curve table -->";

// The levels as they stand in `folder` (catalogue order), graded; an error for a missing or
// broken one (CheckPack names those).
engine::Result<std::vector<PackLevel>> ReadGradedPack(const std::filesystem::path& folder);

// The curve as a Markdown table: per chapter its levels, idea, boards, grade range and median,
// and every level's grade; then how many levels need a guess.
std::string CurveTable(const Curve& curve, const std::vector<PackLevel>& levels);

// README.md with its table section replaced (or added at the end when it has none).
std::string WithTable(const std::string& readme, const std::string& table);

// Every fault of the curve rules for the pack in `folder`, with its curve.json and README.md.
std::vector<Fault> CheckCurve(const std::filesystem::path& folder);

} // namespace Brisvan::Tools

// Checks level documents the way the game will meet them: every fault of a board or of a whole
// pack (the catalogue and each board it names), one entry each, with where it is and why.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelDocuments.h"

namespace Brisvan::Tools {

enum class FaultKind {
    MissingCatalogue, // no catalogue document, or one that lists no level
    MissingBoard,     // a catalogue entry whose board document cannot be found
    BadDocument,      // a document that does not parse or holds a value of the wrong JSON type
    OffGrid,          // a slot outside the grid (or a grid without cells)
    RepeatedCell,     // a slot on the cell of an earlier one: the board never sees it
    UnknownType,      // a slot type outside 0 to 4
    EmptySlot,        // a slot without stubs: it can never be met
    CannotBeMet,      // a shape whose stubs can never make the meetings it requires
    NoOwnSprite,      // a shape the game draws with a picture of other stubs
    NotCleared,       // the stored layout is not cleared (the pack is stored solved)
    TurningObstacle,  // an obstacle the shuffle turns into a shape a tap can never turn back
    NotUnique,        // no solved layout, or more than one
    NothingToTap,     // no tile a tap can turn: the clear check would never run
    WrongShapeCount,  // `s` is not the solved layout's number of shapes
    TooLarge,         // the larger side exceeds what the camera shows
    // Of the pack as a whole:
    TooSmall,      // a side below three cells
    OffCentre,     // an outer row or column without a tile: the board shows off-centre
    RepeatedLevel, // the same board as an earlier level, turned or moved
    // Of a curve that names chapters:
    FewLevels,   // fewer levels than the pack promises, or not the curve's number
    ChapterSize, // a chapter outside 20 to 30 levels
    LateIdea,    // diagonals, junctions, fixed tiles or obstacles first appear too late
    GradeDrop,   // the grade falls by more than a third from one level to the next inside a chapter
    FlatCurve,   // the last chapter's median grade is under four times the first's
    StaleTable,  // README.md's curve table is not what the levels give
};

struct FaultKindName {
    FaultKind value;
    std::string_view name;
};
inline constexpr std::array<FaultKindName, 24> kFaultKindNames{{
    {FaultKind::MissingCatalogue, "missing-catalogue"},
    {FaultKind::MissingBoard, "missing-board"},
    {FaultKind::BadDocument, "bad-document"},
    {FaultKind::OffGrid, "off-grid"},
    {FaultKind::RepeatedCell, "repeated-cell"},
    {FaultKind::UnknownType, "unknown-type"},
    {FaultKind::EmptySlot, "empty-slot"},
    {FaultKind::CannotBeMet, "cannot-be-met"},
    {FaultKind::NoOwnSprite, "no-own-sprite"},
    {FaultKind::NotCleared, "not-cleared"},
    {FaultKind::TurningObstacle, "turning-obstacle"},
    {FaultKind::NotUnique, "not-unique"},
    {FaultKind::NothingToTap, "nothing-to-tap"},
    {FaultKind::WrongShapeCount, "wrong-shape-count"},
    {FaultKind::TooLarge, "too-large"},
    {FaultKind::TooSmall, "too-small"},
    {FaultKind::OffCentre, "off-centre"},
    {FaultKind::RepeatedLevel, "repeated-level"},
    {FaultKind::FewLevels, "few-levels"},
    {FaultKind::ChapterSize, "chapter-size"},
    {FaultKind::LateIdea, "late-idea"},
    {FaultKind::GradeDrop, "grade-drop"},
    {FaultKind::FlatCurve, "flat-curve"},
    {FaultKind::StaleTable, "stale-table"},
}};
std::string_view ToName(FaultKind kind);

struct Fault {
    FaultKind kind;
    std::string file;   // the document it is in
    std::string reason; // one line, naming the slot where there is one
    // "FILE: reason [kind]"
    std::string Line() const;
};

// Every fault of one parsed board document; `file` names it in the faults.
std::vector<Fault> CheckBoard(const BData& board, const std::string& file);

struct PackCheck {
    int boards = 0; // board documents named by the catalogue
    std::vector<Fault> faults;
};

// The pack in `folder`: the catalogue "classicinfo" and the boards "Classic/<p>", each found the
// way the game's resource loader finds it; each board's faults, then the pack's own (sizes,
// centring, repeats), then the curve's when its curve.json names chapters (PackRules.h). `progress` hears
// (boards done, boards in all).
PackCheck CheckPack(const std::filesystem::path& folder, const std::function<void(int, int)>& progress = {});

} // namespace Brisvan::Tools

// The level documents: the catalogue ("LevelData/classicinfo", an object whose "items" array
// lists the levels in play order) and one board document per level. Keys are case-sensitive;
// an absent key keeps the default written here; other keys play no part. Values are taken as
// they are: the board and the rules cope with odd ones.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/Json.h"
#include "engine/services/Resources.h"
#include "game/board/BoardState.h"
#include "game/board/SlotRecord.h"

namespace Brisvan {

inline constexpr std::string_view kCatalogueResource = "LevelData/classicinfo";
inline constexpr std::string_view kBoardResourcePrefix = "LevelData/Classic/";

// One catalogue entry.
struct LData {
    int l = 0;            // a level number kept with the entry; a level's number is its position
    std::string p;        // the board document's name under LevelData/Classic/, and the board's name
    int c = 0;            // the chapter the level belongs to, from 1; 0 for none (a pack without chapters)
    int PatchVersion = 0; // not stored

    template <class V> void Fields(V& v) {
        v("l", l);
        v("p", p);
        v("c", c);
    }
};

// One tile.
struct SData {
    int x = -1, y = -1;
    int t = 0; // SlotType by number; absent means None, not Default
    bool s = false;
    bool cu = false, cd = false, cl = false, cr = false;
    bool cul = false, cur = false, cdl = false, cdr = false;

    template <class V> void Fields(V& v) {
        v("x", x), v("y", y), v("t", t), v("s", s);
        v("cu", cu), v("cd", cd), v("cl", cl), v("cr", cr);
        v("cul", cul), v("cur", cur), v("cdl", cdl), v("cdr", cdr);
    }
};

// One board.
struct BData {
    int p = 0; // page
    int s = 1; // shapes on the board: the goal count
    int r = 0; // quarter turns of the whole board, clockwise
    int h = 0, v = 0;
    bool t = false; // tutorial flag
    int lt = 0;
    std::vector<SData> sl;
    std::string name; // not stored: set to the catalogue entry's p after reading

    template <class V> void Fields(V& f) {
        f("p", p), f("s", s), f("r", r), f("h", h), f("v", v), f("t", t), f("lt", lt), f("sl", sl);
    }
};

// Reads and writes arrays through an object with one "items" key, as the catalogue is stored.
class JSONHelper {
public:
    template <class T> struct Wrapper {
        std::vector<T> items;
        template <class V> void Fields(V& v) { v("items", items); }
    };

    template <class T> static engine::Result<std::vector<T>> FromJson(std::string_view json) {
        auto wrapper = engine::ReadRecord<Wrapper<T>>(json);
        if (!wrapper.ok()) return engine::Result<std::vector<T>>::Fail(wrapper.error());
        return std::move(wrapper.value().items);
    }
    template <class T> static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return engine::WriteRecord(Wrapper<T>{array}, prettyPrint ? 2 : -1);
    }
};

// Reads the catalogue's text. The chapter is optional: an entry whose `c` is no whole number reads
// as no chapter (0), and `note` then names the first such entry and how many there were, for the
// one log line; any other fault refuses the catalogue.
engine::Result<std::vector<LData>> ReadCatalogue(std::string_view text, std::string& note);

// What a board document may hold to be played. Larger documents are refused before they are
// parsed: 64 x 64 written out slot by slot stays well under the limit, and a huge one would take
// seconds and gigabytes to place. A board side outside 1 ... 64, more slots than cells, or no slot at
// all (a board that can never be cleared) is a broken document too.
inline constexpr std::size_t kMaxBoardDocumentBytes = 1024 * 1024;
inline constexpr int kMaxBoardSide = 64;

// Parses a board document and checks it; the error says why it was refused.
engine::Result<BData> ReadBoard(std::string_view text);
// Why a parsed board cannot be played, or nothing when it can.
std::optional<std::string> BoardDocumentProblem(const BData& board);

// Reading the documents from the resources. An error names the resource and the reason
// ("LevelData/Classic/12: sl[2].x: expected an integer, got string"); a missing resource is
// reported with `missing` set, so a caller can tell it from a broken one.
struct DocumentError {
    std::string message;
    bool missing = false;
};
template <class T> struct Loaded {
    std::optional<T> value;
    DocumentError error;
    bool ok() const { return value.has_value(); }
};
Loaded<std::vector<LData>> LoadCatalogue(const engine::IResources& resources);
// The board of a catalogue entry, named after the entry's p.
Loaded<BData> LoadBoard(const engine::IResources& resources, const LData& entry);

// The document texts in a stable, diff-friendly layout (one tile or one catalogue entry per line)
// that reads back exactly: the pack is written in them, and a generated board is pinned by them.
std::string FormatBoard(const BData& board);
std::string FormatCatalogue(const std::vector<LData>& entries);

// A tile as the rules see it, and back.
SlotRecord ToSlotRecord(const SData& data);
SData ToSlotData(const SlotRecord& record);

// A board document's tiles as the rules' records and state, and records written back into it.
std::vector<SlotRecord> SlotsOf(const BData& board);
BoardState StateOf(const BData& board);
void SetSlots(BData& board, std::span<const SlotRecord> slots);

} // namespace Brisvan

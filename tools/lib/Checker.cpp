/*
 * Collects faults as data instead of stopping at the first one. A single board goes through slot
 * checks, then the clear verdict, then a solver run, and the solved layout those two yield is what
 * the shape count is compared with. A pack is read through PackFolder, which stands in for the
 * game's resources and remembers the last file it found, so a failed load can be reported against
 * the right file. That memory is shared state: it has to be cleared before a document is loaded
 * and read before the next load.
 */
#include "tools/lib/Checker.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/services/Json.h"
#include "engine/services/Resources.h"
#include "game/board/BoardRules.h"
#include "game/board/LineSprites.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Shapes.h"
#include "game/puzzles/Solver.h"
#include "tools/lib/Documents.h"
#include "tools/lib/PackCurve.h"
#include "tools/lib/PackRules.h"

namespace Brisvan::Tools {

// A linear search of the name table. A kind without an entry there gives "Unknown", so a new
// enumerator needs its own row in kFaultKindNames as well.
std::string_view ToName(FaultKind kind) {
    for (const auto& entry : kFaultKindNames)
        if (entry.value == kind) return entry.name;
    return "Unknown";
}

std::string Fault::Line() const {
    return file + ": " + reason + " [" + std::string(ToName(kind)) + "]";
}

namespace {

std::string SlotName(std::size_t index, const SlotRecord& slot) {
    return "slot " + std::to_string(index) + " at (" + std::to_string(slot.X) + ", " +
           std::to_string(slot.Y) + ")";
}

// The faults of each slot by itself.
void CheckSlots(const BData& board, const BoardState& slots, const std::string& file,
                std::vector<Fault>& faults) {
    // Cells taken so far. The insert below fails for a cell already present, so of two slots on
    // (1, 2) the later one in the list gets the fault.
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < slots.Size(); ++i) {
        const SlotRecord& slot = slots[i];
        const std::string name = SlotName(i, slot);
        auto fault = [&](FaultKind kind, const std::string& why) {
            faults.push_back({kind, file, name + ": " + why});
        };

        // Both sides are exclusive bounds: on a board 4 wide, X runs from 0 to 3. The later checks
        // still run for a slot outside, so one slot can give several faults.
        if (slot.X < 0 || slot.Y < 0 || slot.X >= board.h || slot.Y >= board.v)
            fault(FaultKind::OffGrid,
                  "outside the " + std::to_string(board.h) + " x " + std::to_string(board.v) + " grid");
        if (!seen.insert({slot.X, slot.Y}).second)
            fault(FaultKind::RepeatedCell, "repeats the cell of an earlier slot, so the board never sees it");
        const int type = static_cast<int>(slot.Type);
        if (type < 0 || type > static_cast<int>(SlotType::Obstacle))
            fault(FaultKind::UnknownType, "slot type " + std::to_string(type) + " is not one of 0 to 4");

        const SlotFlags& flags = slot.Flags;
        if (flags == SlotFlags{}) {
            fault(FaultKind::EmptySlot, "has no stub, so it can never be met");
            // Without stubs there are no meetings to count, no line to draw and nothing to turn,
            // so the shape checks below are skipped.
            continue;
        }
        const int required = RequiredConnectCount(flags);
        // An upper bound from the shape alone, whatever its neighbours are. A shape that needs 2
        // meetings but can make 1 at most is a fault on any board.
        const int most = MaxConnections(flags);
        if (most < required)
            fault(FaultKind::CannotBeMet, Describe(flags) + " needs " + std::to_string(required) +
                                              " meetings and can make at most " + std::to_string(most));
        if (!HasOwnSprite(flags)) {
            // Empty when the game has no picture to choose; the two cases are worded differently
            // in the reason.
            const auto shown = ChooseLineSprite(flags);
            fault(FaultKind::NoOwnSprite, Describe(flags) + " has no sprite of its own (" +
                                              (shown ? "the game shows " + std::string(ToName(*shown))
                                                     : std::string("the game shows no new picture")) +
                                              ")");
        }
        // A shape with a single distinct turn looks the same however the shuffle turns it, so such
        // an obstacle stays as it was stored and is no fault.
        if (slot.Type == SlotType::Obstacle && !slot.IsStatic && DistinctTurns(flags) > 1)
            fault(FaultKind::TurningObstacle, "an obstacle that is not static: the shuffle turns " +
                                                  Describe(flags) + " and a tap never can");
    }
}

} // namespace

std::vector<Fault> CheckBoard(const BData& board, const std::string& file) {
    std::vector<Fault> faults;
    auto fault = [&](FaultKind kind, std::string why) { faults.push_back({kind, file, std::move(why)}); };
    const BoardState slots = StateOf(board);

    // Remembered because it also switches off the solver further down; the other checks still run
    // on a board that is too large.
    const bool tooLarge = std::max(board.h, board.v) > kMaxGeneratedSide;
    if (tooLarge)
        fault(FaultKind::TooLarge, "the board is " + std::to_string(board.h) + " x " +
                                       std::to_string(board.v) + "; its larger side may be at most " +
                                       std::to_string(kMaxGeneratedSide));
    if (board.h < 1 || board.v < 1)
        fault(FaultKind::OffGrid,
              "the grid " + std::to_string(board.h) + " x " + std::to_string(board.v) + " has no cells");
    CheckSlots(board, slots, file, faults);

    if (std::ranges::none_of(slots.Slots(), CanTurn))
        fault(FaultKind::NothingToTap, "no tile a tap can turn, so the clear check never runs");

    // The verdict fills in each slot's ConnectCount, which the message below reads, so it runs on
    // a copy and the solver later gets the slots as they were.
    BoardState stored = slots;
    const ConnectResult cleared = ClearVerdict(stored);
    if (!cleared.AllMet()) {
        // SlotIndex is read just in this branch, where the verdict names a slot that falls short.
        const auto at = static_cast<std::size_t>(cleared.SlotIndex);
        fault(FaultKind::NotCleared, "the stored layout is not cleared: " + SlotName(at, stored[at]) +
                                         " meets " + std::to_string(stored[at].ConnectCount) + " of the " +
                                         std::to_string(RequiredConnectCount(stored[at].Flags)) +
                                         " it requires");
    }

    // A board too large for the game is not worth a search.
    std::optional<BoardState> solved;
    // A stored layout that is cleared serves as the solved one even when the board is too large to
    // search or has further solutions.
    if (cleared.AllMet()) solved = stored;
    if (!tooLarge) {
        // Two is enough of a limit: 0 means unsolvable, 1 unique, and 2 already proves that the
        // solution is not unique, without looking for the rest.
        const SolveResult result = Solve(slots, 2);
        if (result.Solutions == 0) fault(FaultKind::NotUnique, "no turn of the tiles clears the board");
        if (result.Solutions > 1)
            fault(FaultKind::NotUnique,
                  "more than one solved layout (the tiles can be turned two ways at least)");
        // An uncleared board with one solution is turned into it, so its shape count can still be
        // checked.
        if (result.Solutions == 1 && !solved) solved = ApplyTurns(slots, result.Turns.front());
    }
    // With no solved layout at hand, `s` has nothing to be compared with and the check is left
    // out.
    if (solved) {
        const int shapes = CountShapes(*solved);
        if (shapes != board.s)
            fault(FaultKind::WrongShapeCount, "s is " + std::to_string(board.s) +
                                                  " but the solved layout holds " + std::to_string(shapes) +
                                                  " shapes");
    }
    return faults;
}

namespace {

// The pack folder as the game's resources: the game's own readers (LoadCatalogue, LoadBoard) look
// their documents up in it by the names and limits the game uses, remembering which file answered
// and why one that is there could not be read.
class PackFolder : public engine::IResources {
public:
    // Makes the folder a resource root. The two remembered fields are mutable because ReadText is
    // const in the interface yet has to record what it found.
    explicit PackFolder(std::filesystem::path root) : root_(std::move(root)) {}
    // Before a document is looked up.
    void Forget() const { last_.clear(), refusal_.clear(); }
    const std::filesystem::path& LastFile() const { return last_; }
    // Why the last file found could not be read (too large, no regular file); empty when it was.
    const std::string& LastRefusal() const { return refusal_; }
    std::filesystem::path Expected(std::string_view name) const { return File(std::string(name) + ".json"); }

protected:
    // An empty result has two meanings that the caller tells apart by the remembered refusal:
    // nothing was there, or a file was there and could not be read.
    std::optional<std::string> ReadText(const std::string& path, std::uint64_t maxBytes) const override {
        const std::filesystem::path file = File(path);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return std::nullopt;
        // A folder beside its file ("Classic" and "Classic.json") is no document, as for the game.
        if (std::filesystem::is_directory(file, ec) && !file.has_extension()) return std::nullopt;
        // Set before reading, so that a file which then fails to read can still be named in the
        // fault.
        last_ = file;
        auto text = ReadTextFile(file, maxBytes);
        refusal_ = text.ok() ? "" : text.error();
        if (!text.ok()) return std::nullopt;
        return std::move(text).value();
    }

private:
    // The game's names start at the resource root, above the pack's own folder.
    std::filesystem::path File(std::string_view name) const {
        // The pack folder itself plays the part of "LevelData", so "LevelData/Classic/7.json"
        // becomes "Classic/7.json" under the root. A name without the prefix is joined as it is.
        const std::string_view prefix = "LevelData/";
        if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
        return root_ / name;
    }

    std::filesystem::path root_;
    mutable std::filesystem::path last_;
    mutable std::string refusal_;
};

// The reason of a reader's error without the resource name it starts with.
std::string Reason(const std::string& error, std::string_view name) {
    // With the name "a/b", the error "a/b: bad value" becomes "bad value". The fault already shows
    // the file, so the name would be said twice.
    const std::string head = std::string(name) + ": ";
    return error.starts_with(head) ? error.substr(head.size()) : error;
}

} // namespace

namespace {

// What the pack asks of a board beyond the game's needs: three cells a side at least, and a tile
// in every outer row and column so the camera centres the shapes.
std::vector<Fault> CheckPackBoard(const BData& board, const std::string& file) {
    std::vector<Fault> faults;
    if (std::min(board.h, board.v) < 3) {
        faults.push_back({FaultKind::TooSmall, file,
                          "the board is " + std::to_string(board.h) + " x " + std::to_string(board.v) +
                              ": the pack's boards are 3 x 3 at least"});
        // One fault is enough for a board this small; its outer rows and columns are not looked
        // at.
        return faults;
    }
    bool left = false, right = false, bottom = false, top = false;
    for (const SData& slot : board.sl) {
        // Columns 0 and h - 1 are the outer ones: for h = 5 a tile at x = 4 fills the right side.
        // A corner tile counts for both of its sides.
        left |= slot.x == 0, right |= slot.x == board.h - 1;
        bottom |= slot.y == 0, top |= slot.y == board.v - 1;
    }
    for (const auto& [holds, side] : {std::pair{left, "left column"}, std::pair{right, "right column"},
                                      std::pair{bottom, "bottom row"}, std::pair{top, "top row"}})
        if (!holds)
            faults.push_back({FaultKind::OffCentre, file,
                              std::string("the ") + side + " holds no tile: the board shows off-centre"});
    return faults;
}

} // namespace

PackCheck CheckPack(const std::filesystem::path& folder, const std::function<void(int, int)>& progress) {
    PackCheck check;
    const PackFolder pack(folder);
    // Clears the memory so that the file and refusal read below belong to the catalogue.
    pack.Forget();
    const Loaded<std::vector<LData>> catalogue = LoadCatalogue(pack);
    if (!catalogue.ok()) {
        // The reader reports a document as missing in both cases, so the refusal decides: empty
        // means no file was found, otherwise the file exists and the refusal says why it was not
        // read.
        if (catalogue.error.missing && pack.LastRefusal().empty()) {
            check.faults.push_back({FaultKind::MissingCatalogue, pack.Expected(kCatalogueResource).string(),
                                    "no catalogue document"});
        } else {
            const std::string why = catalogue.error.missing
                                        ? pack.LastRefusal()
                                        : Reason(catalogue.error.message, kCatalogueResource);
            check.faults.push_back(
                {FaultKind::BadDocument, pack.LastFile().string(), "not a catalogue document: " + why});
        }
        // Without a catalogue there are no boards to name, so the check ends here and the curve is
        // not checked either.
        return check;
    }
    // Kept now, because the board loads below overwrite the remembered file.
    const std::string catalogueFile = pack.LastFile().string();
    if (catalogue.value->empty()) {
        check.faults.push_back({FaultKind::MissingCatalogue, catalogueFile, "the catalogue lists no level"});
        return check;
    }

    const auto& items = *catalogue.value;
    // Counts catalogue entries, also those whose board turns out to be missing or bad, so it
    // serves as the total for `progress`.
    check.boards = static_cast<int>(items.size());
    std::map<std::string, std::size_t> seen; // layout -> level
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = std::string(kBoardResourcePrefix) + items[i].p;
        const std::string level = "level " + std::to_string(i + 1) + " (p \"" + items[i].p + "\")";
        if (items[i].p.empty()) {
            check.faults.push_back(
                {FaultKind::MissingBoard, catalogueFile, level + " names no board document"});
        } else if (const auto problem = engine::ResourceNameProblem(name)) {
            check.faults.push_back({FaultKind::MissingBoard, catalogueFile,
                                    level + " names no board the game can load: " + std::string(*problem)});
        } else if (const Loaded<BData> board = (pack.Forget(), LoadBoard(pack, items[i])); !board.ok()) {
            if (board.error.missing && pack.LastRefusal().empty())
                check.faults.push_back(
                    {FaultKind::MissingBoard, pack.Expected(name).string(), level + ": no board document"});
            else
                check.faults.push_back(
                    {FaultKind::BadDocument, pack.LastFile().string(),
                     "not a board document: " +
                         (board.error.missing ? pack.LastRefusal() : Reason(board.error.message, name))});
        } else {
            const std::string file = pack.LastFile().string();
            for (Fault& fault : CheckBoard(*board.value, file))
                check.faults.push_back(std::move(fault));
            for (Fault& fault : CheckPackBoard(*board.value, file))
                check.faults.push_back(std::move(fault));
            // emplace keeps the first level under a key. If levels 2, 5 and 9 share a layout, both
            // 5 and 9 are reported as level 2 again.
            const auto [at, fresh] = seen.emplace(LayoutKey(*board.value), i + 1);
            if (!fresh)
                check.faults.push_back(
                    {FaultKind::RepeatedLevel, file,
                     level + " is level " + std::to_string(at->second) + " again, turned or moved"});
        }
        // Told after each entry, failed ones included, so the last call has both numbers equal. An
        // empty function is skipped.
        if (progress) progress(static_cast<int>(i + 1), check.boards);
    }
    for (Fault& fault : CheckCurve(folder))
        check.faults.push_back(std::move(fault));
    return check;
}

} // namespace Brisvan::Tools

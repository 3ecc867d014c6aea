/*
 * Turns document text into catalogue entries and boards, and tiles into the rules' slot records
 * and back. A board goes from LoadBoard to ReadBoard, which checks the size, parses, and hands the
 * result to BoardDocumentProblem; the first failure ends that path with its reason. Both loaders
 * put the resource's name before the reason. The slot conversions check nothing and keep the
 * tiles' order.
 */
#include "game/levels/LevelDocuments.h"

#include <utility>

namespace Brisvan {

std::optional<std::string> BoardDocumentProblem(const BData& board) {
    // h is tested before v, so h = 0 with v = 65 reports only "h: 0 is outside 1 to 64".
    for (auto [key, side] : {std::pair{"h", board.h}, std::pair{"v", board.v}})
        if (side < 1 || side > kMaxBoardSide)
            return std::string(key) + ": " + std::to_string(side) + " is outside 1 to " + std::to_string(kMaxBoardSide);
    // Both sides are within 1 to 64 by now, so the casts cannot turn a negative side into a huge
    // count and the product is at most 4096.
    const std::size_t cells = static_cast<std::size_t>(board.h) * static_cast<std::size_t>(board.v);
    if (board.sl.empty()) return "sl: no slots, so the board can never be cleared";
    if (board.sl.size() > cells)
        return "sl: " + std::to_string(board.sl.size()) + " slots for " + std::to_string(cells) + " cells";
    return std::nullopt;
}

engine::Result<BData> ReadBoard(std::string_view text) {
    if (text.size() > kMaxBoardDocumentBytes)
        return engine::Result<BData>::Fail("document of " + std::to_string(text.size()) + " bytes, over the limit of " +
                                           std::to_string(kMaxBoardDocumentBytes));
    auto board = engine::ReadRecord<BData>(text);
    if (!board.ok()) return board;
    if (auto problem = BoardDocumentProblem(board.value())) return engine::Result<BData>::Fail(std::move(*problem));
    return board;
}

Loaded<std::vector<LData>> LoadCatalogue(const engine::IResources& resources) {
    const std::string name(kCatalogueResource);
    const std::optional<std::string> text = resources.LoadText(name);
    if (!text) return {std::nullopt, {name + ": not found", true}};
    auto items = JSONHelper::FromJson<LData>(*text);
    if (!items.ok()) return {std::nullopt, {name + ": " + items.error(), false}};
    return {std::move(items.value()), {}};
}

Loaded<BData> LoadBoard(const engine::IResources& resources, const LData& entry) {
    const std::string name = std::string(kBoardResourcePrefix) + entry.p;
    const std::optional<std::string> text = resources.LoadText(name, kMaxBoardDocumentBytes);
    if (!text) return {std::nullopt, {name + ": not found", true}};
    auto board = ReadBoard(*text);
    if (!board.ok()) return {std::nullopt, {name + ": " + board.error(), false}};
    // The name is not among the fields that parsing fills, so it has to be set here.
    board.value().name = entry.p;
    return {std::move(board.value()), {}};
}

SlotRecord ToSlotRecord(const SData& d) {
    SlotRecord r;
    r.X = d.x;
    r.Y = d.y;
    r.Type = static_cast<SlotType>(d.t); // out-of-range numbers are kept as they are
    r.IsStatic = d.s;
    // These go in by position, so their order must match what Flags expects; ToSlotData goes by
    // member name instead.
    r.Flags = {d.cu, d.cd, d.cl, d.cr, d.cul, d.cur, d.cdl, d.cdr};
    return r;
}

SData ToSlotData(const SlotRecord& r) {
    SData d;
    d.x = r.X;
    d.y = r.Y;
    d.t = static_cast<int>(r.Type);
    d.s = r.IsStatic;
    d.cu = r.Flags.cu, d.cd = r.Flags.cd, d.cl = r.Flags.cl, d.cr = r.Flags.cr;
    d.cul = r.Flags.cul, d.cur = r.Flags.cur, d.cdl = r.Flags.cdl, d.cdr = r.Flags.cdr;
    return d;
}

std::vector<SlotRecord> SlotsOf(const BData& board) {
    std::vector<SlotRecord> slots;
    slots.reserve(board.sl.size());
    for (const SData& data : board.sl)
        slots.push_back(ToSlotRecord(data));
    return slots;
}

BoardState StateOf(const BData& board) {
    return BoardState(SlotsOf(board));
}

void SetSlots(BData& board, std::span<const SlotRecord> slots) {
    // Replaces the tiles alone: h, v and the other fields stay as they were, and the result is not
    // checked again.
    board.sl.clear();
    for (const SlotRecord& slot : slots)
        board.sl.push_back(ToSlotData(slot));
}

} // namespace Brisvan

/*
 * Turns the text of level documents into records and back, refusing those that can't be played.
 * Loading goes from resource to text, then through the parser and the checks, and a failure at any
 * of these steps comes back as a message instead of a value. The slot conversions link the stored
 * form of a tile with the one the rules use. The writers share one layout helper, which puts each
 * list item on a line of its own.
 */
#include "game/levels/LevelDocuments.h"

#include <utility>

#include "engine/services/Log.h"

namespace Brisvan {

std::optional<std::string> BoardDocumentProblem(const BData& board) {
    // The sides are checked before anything is computed from them: a negative side cast to an
    // unsigned size would make a huge cell count, and the slot check below would let nearly
    // everything through.
    for (auto [key, side] : {std::pair{"h", board.h}, std::pair{"v", board.v}})
        if (side < 1 || side > kMaxBoardSide)
            return std::string(key) + ": " + std::to_string(side) + " is outside 1 to " +
                   std::to_string(kMaxBoardSide);
    const std::size_t cells = static_cast<std::size_t>(board.h) * static_cast<std::size_t>(board.v);
    if (board.sl.empty()) return "sl: no slots, so the board can never be cleared";
    // A 3 by 4 board takes at most 12 slots. Only the number is compared here, so two slots on the
    // same cell or a slot outside the board are not noticed.
    if (board.sl.size() > cells)
        return "sl: " + std::to_string(board.sl.size()) + " slots for " + std::to_string(cells) + " cells";
    return std::nullopt;
}

engine::Result<BData> ReadBoard(std::string_view text) {
    if (text.size() > kMaxBoardDocumentBytes)
        return engine::Result<BData>::Fail("document of " + std::to_string(text.size()) +
                                           " bytes, over the limit of " +
                                           std::to_string(kMaxBoardDocumentBytes));
    auto board = engine::ReadRecord<BData>(text);
    if (!board.ok()) return board;
    if (auto problem = BoardDocumentProblem(board.value()))
        return engine::Result<BData>::Fail(std::move(*problem));
    return board;
}

engine::Result<std::vector<LData>> ReadCatalogue(std::string_view text, std::string& note) {
    note.clear();
    std::string error;
    std::optional<nlohmann::json> document = engine::ParseJson(text, error);
    if (!document) return engine::Result<std::vector<LData>>::Fail("document: " + error);
    // A document that isn't an object, or has no "items" array, skips the chapter pass and goes to
    // the record reader unchanged, so the reader decides what to make of it.
    const auto items = document->is_object() ? document->find("items") : document->end();
    if (items != document->end() && items->is_array()) {
        int dropped = 0;
        const engine::json_detail::Path itemsAt{nullptr, "items"};
        for (std::size_t i = 0; i < items->size(); ++i) {
            nlohmann::json& entry = (*items)[i];
            if (!entry.is_object()) continue; // the reader names it
            const auto c = entry.find("c");
            if (c == entry.end()) continue;
            // The paths are chained by pointer, entry to list and key to entry, so that the reason
            // in `why` can say which entry it is about. Each parent has to outlive the call that
            // uses it.
            const engine::json_detail::Path entryAt{&itemsAt, {}, i, true};
            const engine::json_detail::Path chapterAt{&entryAt, "c"};
            int chapter = 0;
            std::string why;
            if (engine::json_detail::ReadInt(*c, chapter, &chapterAt, why)) continue;
            if (dropped++ == 0) note = why;
            // Without its key the entry reads with the default chapter 0. If the bad value stayed,
            // the reader below would refuse the whole catalogue over it.
            entry.erase(c);
        }
        if (dropped > 0) {
            note += ", read as no chapter";
            // The first bad entry is already named, so only the others are counted: 2 dropped
            // gives "(and 1 more entry)", 3 gives "(and 2 more entries)".
            if (dropped > 1)
                note += " (and " + std::to_string(dropped - 1) +
                        (dropped == 2 ? " more entry)" : " more entries)");
        }
    }
    auto wrapper = engine::ReadRecordFromJson<JSONHelper::Wrapper<LData>>(*document);
    if (!wrapper.ok()) return engine::Result<std::vector<LData>>::Fail(wrapper.error());
    return std::move(wrapper.value().items);
}

Loaded<std::vector<LData>> LoadCatalogue(const engine::IResources& resources) {
    const std::string name(kCatalogueResource);
    const std::optional<std::string> text = resources.LoadText(name);
    if (!text) return {std::nullopt, {name + ": not found", true}};
    std::string note;
    auto items = ReadCatalogue(*text, note);
    if (!items.ok()) return {std::nullopt, {name + ": " + items.error(), false}};
    if (!note.empty()) engine::Log::Warning(name + ": " + note);
    return {std::move(items.value()), {}};
}

Loaded<BData> LoadBoard(const engine::IResources& resources, const LData& entry) {
    const std::string name = std::string(kBoardResourcePrefix) + entry.p;
    const std::optional<std::string> text = resources.LoadText(name, kMaxBoardDocumentBytes);
    if (!text) return {std::nullopt, {name + ": not found", true}};
    auto board = ReadBoard(*text);
    if (!board.ok()) return {std::nullopt, {name + ": " + board.error(), false}};
    // The name isn't part of the document, so it is filled in only after reading; LevelManager's
    // timing line uses it for generated boards too.
    board.value().name = entry.p;
    return {std::move(board.value()), {}};
}

SlotRecord ToSlotRecord(const SData& d) {
    SlotRecord r;
    r.X = d.x;
    r.Y = d.y;
    r.Type = static_cast<SlotType>(d.t); // out-of-range numbers are kept as they are
    r.IsStatic = d.s;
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
    board.sl.clear();
    for (const SlotRecord& slot : slots)
        board.sl.push_back(ToSlotData(slot));
}

namespace {

// The engine's writer gives each record's keys in their own order; only the line breaks are ours.
template <class T>
std::string Lines(const std::string& head, const std::string& key, const std::vector<T>& items) {
    // The list is spliced into an object that is already written, so `head` must end in its
    // closing brace. "{}" becomes "{" and needs no comma; a head with keys, such as {"p":0},
    // becomes {"p":0 and gets one before the next key.
    std::string text = head.substr(0, head.size() - 1); // without the closing brace
    if (text.size() > 1) text += ',';
    text += "\"" + key + "\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "\n  " : ",\n  ";
        text += engine::WriteRecord(items[i]);
    }
    // An empty list closes on the same line, as "items":[]}, and a filled one puts the bracket on
    // a new line after its last item.
    text += items.empty() ? "]}\n" : "\n]}\n";
    return text;
}

// Every key of the board but its tiles, in the board record's order.
struct BoardHead {
    // Borrowed, not owned: the board must live until the head is written. The keys below have to
    // be kept in step with BData::Fields, or a key added there would be missing from the written
    // text.
    const BData* board;
    template <class V> void Fields(V& f) {
        f("p", board->p), f("s", board->s), f("r", board->r), f("h", board->h), f("v", board->v);
        f("t", board->t), f("lt", board->lt);
    }
};

// Writes as an empty object, for a document such as the catalogue whose list is its only key.
struct NoFields {
    template <class V> void Fields(V&) {}
};

} // namespace

std::string FormatBoard(const BData& board) {
    return Lines(engine::WriteRecord(BoardHead{&board}), "sl", board.sl);
}

std::string FormatCatalogue(const std::vector<LData>& entries) {
    return Lines(engine::WriteRecord(NoFields{}), "items", entries);
}

} // namespace Brisvan

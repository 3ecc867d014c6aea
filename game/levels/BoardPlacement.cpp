/*
 * Turns a board document into live objects: it copies the board template, fills in the values,
 * then copies the slot template once per record under that board. Slots and records are gathered
 * in two parallel lists and handed to the board together at the end. A board template without its
 * component gives null, while a slot that cannot be made is only left out.
 */
#include "game/levels/BoardPlacement.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/board/ClassicBoard.h"
#include "game/board/ClassicSlot.h"

namespace Brisvan {

ClassicBoard* PlaceClassicBoard(engine::Runtime& runtime, const BData& data, const engine::Template& boardTemplate,
                                const engine::Template& slotTemplate) {
    // Every copy of this placement gets its first steps once all values are in, as scene data would.
    engine::Runtime::BuildBatch batch(runtime);
    engine::Object* boardObject = runtime.Instantiate(boardTemplate);
    ClassicBoard* board = boardObject ? boardObject->GetComponent<ClassicBoard>() : nullptr;
    if (!board) {
        // A copy without the component is destroyed, so a failed placement leaves no stray board
        // object behind.
        if (boardObject) runtime.Destroy(boardObject);
        engine::Log::Error("The board template makes no ClassicBoard");
        return nullptr;
    }
    boardObject->SetName(data.name);
    board->horizontal = data.h;
    board->vertical = data.v;
    board->page = data.p;
    board->shapecount = data.s;
    board->isTutorial = data.t;
    board->rotate = data.r;
    std::vector<SlotBase*> slots;
    std::vector<SlotRecord> records;
    for (const SData& record : data.sl) {
        engine::Object* slotObject = runtime.Instantiate(slotTemplate, boardObject);
        ClassicSlot* slot = slotObject ? slotObject->GetComponent<ClassicSlot>() : nullptr;
        if (!slot) {
            if (slotObject) runtime.Destroy(slotObject);
            continue; // the slot is left out
        }
        slotObject->SetName("Slot");
        // Both lists grow only here, so position i means the same slot in each, even after one was
        // skipped.
        slots.push_back(slot);
        records.push_back(ToSlotRecord(record));
    }
    board->PlaceSlots(slots, std::move(records));
    return board;
}

} // namespace Brisvan

#include "content/board/BoardTemplates.h"

#include "engine/core/Runtime.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/ClassicBoard.h"
#include "game/board/ClassicSlot.h"
#include "game/settings/ThemedComponents.h"

namespace Brisvan {

engine::Template MakeBoardTemplate() {
    return {"ClassicBoard", [](engine::Runtime& rt, engine::Object* parent) {
                engine::Object* board = rt.CreateObject("ClassicBoard", parent);
                board->AddComponent<ClassicBoard>();
                return board;
            }};
}

engine::Template MakeSlotTemplate() {
    return {"ClassicSlot", [](engine::Runtime& rt, engine::Object* parent) {
                engine::Object* slot = rt.CreateObject("Slot", parent);
                auto* lines = slot->AddComponent<engine::SpriteRenderer>();
                slot->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
                auto* classic = slot->AddComponent<ClassicSlot>();
                classic->SetBase(lines);
                // Under the lines, shown by the tile itself: the mark of a tile that never turns,
                // and under that the backing cell of a crowded board. Both wear the lines' colour.
                engine::Object* markObject = rt.CreateObject("Mark", slot);
                auto* mark = markObject->AddComponent<engine::SpriteRenderer>();
                mark->sortingOrder = lines->sortingOrder - 1;
                classic->SetMark(mark);
                markObject->SetActive(false);
                engine::Object* backingObject = rt.CreateObject("Backing", slot);
                auto* backing = backingObject->AddComponent<engine::SpriteRenderer>();
                backing->sortingOrder = lines->sortingOrder - 2;
                classic->SetBacking(backing);
                backingObject->SetActive(false);
                // The lines follow the theme: the other theme's default colour until the board is
                // cleared, then this theme's clear colour.
                slot->AddComponent<SpriteColor>()->IsReverse = true;
                slot->AddComponent<SpriteClearColor>()->SetEnabled(false);
                return slot;
            }};
}

} // namespace Brisvan

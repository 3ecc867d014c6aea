#include "content/board/BoardTemplates.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>

#include "content/art/LineArt.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/ClassicBoard.h"
#include "game/board/ClassicSlot.h"
#include "game/board/LineController.h"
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
                slot->AddComponent<ClassicSlot>()->SetBase(lines);
                // The lines follow the theme: the other theme's default colour until the board is
                // cleared, then this theme's clear colour.
                slot->AddComponent<SpriteColor>()->IsReverse = true;
                slot->AddComponent<SpriteClearColor>()->SetEnabled(false);
                return slot;
            }};
}

void FillLineSprites(LineController& lines, int cellPixels) {
    // Drawing the 38 pictures takes a noticeable moment; every play scene of a run shares them.
    static std::map<int, std::array<engine::SpriteRef, kLineSpriteCount>> drawn;
    auto [it, fresh] = drawn.try_emplace(cellPixels);
    if (fresh)
        for (const LineSpriteEntry& entry : kLineSprites)
            it->second[static_cast<std::size_t>(entry.sprite)] = Art::MakeLineSprite(entry.sprite, cellPixels);
    for (const LineSpriteEntry& entry : kLineSprites)
        lines.Field(entry.sprite) = it->second[static_cast<std::size_t>(entry.sprite)];
}

int LineSpritePixels(float screenHeight) {
    // The smallest camera (5.5 units half height) shows a cell largest.
    return std::clamp(static_cast<int>(std::ceil(screenHeight / 11.0f)), 16, 512);
}

} // namespace Brisvan

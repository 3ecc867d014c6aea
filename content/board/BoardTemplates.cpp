#include "content/board/BoardTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "content/art/LineArt.h"
#include "content/ui/ScreenArt.h"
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
                auto* classic = slot->AddComponent<ClassicSlot>();
                classic->SetBase(lines);
                // Under the lines, shown by the tile itself when it never turns; it wears the
                // lines' colour.
                engine::Object* rivetObject = rt.CreateObject("Rivet", slot);
                auto* rivet = rivetObject->AddComponent<engine::SpriteRenderer>();
                rivet->sortingOrder = lines->sortingOrder - 1;
                classic->SetRivet(rivet);
                rivetObject->SetActive(false);
                // The lines follow the theme: the other theme's default colour until the board is
                // cleared, then this theme's clear colour.
                slot->AddComponent<SpriteColor>()->IsReverse = true;
                slot->AddComponent<SpriteClearColor>()->SetEnabled(false);
                return slot;
            }};
}

namespace {

// The 38 pictures, then the rivet.
using LineSet = std::array<engine::SpriteRef, kLineSpriteCount + 1>;
constexpr std::size_t kRivetEntry = kLineSpriteCount;

const LineSet& DrawnLineSprites(int cellPixels) {
    // Drawing the 38 pictures takes a noticeable moment: every play scene of a run shares them.
    // Only the latest size is kept, so a window dragged through many sizes leaves no trail.
    static int drawnFor = 0;
    static LineSet drawn;
    if (drawnFor != cellPixels) {
        for (const LineSpriteEntry& entry : kLineSprites)
            drawn[static_cast<std::size_t>(entry.sprite)] = Art::MakeLineSprite(entry.sprite, cellPixels);
        drawn[kRivetEntry] = Art::MakeRivetSprite(cellPixels);
        drawnFor = cellPixels;
    }
    return drawn;
}

} // namespace

void FillLineSprites(LineController& lines, int cellPixels) {
    const LineSet& drawn = DrawnLineSprites(cellPixels);
    for (const LineSpriteEntry& entry : kLineSprites)
        lines.Field(entry.sprite) = drawn[static_cast<std::size_t>(entry.sprite)];
    lines.rivet = drawn[kRivetEntry];
}

int LineSpritePixels(float screenHeight) {
    // The smallest camera (5.5 units half height) shows a cell largest.
    return std::clamp(static_cast<int>(std::ceil(screenHeight / 11.0f)), 16, 512);
}

void KeepLineSpritesDrawn(LineController& lines) {
    DrawForScreen(
        lines.GetObject(),
        [controller = engine::HandleTo(&lines)](float cellPixels) {
            LineController* lines = controller.Get();
            if (!lines) return;
            // Held until the tiles have moved, so no new picture can take an old one's address.
            std::vector<engine::SpriteRef> before;
            for (const LineSpriteEntry& entry : kLineSprites)
                before.push_back(lines->Sprite(entry.sprite));
            const engine::SpriteRef rivetBefore = lines->rivet;
            FillLineSprites(*lines, static_cast<int>(cellPixels));
            std::unordered_map<const engine::Sprite*, engine::SpriteRef> moved;
            for (const LineSpriteEntry& entry : kLineSprites) {
                const auto i = static_cast<std::size_t>(entry.sprite);
                if (before[i]) moved[before[i].get()] = lines->Sprite(entry.sprite);
            }
            if (rivetBefore) moved[rivetBefore.get()] = lines->rivet;
            if (moved.empty()) return; // the first drawing: nobody shows a picture yet
            // The tiles hold the pictures they show: each moves to the new drawing of its own.
            for (engine::SpriteRenderer* r : lines->GetRuntime().FindObjectsOfType<engine::SpriteRenderer>())
                if (auto it = moved.find(r->sprite.get()); it != moved.end()) r->sprite = it->second;
        },
        [](const engine::Runtime& rt, const engine::Object&) {
            return static_cast<float>(LineSpritePixels(rt.ScreenSize().y));
        });
}

} // namespace Brisvan

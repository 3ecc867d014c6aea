// Fuzzes the board from its document on: parse, place, lay out and shuffle, a few taps, and the
// clear checks they run. Whatever the document holds, nothing may crash or misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/board/BoardTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Log.h"
#include "game/board/ClassicBoard.h"
#include "game/board/LineController.h"
#include "game/levels/BoardPlacement.h"
#include "game/screens/PlayController.h"

namespace {

const engine::Template& BoardTemplate() {
    static const engine::Template t = Brisvan::MakeBoardTemplate();
    return t;
}
const engine::Template& SlotTemplate() {
    static const engine::Template t = Brisvan::MakeSlotTemplate();
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    auto record = engine::ReadRecord<Brisvan::BData>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record.ok()) return 0;
    record.value().name = "fuzz";

    engine::Runtime rt;
    rt.SetScreenSize({540, 960});
    auto* camera = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    auto* lines = rt.CreateObject("Lines")->AddComponent<Brisvan::LineController>();
    Brisvan::FillLineSprites(*lines, 8);
    rt.CreateObject("PlayController")->AddComponent<Brisvan::PlayController>();
    Brisvan::ClassicBoard* board = Brisvan::PlaceClassicBoard(rt, record.value(), BoardTemplate(), SlotTemplate());
    if (!board) return 0;
    board->Init();
    rt.Frame(1.0 / 60);

    // Press every one of the first few slots, twice in a row for the first, then let the turns
    // and their checks complete.
    std::size_t pressed = 0;
    for (const auto& handle : board->Slots) {
        if (pressed++ == 6) break;
        if (!handle) continue;
        const engine::Vec2 at = camera->WorldToScreenPoint(handle->GetTransform().Position()).XY();
        for (int again = 0; again < (pressed == 1 ? 2 : 1); ++again) {
            rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, at});
            rt.Frame(1.0 / 60);
            rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, at});
            rt.Frame(1.0 / 60);
        }
    }
    for (int i = 0; i < 20; ++i) rt.Frame(1.0 / 60);
    return 0;
}

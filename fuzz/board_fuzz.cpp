// Fuzzes the board from its document on: the game's checks of the document, then (for any document
// that parses, even one the game refuses, so the code behind the checks is held to account too)
// place, lay out and shuffle, fit the camera, a few taps and the clear checks they run, and the
// play screen's keyboard cursor walking the board and tapping under it. Whatever the document
// holds, nothing may crash or misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/board/BoardTemplates.h"
#include "content/board/LineTable.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Log.h"
#include "game/board/ClassicBoard.h"
#include "game/board/LineController.h"
#include "game/levels/BoardPlacement.h"
#include "game/screens/KeyboardControls.h"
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
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Brisvan::ReadBoard(text);
    auto record = engine::ReadRecord<Brisvan::BData>(text);
    if (!record.ok()) return 0;
    record.value().name = "fuzz";

    engine::Runtime rt;
    rt.SetScreenSize({540, 960});
    auto* camera = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    auto* lines = rt.CreateObject("Lines")->AddComponent<Brisvan::LineController>();
    Brisvan::FillLineSprites(*lines, 8);
    auto* play = rt.CreateObject("PlayController")->AddComponent<Brisvan::PlayController>();
    rt.CreateObject("Keys")->AddComponent<Brisvan::KeyboardControls>();
    Brisvan::ClassicBoard* board = Brisvan::PlaceClassicBoard(rt, record.value(), BoardTemplate(), SlotTemplate());
    if (!board) return 0;
    board->Init();
    rt.Frame(1.0 / 60); // the play screen's first run finds no level to load and opens its gate
    play->CurrentBoard = engine::HandleTo<Brisvan::BoardBase>(board);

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

    // The keyboard: the cursor shown, walked past every edge, and a tap under it at each stop.
    using engine::Key;
    for (Key key : {Key::Left, Key::Space, Key::Left, Key::Left, Key::Down, Key::Down, Key::Enter, Key::Right,
                    Key::Right, Key::Right, Key::Up, Key::Up, Key::Up, Key::Space, Key::N, Key::P}) {
        rt.GetInput().PushKeyDown(key);
        rt.Frame(1.0 / 60);
    }
    for (int i = 0; i < 15; ++i) rt.Frame(1.0 / 60);
    return 0;
}

// A play scene reduced to what the board needs: a camera, the line pictures, a play controller,
// and a board placed from a document, on the headless backend.
#pragma once

#include <string>

#include "content/board/BoardTemplates.h"
#include "content/board/LineTable.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "game/board/ClassicBoard.h"
#include "game/board/ClassicSlot.h"
#include "game/board/LineController.h"
#include "game/levels/BoardPlacement.h"
#include "game/screens/PlayController.h"
#include "tests/support/HeadlessFixture.h"

namespace testing_support {

class BoardFixture : public HeadlessFixture {
protected:
    BoardFixture() {
        camera = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        lines = rt.CreateObject("Lines")->AddComponent<Brisvan::LineController>();
        Brisvan::FillLineSprites(*lines, 24);
        play = rt.CreateObject("PlayController")->AddComponent<Brisvan::PlayController>();
    }

    // Places the board of a document (and initialises it unless told not to).
    Brisvan::ClassicBoard* Place(const std::string& json, bool init = true) {
        auto data = engine::ReadRecord<Brisvan::BData>(json);
        EXPECT_TRUE(data.ok()) << data.error();
        data.value().name = "test";
        board = Brisvan::PlaceClassicBoard(rt, data.value(), Brisvan::MakeBoardTemplate(), Brisvan::MakeSlotTemplate());
        if (board && init) board->Init();
        return board;
    }
    Brisvan::ClassicSlot* Slot(int x, int y) const { return dynamic_cast<Brisvan::ClassicSlot*>(board->GetSlot(x, y)); }
    engine::Vec2 ScreenOf(const Brisvan::SlotBase* slot) const {
        return camera->WorldToScreenPoint(slot->GetTransform().Position()).XY();
    }
    // Presses and releases over a screen point, a frame each.
    void Tap(engine::Vec2 screen) {
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, screen});
        Step();
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, screen});
        Step();
    }
    void Tap(const Brisvan::SlotBase* slot) { Tap(ScreenOf(slot)); }

    engine::Camera* camera = nullptr;
    Brisvan::LineController* lines = nullptr;
    Brisvan::PlayController* play = nullptr;
    Brisvan::ClassicBoard* board = nullptr;
};

} // namespace testing_support

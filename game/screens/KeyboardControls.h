// The desktop keyboard over the title, play and level select screens: arrows move a cursor over the
// tiles (the way they point on screen, however the board is turned), Space or Enter taps the tile
// under it (pressed while the next board comes in, once it is there), Enter on a cleared board
// presses its next button, Esc opens or closes the options, N and P press next and previous, R the
// options' retry, L the level select (the title's button, the play screen's level number); in a
// message box or a card Enter presses its confirm (the card's main button) and Esc its way out.
// Every key acts as a press would: it becomes a pointer press at the tile or the button, so the
// board's and the UI's rules decide, as for a finger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/Direction.h"

namespace engine {
class Button;
class Object;
} // namespace engine

namespace Brisvan {

class BoardBase;
class LevelSelectController;

class KeyboardControls : public engine::Component {
public:
    // The cell under the cursor, and whether an arrow key has shown it yet.
    GridPoint Cursor() const { return cursor_; }
    bool CursorShown() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    // The button of that name the pointer would reach at its centre now, among `within`'s
    // descendants when given; nullptr when it is hidden, covered or absent.
    engine::Button* Reachable(const char* name, const engine::Object* within) const;
    bool IsReachable(const engine::Button& button) const;
    bool PressButton(const char* name, const engine::Object* within = nullptr);
    bool PressButton(engine::Button* button);
    // A press and release at a screen point, as the platform's pointer delivers them.
    void Tap(engine::Vec2 screen);
    bool PointerBusy() const;
    void MoveCursor(int dx, int dy);
    // On the level select: Esc for back (or the record's close), the arrows move its cursor and
    // Space or Enter open the level under it.
    void LevelSelectKeys(LevelSelectController& select);
    void PlaceCursor();

    GridPoint cursor_;
    bool shown_ = false;
    bool turnWaiting_ = false;        // Space or Enter pressed while the next board loaded
    engine::Handle<BoardBase> board_; // the board the cursor was placed for
    engine::Handle<engine::SpriteRenderer> cursorSprite_;
    float cursorPixels_ = 0; // the tile size the cursor was drawn for
};

} // namespace Brisvan

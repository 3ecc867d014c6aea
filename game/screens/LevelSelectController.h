// The level select: a scrolled list of every level in chapters, five cells a row. A tap on an
// open level plays it, a tap on a locked one shakes it; a finger drags the list and lets it
// glide, the wheel and the arrow keys' cursor move it; back returns to the screen it was opened
// from; the record button opens the player's record. Scene changes go behind the cover.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/core/Instance.h"
#include "game/levels/LevelChapters.h"
#include "game/levels/LevelMarks.h"
#include "game/screens/LevelGridLayout.h"
#include "game/ui/ScrollMotion.h"

namespace engine {
class Graphic;
class Object;
class RectTransform;
class Text;
} // namespace engine

namespace Brisvan {

class RecordPanel;

class LevelSelectController : public engine::Component, public SingleInstance<LevelSelectController> {
public:
    // How far a finger moves before a press becomes a drag, in reference pixels; and the speed
    // of a glide a press only stops (no tap).
    static constexpr float kDragStart = 30; // 10 dp at the reference width (3 pixels a dp)
    static constexpr float kCatchSpeed = 200;
    static constexpr float kWheelStep = LevelGrid::kPitch; // a row a notch
    static constexpr float kShakeDistance = 14;
    static constexpr float kShakeSeconds = 0.15f;
    // Cells this far outside the view stay drawn, so a glide shows no gap for a frame.
    static constexpr float kCullMargin = LevelGrid::kPitch;

    // Scene data.
    GridLayout Layout;
    std::vector<LevelChapter> Chapters;
    std::vector<std::string> ChapterNames;                      // one a chapter, for the top bar
    std::vector<LevelMark> Marks;                               // level i + 1 at i
    engine::Handle<engine::RectTransform> Viewport;             // the list's window on screen
    engine::Handle<engine::Graphic> ViewportCatch;              // what a press on the list lands on
    engine::Handle<engine::RectTransform> Content;              // scrolled inside the viewport
    std::vector<engine::Handle<engine::Object>> CellObjects;    // level i + 1 at i
    std::vector<engine::Handle<engine::Object>> HeadingObjects; // chapter i at i
    engine::Handle<engine::Text> ChapterText;
    engine::Handle<engine::Object> Cursor; // the keyboard's outline, in the content
    engine::TemplateRef RecordTemplate;

    // A tap on a cell: plays an open level, shakes a locked one.
    void DoTapLevel(int level);
    // Back to the screen the select was opened from.
    void DoBack();
    void DoRecord();
    bool IsRecordOpen() const;
    bool IsLeaving() const { return leaving_; }

    // The keyboard: the first arrow shows the cursor on the focus level, the next ones move it;
    // the list follows it.
    void MoveCursor(int right, int down);
    void OpenCursor();
    std::optional<int> CursorLevel() const;

    // A cell's centre on screen, and whether it is inside the list's window (not under the bar).
    engine::Vec2 CellScreenPoint(int level) const;
    bool CellInView(int level) const;
    const ScrollMotion& Motion() const { return motion_; }
    // The level the list opened on.
    int FocusedLevel() const { return focus_; }

protected:
    void Start() override;
    void Update() override;

private:
    bool Uncovered() const;
    float ViewHeight() const;
    float ScreenToContentScale() const; // reference pixels per screen pixel
    // The list's offset made visible: content moved, cells outside culled, the chapter named.
    void ShowOffset();
    void ScrollIntoView(int level, bool glide);
    void ReadPointer();
    void PressCell(int level, bool pressed);
    void Shake(int level);
    void PlaceCursor();

    ScrollMotion motion_;
    bool leaving_ = false;
    int focus_ = 1;
    int cursor_ = 0; // 0 until an arrow shows it
    float shownOffset_ = -1, shownHeight_ = -1;
    std::size_t shownChapter_ = static_cast<std::size_t>(-1);
    std::vector<bool> culled_;
    std::vector<bool> headingCulled_;
    engine::Handle<RecordPanel> record_;

    // The press in progress on the list.
    bool tracking_ = false, dragging_ = false, caught_ = false;
    engine::Vec2 pressAt_;
    int pressedCell_ = 0;
};

} // namespace Brisvan

/*
 * Turns finger, wheel and keyboard input into one scroll offset held by motion_, and makes that
 * offset visible in ShowOffset, which moves the content and switches cells on or off. Finger taps
 * and the keyboard cursor both end in DoTapLevel, so a level opens or shakes by the same rules.
 * Layout measures y downwards while the UI measures it upwards, so y is negated wherever a
 * position crosses between them. Once leaving_ is set nothing here clears it, and like an open
 * record it blocks taps, scrolling input, back and the cursor.
 */
#include "game/screens/LevelSelectController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/TransitionController.h"
#include "game/settings/AudioManager.h"
#include "game/ui/RecordPanel.h"

namespace Brisvan {

// The culling flags must have their full size before ShowOffset runs, because it indexes them by
// cell and heading.
void LevelSelectController::Start() {
    // The scene makes every cell and heading switched off; the first showing switches on those
    // near the view.
    culled_.assign(CellObjects.size(), true);
    headingCulled_.assign(HeadingObjects.size(), true);
    focus_ = FocusLevel(Marks);
    // A jump, so the list already stands on the focus level when the cover lifts. It changes only
    // motion_, so ShowOffset has to follow.
    ScrollIntoView(focus_, false);
    ShowOffset();
    if (TransitionController* cover = TransitionController::Instance()) cover->Hide(false, nullptr);
    WithInstance<AudioManager>([](AudioManager& a) { a.PlayMusic(); });
}

float LevelSelectController::ViewHeight() const {
    const engine::RectTransform* view = Viewport.Get();
    return view ? view->LocalRect().height : 0.0f;
}

// The inverse of the canvas scale: at a factor of 2, a finger move of 60 screen pixels counts as
// 30 reference pixels. A missing canvas or a factor of zero or less gives 1, so nothing divides by
// zero.
float LevelSelectController::ScreenToContentScale() const {
    const engine::RectTransform* view = Viewport.Get();
    const engine::Canvas* canvas = view ? view->GetCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return scale > 0 ? 1 / scale : 1.0f;
}

void LevelSelectController::Update() {
    // Set again each frame because the range depends on the view's height, which can change while
    // the list is up.
    motion_.SetMax(Layout.Height - ViewHeight());
    if (!IsRecordOpen() && !leaving_) {
        ReadPointer();
        // The wheel moves a row a notch, on from where a glide was going.
        if (const float notches = GetRuntime().GetInput().WheelDelta(); notches != 0 && !motion_.Dragging())
            motion_.GlideTo(motion_.Target().value_or(motion_.Offset()) - notches * kWheelStep);
    }
    // Outside the input check on purpose: a glide already under way runs on while the record is
    // open or the scene is leaving.
    motion_.Step(GetRuntime().GetTime().DeltaTime());
    ShowOffset();
    // A glide runs in this step, which neither the animator nor the scheduler knows of: it asks
    // for each next frame until it stops.
    if (motion_.Moving()) GetRuntime().RequestFrame();
}

// Follows one press from start to end: it is tracked if it lands on the list, becomes a drag once
// it moves far enough, and otherwise ends as a tap. dragging_ and caught_ mean something only
// while tracking_ is set, and the next press sets them anew.
void LevelSelectController::ReadPointer() {
    const engine::EventSystem& events = GetRuntime().GetEventSystem();
    if (!events.HasPointer()) {
        // The finger went away without a release (a cancelled touch): no tap, the glide goes on.
        if (tracking_) {
            tracking_ = false;
            PressCell(pressedCell_, false);
            pressedCell_ = 0;
            if (dragging_) motion_.EndDrag(GetRuntime().GetTime().Now());
        }
        return;
    }
    const engine::Vec2 at = events.PointerPosition();
    const double now = GetRuntime().GetTime().Now();
    const float perPixel = ScreenToContentScale();
    if (events.PointerPressedThisFrame() && !tracking_) {
        const auto hits = engine::EventSystem::RaycastAll(GetRuntime(), at);
        // Only the topmost hit counts. A press that starts elsewhere is not tracked, so sliding it
        // onto the list later does nothing.
        if (hits.empty() || hits.front() != ViewportCatch.Get()) return; // the bar, a button, the cover
        tracking_ = true;
        dragging_ = false;
        // A press on a gliding list only stops it.
        caught_ = std::abs(motion_.Velocity()) > kCatchSpeed;
        // Halts the list where it stands. The speed is read before this, since caught_ has to see
        // the glide and not the halt.
        motion_.JumpTo(motion_.Offset());
        pressAt_ = at;
        const engine::RectTransform* content = Content.Get();
        // For a caught press pressedCell_ stays 0, the value every ending leaves behind, so no
        // cell shrinks and no tap follows.
        if (content && !caught_) {
            const engine::Vec2 local = content->LocalToScreen().Inverse().Apply(at);
            // Going through the content's own transform takes the scroll into account: a local y
            // of -300 is 300 down the layout. Between cells the result is 0, which PressCell
            // ignores.
            pressedCell_ = LevelAt(Layout, local.x, -local.y).value_or(0);
            PressCell(pressedCell_, true);
        }
        return;
    }
    if (!tracking_) return;
    // Screen y grows upwards; the list's offset grows as the finger pushes it up.
    const float moved = (at.y - pressAt_.y) * perPixel;
    // Either axis ends the tap, though only the vertical one scrolls. With half a reference pixel
    // to each screen pixel, 60 pixels make exactly 30 and are still a tap, while 61 make 30.5 and
    // start the drag.
    if (!dragging_ && (std::abs(moved) > kDragStart || std::abs(at.x - pressAt_.x) * perPixel > kDragStart)) {
        dragging_ = true;
        PressCell(pressedCell_, false);
        pressedCell_ = 0;
        pressAt_ = at; // the list follows from here, without a jump
        motion_.BeginDrag(now);
    }
    // Passes the whole distance since the drag began, not this frame's step. In the frame the drag
    // starts it is 0, because pressAt_ has just been moved.
    if (dragging_) motion_.DragTo((at.y - pressAt_.y) * perPixel, now);
    if (events.PointerHeld() && !events.PointerReleasedThisFrame()) return;
    // Let go (or the finger gone).
    tracking_ = false;
    PressCell(pressedCell_, false);
    if (dragging_) {
        motion_.EndDrag(now);
    } else if (!caught_ && pressedCell_ != 0 && events.PointerReleasedThisFrame()) {
        // Opens the cell the finger went down on, even if it slipped a little before the release.
        // pressedCell_ is cleared only after this.
        DoTapLevel(pressedCell_);
    }
    pressedCell_ = 0;
}

// Levels outside the list, 0 among them, are ignored, so callers can pass pressedCell_ without
// checking it. A locked cell keeps its full size, showing that it will not open.
void LevelSelectController::PressCell(int level, bool pressed) {
    if (level < 1 || level > static_cast<int>(std::min(CellObjects.size(), Marks.size()))) return;
    engine::Object* cell = CellObjects[static_cast<std::size_t>(level - 1)].Get();
    if (!cell) return;
    const float scale =
        pressed && Marks[static_cast<std::size_t>(level - 1)] != LevelMark::Locked ? 0.95f : 1.0f;
    cell->transform.localScale = {scale, scale, 1};
}

void LevelSelectController::DoTapLevel(int level) {
    if (leaving_ || IsRecordOpen() || level < 1 || level > static_cast<int>(Marks.size())) return;
    // Returns before leaving_ is set, so the list stays usable after a shake.
    if (Marks[static_cast<std::size_t>(level - 1)] == LevelMark::Locked) return Shake(level);
    leaving_ = true;
    WithInstance<AudioManager>([](AudioManager& a) { a.PlayAudio(AudioSourceClip::Button); });
    // Selected now, as the play screen's own moves select; the play screen loads it.
    WithInstance<LevelManager>([level](LevelManager& l) { l.SelectedClassicLevel = level; });
    // Opening the list from the title leaves the mode as it was, so Classic has to be chosen here
    // before the play scene reads it.
    WithInstance<GameManager>([](GameManager& g) { g.SelectedMode = GameMode::Classic; });
    TransitionController::LoadSceneCovered("PlayScene");
}

void LevelSelectController::DoBack() {
    if (leaving_ || IsRecordOpen()) return;
    leaving_ = true;
    // Without a GameManager there is no remembered origin, and back leads to the title.
    const std::string from = WithInstanceOr<GameManager, std::string>(
        "MainScene", [](GameManager& g) { return g.LevelSelectFrom; });
    TransitionController::LoadSceneCovered(from);
}

void LevelSelectController::DoRecord() {
    if (leaving_ || IsRecordOpen() || !RecordTemplate) return;
    engine::Object* panel = GetRuntime().Instantiate(*RecordTemplate);
    record_ = engine::HandleTo(panel ? panel->GetComponent<RecordPanel>() : nullptr);
}

// A closing panel already counts as closed, so the list takes input again while the card is still
// on its way out.
bool LevelSelectController::IsRecordOpen() const {
    const RecordPanel* panel = record_.Get();
    return panel && !panel->IsClosing();
}

// Expects a level of at least 1, as DoTapLevel has checked; only the upper end is tested here.
void LevelSelectController::Shake(int level) {
    if (level > static_cast<int>(CellObjects.size())) return;
    engine::Object* cell = CellObjects[static_cast<std::size_t>(level - 1)].Get();
    auto* rect = cell ? cell->GetComponent<engine::RectTransform>() : nullptr;
    const GridCell* place = Layout.CellOf(level);
    if (!rect || !place) return;
    WithInstance<AudioManager>([](AudioManager& a) { a.PlayAudio(AudioSourceClip::Cancel); });
    // A second tap during a shake starts over from the resting place, so shakes never add up and
    // leave the cell out of line.
    engine::StopAnimations(*cell);
    const engine::Vec2 rest{place->X, -place->Y};
    rect->anchoredPosition = rest;
    const engine::Handle<engine::RectTransform> handle = engine::HandleTo(rect);
    engine::AnimateFloat(
        *cell, [] { return 0.0f; },
        [handle, rest](float t) {
            // Two swings that die away, back on the resting place at the end.
            const float swing = std::sin(t * 4.0f * std::numbers::pi_v<float>) * (1.0f - t);
            // At t = 0.125 the sine is 1 and the fade 0.875, so the cell stands 12.25 to the
            // right; at t = 0.375 it is 8.75 to the left.
            if (engine::RectTransform* r = handle.Get())
                r->anchoredPosition = rest + engine::Vec2{kShakeDistance * swing, 0};
        },
        1.0f, kShakeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([handle, rest] {
            if (engine::RectTransform* r = handle.Get()) r->anchoredPosition = rest;
        });
}

void LevelSelectController::ScrollIntoView(int level, bool glide) {
    const GridCell* cell = Layout.CellOf(level);
    if (!cell) return;
    // Start calls this before the first Update, so the range has to be set here too.
    motion_.SetMax(Layout.Height - ViewHeight());
    const float view = ViewHeight();
    // Measured from where a glide is heading, so quick arrow presses build on each other instead
    // of on a half-finished move.
    float offset = motion_.Target().value_or(motion_.Offset());
    if (!glide) {
        offset = cell->Y - view / 2; // in the middle of the view
    } else {
        // Only as far as it takes: a row's air above or below.
        const float top = cell->Y - LevelGrid::kPitch, bottom = cell->Y + LevelGrid::kPitch;
        if (top < offset) offset = top;
        // With a view of 1000 at offset 500, a cell at 1400 has its bottom at 1590, past 1500, so
        // the offset becomes 590. In a view shorter than two pitches both tests can hold, and this
        // one wins.
        if (bottom > offset + view) offset = bottom - view;
    }
    if (glide)
        motion_.GlideTo(offset);
    else
        motion_.JumpTo(offset);
}

void LevelSelectController::ShowOffset() {
    const float offset = motion_.Offset(), view = ViewHeight();
    // The height is compared as well, because a resized view shows other cells at the same offset.
    if (offset == shownOffset_ && view == shownHeight_) return;
    shownOffset_ = offset;
    shownHeight_ = view;
    if (engine::RectTransform* content = Content.Get()) content->anchoredPosition = {0, offset};
    const float low = offset - kCullMargin, high = offset + view + kCullMargin;
    // Only the cells near the view are drawn: the list's cost stays that of a screenful.
    for (std::size_t i = 0; i < CellObjects.size() && i < Layout.Cells.size(); ++i) {
        const GridCell& cell = Layout.Cells[i];
        // A cell is out only when all of it lies beyond the margin. At offset 1000 low is 810: a
        // cell centred at 700 ends at 780 and is switched off, one at 730 ends at 810 and stays.
        const bool out = cell.Y + LevelGrid::kCell / 2 < low || cell.Y - LevelGrid::kCell / 2 > high;
        if (out == culled_[i]) continue;
        culled_[i] = out;
        if (engine::Object* o = CellObjects[i].Get()) o->SetActive(!out);
    }
    for (std::size_t i = 0; i < HeadingObjects.size() && i < Layout.Headings.size(); ++i) {
        const GridHeading& heading = Layout.Headings[i];
        const bool out =
            heading.Y + LevelGrid::kHeading / 2 < low || heading.Y - LevelGrid::kHeading / 2 > high;
        if (out == headingCulled_[i]) continue;
        headingCulled_[i] = out;
        if (engine::Object* o = HeadingObjects[i].Get()) o->SetActive(!out);
    }
    const std::size_t chapter = ChapterAt(Layout, offset);
    // shownChapter_ starts at the largest size_t, so the first pass names a chapter even when it
    // is chapter 0.
    if (chapter != shownChapter_ && chapter < ChapterNames.size()) {
        shownChapter_ = chapter;
        if (engine::Text* title = ChapterText.Get()) title->text = ChapterNames[chapter];
    }
}

bool LevelSelectController::Uncovered() const {
    // Nothing over the list: the cover of a scene change, the record's card, a message box.
    const engine::RectTransform* view = Viewport.Get();
    if (leaving_ || IsRecordOpen() || !view) return false;
    // The same topmost test as for a finger's press, made at the middle of the view since the
    // keyboard has no point of its own.
    const auto hits = engine::EventSystem::RaycastAll(GetRuntime(), view->ScreenCenter());
    return !hits.empty() && hits.front() == ViewportCatch.Get();
}

void LevelSelectController::MoveCursor(int right, int down) {
    if (!Uncovered() || Layout.Cells.empty()) return;
    // The first arrow only shows the cursor on the focus level, whichever way it points; the next
    // one steps from there.
    cursor_ = cursor_ == 0 ? focus_ : CursorStep(Layout, cursor_, right, down);
    PlaceCursor();
    ScrollIntoView(cursor_, true);
}

void LevelSelectController::OpenCursor() {
    if (cursor_ != 0 && Uncovered()) DoTapLevel(cursor_);
}

std::optional<int> LevelSelectController::CursorLevel() const {
    return cursor_ == 0 ? std::nullopt : std::optional<int>(cursor_);
}

// Moves the outline before switching it on, so it does not appear at an old place first.
void LevelSelectController::PlaceCursor() {
    engine::Object* cursor = Cursor.Get();
    const GridCell* cell = Layout.CellOf(cursor_);
    if (!cursor || !cell) return;
    if (auto* rect = cursor->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {cell->X, -cell->Y};
    if (!cursor->ActiveSelf()) cursor->SetActive(true);
}

// Gives the cell's place at the current scroll, so during a glide the point is still moving. A
// missing cell or content gives a zero point.
engine::Vec2 LevelSelectController::CellScreenPoint(int level) const {
    const engine::RectTransform* content = Content.Get();
    const GridCell* cell = Layout.CellOf(level);
    return content && cell ? content->LocalToScreen().Apply({cell->X, -cell->Y}) : engine::Vec2{};
}

// Judged by the centre alone: a cell cut by the edge counts as in view while its middle is inside.
bool LevelSelectController::CellInView(int level) const {
    const engine::RectTransform* view = Viewport.Get();
    return view && Layout.CellOf(level) && view->ContainsScreenPoint(CellScreenPoint(level));
}

} // namespace Brisvan

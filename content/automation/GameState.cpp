/*
 * Turns the running game into one JSON snapshot that scripts can read and aim taps with.
 * DescribeGame gathers it from the scene's singletons, asks Board for the tiles, and lists the
 * buttons that ReachableButtons finds, each marked by IsPressable; StateText is the same snapshot
 * as a string. Positions go out in reference pixels, measured down from the top left of the
 * screen, and ReferenceToScreen turns such a point back into a screen position. A singleton that
 * is absent gives a null, false, zero or empty value, so a snapshot can be taken on any screen.
 */
#include "content/automation/GameState.h"

#include <algorithm>
#include <cmath>

#include "content/ui/UiBuild.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardBase.h"
#include "game/board/ClassicBoard.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/LevelSelectController.h"
#include "game/screens/PlayController.h"
#include "game/screens/TileScreenPoint.h"
#include "game/settings/AudioManager.h"
#include "game/settings/OptionManager.h"
#include "game/ui/MessageController.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/OptionController.h"
#include "game/ui/RecordPanel.h"
#include "game/ui/Toast.h"

namespace Brisvan {
namespace {

// Screen pixels per reference pixel, taken from the tighter axis so the whole reference area fits.
// A 1600x900 screen with an 800x600 reference has ratios 2 and 1.5, and the result is 1.5.
float ReferenceScale(const engine::Runtime& rt) {
    const engine::Vec2 s = rt.ScreenSize();
    const engine::Vec2 reference = Ui::ReferenceFor(s);
    return std::min(s.x / reference.x, s.y / reference.y);
}

// Handles whose slot is gone are skipped, so the array can be shorter than board.Slots and an
// entry's index does not identify a slot; its x and y do.
nlohmann::ordered_json Board(const engine::Runtime& rt, const BoardBase& board) {
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const auto& handle : board.Slots) {
        const SlotBase* s = handle.Get();
        if (!s) continue;
        const SlotRecord& r = s->Record();
        // A slot no tap can turn.
        const bool fixed = r.IsStatic || r.Type == SlotType::Obstacle;
        nlohmann::ordered_json slot = {{"x", r.X},
                                       {"y", r.Y},
                                       {"t", static_cast<int>(r.Type)},
                                       {"s", r.IsStatic},
                                       {"cu", r.Flags.cu},
                                       {"cd", r.Flags.cd},
                                       {"cl", r.Flags.cl},
                                       {"cr", r.Flags.cr},
                                       {"cul", r.Flags.cul},
                                       {"cur", r.Flags.cur},
                                       {"cdl", r.Flags.cdl},
                                       {"cdr", r.Flags.cdr},
                                       {"count", r.ConnectCount},
                                       {"moving", s->IsMoving},
                                       {"fixed", fixed}};
        // Where a finger finds it, for scripts and the browser tests that tap the board.
        if (const auto screen = TileScreenPoint(*s)) {
            // Both keys are left out when the tile has no screen point, so a reader must check for
            // them before tapping.
            const engine::Vec2 at = ScreenToReference(rt, *screen);
            slot["px"] = std::lround(at.x);
            slot["py"] = std::lround(at.y);
        }
        slots.push_back(std::move(slot));
    }
    return {{"name", board.GetObject().Name()},
            {"h", board.horizontal},
            {"v", board.vertical},
            {"shapes", board.shapecount},
            {"slots", slots}};
}

} // namespace

// Screen y grows upwards and reference y downwards, hence the flip. On a 1600x900 screen with
// scale 1.5, (300, 750) becomes (200, 100). A scale of zero, as with an empty screen, gives the
// origin instead of dividing by zero.
engine::Vec2 ScreenToReference(const engine::Runtime& rt, engine::Vec2 screen) {
    const float k = ReferenceScale(rt);
    const engine::Vec2 size = rt.ScreenSize();
    return k > 0 ? engine::Vec2{screen.x / k, (size.y - screen.y) / k} : engine::Vec2{};
}

// The inverse of ScreenToReference for any positive scale: at 1.5 on a 1600x900 screen, (200, 100)
// goes back to (300, 750).
engine::Vec2 ReferenceToScreen(const engine::Runtime& rt, engine::Vec2 reference) {
    const float k = ReferenceScale(rt);
    return {reference.x * k, rt.ScreenSize().y - reference.y * k};
}

// Buttons that are active, enabled and interactable, whether or not something covers them;
// IsPressable answers that separately. The RectTransform check is also a promise to DescribeGame,
// which uses the component without testing it again.
std::vector<engine::Button*> ReachableButtons(const engine::Runtime& rt) {
    std::vector<engine::Button*> out;
    for (engine::Button* b : rt.FindObjectsOfType<engine::Button>())
        if (b->IsActiveAndEnabled() && b->interactable && b->GetComponent<engine::RectTransform>())
            out.push_back(b);
    return out;
}

// Casts a ray at the button's centre and accepts only the first hit, so a button whose centre lies
// under another raycast target is not pressable. ButtonFor maps the object hit to its button,
// which is then compared by address. The scale test rejects a button shrunk to almost nothing.
bool IsPressable(const engine::Runtime& rt, const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const auto hits = engine::EventSystem::RaycastAll(rt, rect->ScreenCenter());
    const bool reaches =
        !hits.empty() && engine::EventSystem::ButtonFor(hits.front()->GetObject()) == &button;
    return reaches && button.GetTransform().LossyScale().x > 0.01f;
}

nlohmann::ordered_json DescribeGame(const engine::Runtime& rt, const std::vector<std::string>& recentLog) {
    nlohmann::ordered_json state;
    state["scene"] = rt.ActiveSceneName();
    LevelManager* levels = LevelManager::Instance();
    const GameMode mode = GameManager::CurrentMode();
    state["mode"] = ToName(mode);
    // The daily's selected day and the streak as it stands; the endless run's cleared boards.
    if (mode == GameMode::Daily && levels) {
        // The date and streak exist only in daily mode, and the run below only in endless mode.
        // Elsewhere the keys are missing, not null.
        state["date"] = FormatDate(levels->Daily.Selected());
        state["streak"] = levels->Daily.CurrentStreak();
    }
    if (mode == GameMode::Endless && levels) state["run"] = levels->Endless.Count();
    state["selected"] = levels ? levels->SelectedClassicLevel : 0; // Classic is the one sequence
    state["saved"] = levels ? levels->SavedClassicLevel() : 0;
    state["count"] = levels ? levels->ClassicLevelCount() : 0;
    PlayController* play = PlayController::Instance();
    state["cleared"] = play && play->IsCleared;
    state["loading"] = play && play->IsLoading;
    // The over-connection alert counts as shown while it is more than half faded in.
    const engine::Text* alert = play ? play->ConnectAlertText.Get() : nullptr;
    state["alert"] = alert && alert->color.a > 0.5f;
    // A null board stays null through the dynamic_cast below, so one test of the result covers
    // both having no board and having one of another kind.
    const BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
    // The goal count as it reads, "closed / goal"; both null off the play screen.
    const auto* classic = dynamic_cast<const ClassicBoard*>(board);
    state["closed"] =
        classic ? nlohmann::ordered_json(classic->ClosedShapeCount()) : nlohmann::ordered_json(nullptr);
    state["goal"] = classic ? nlohmann::ordered_json(classic->GoalTotal()) : nlohmann::ordered_json(nullptr);
    state["board"] = board ? Board(rt, *board) : nlohmann::ordered_json(nullptr);
    // This try's moves and hints, the shuffle's par, the level's best clear (null before its first).
    state["moves"] = play ? play->History.Count() : 0;
    state["par"] = play ? play->ParMoves : 0;
    // Zero stands for no clear yet and is written as null, so a reader cannot take it for a record
    // of no moves.
    const int best = play ? play->Record().BestMoves : 0;
    state["best"] = best > 0 ? nlohmann::ordered_json(best) : nlohmann::ordered_json(nullptr);
    state["hints"] = play ? play->History.Hints : 0;
    state["can_undo"] = play && play->CanUndo();

    // The level select's cells, where a finger finds them; null on other screens.
    if (const LevelSelectController* select = LevelSelectController::Instance()) {
        // Levels count from 1 while Marks counts from 0, so Marks[0] is level 1. Cells scrolled
        // out of view are listed too, with visible false, and their points should not be tapped.
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < select->Marks.size(); ++i) {
            const int level = static_cast<int>(i) + 1;
            const engine::Vec2 at = ScreenToReference(rt, select->CellScreenPoint(level));
            cells.push_back({{"level", level},
                             {"mark", LevelMarkName(select->Marks[i])},
                             {"x", std::lround(at.x)},
                             {"y", std::lround(at.y)},
                             {"visible", select->CellInView(level)}});
        }
        state["levels"] = cells;
        const engine::Text* chapter = select->ChapterText.Get();
        state["chapter"] = chapter ? chapter->text : "";
        const std::optional<int> cursor = select->CursorLevel();
        state["cursor"] = cursor ? nlohmann::ordered_json(*cursor) : nlohmann::ordered_json(nullptr);
        state["record_open"] = select->IsRecordOpen();
        // A panel that is closing still exists, so it is passed over; if several are open, the
        // last one found is reported.
        const RecordPanel* record = nullptr;
        for (const RecordPanel* panel : rt.FindObjectsOfType<RecordPanel>())
            if (!panel->IsClosing()) record = panel;
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        if (record)
            for (const RecordRow& row : record->Rows)
                rows.push_back({{"label", row.Label}, {"value", row.Value}});
        // Null means no open panel, while an empty array means a panel without rows.
        state["record"] = record ? rows : nlohmann::ordered_json(nullptr);
    } else {
        // Only this key is set to null here; the chapter, cursor and record keys are absent on
        // other screens.
        state["levels"] = nullptr;
    }

    MessageController* messages = MessageController::Instance();
    const MessageDialog* box = messages ? messages->CurrentMessage.Get() : nullptr;
    if (box)
        state["message"] = {{"type", MessageBoxTypeName(box->Type)},
                            {"text", box->comment ? box->comment->text : ""}};
    else
        state["message"] = nullptr;
    const Toast* toast = Toast::Instance();
    state["toast"] = toast && toast->IsShowing() ? nlohmann::ordered_json(toast->Message())
                                                 : nlohmann::ordered_json(nullptr);
    OptionController* options = OptionController::Instance();
    state["options_open"] = options && options->IsOpen;
    OptionManager* flags = OptionManager::Instance();
    state["options"] = {{"music", flags && flags->IsMusicOn()},
                        {"sound", flags && flags->IsSoundOn()},
                        {"haptic", flags && flags->IsHapticOn()},
                        {"dark", flags && flags->IsDarkModeOn()}};
    AudioManager* audio = AudioManager::Instance();
    const engine::AudioSource* music = audio ? audio->musicSource.Get() : nullptr;
    state["music"] = {{"playing", music && music->IsPlaying()},
                      {"volume", music ? music->GetVolume() : 0.0f}};

    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (engine::Button* b : ReachableButtons(rt)) {
        const auto* rect = b->GetComponent<engine::RectTransform>();
        const engine::Vec2 centre = rect->ScreenCenter();
        const engine::Vec2 ref = ScreenToReference(rt, centre);
        // Its touch target on screen, in reference pixels: everything under it that catches a
        // press (the press scale and every parent's included).
        engine::Vec2 a{1e9f, 1e9f}, c{-1e9f, -1e9f};
        // Grows a box around each image that catches presses. It starts inside out, so the first
        // corner sets both ends. Taking the minimum and maximum of two opposite corners also copes
        // with mirrored axes, but relies on the images not being rotated. An image spanning (300,
        // 260) to (500, 340) on screen is 200x80, which at scale 2 is reported as 100x40.
        for (const engine::Image* image : b->GetObject().GetComponentsInChildren<engine::Image>()) {
            const auto* area = image->raycastTarget ? image->GetComponent<engine::RectTransform>() : nullptr;
            if (!area) continue;
            const engine::Rect local = area->LocalRect();
            const engine::Affine toScreen = area->LocalToScreen();
            for (const engine::Vec2 corner : {engine::Vec2{local.x, local.y},
                                              engine::Vec2{local.x + local.width, local.y + local.height}}) {
                const engine::Vec2 p = toScreen.Apply(corner);
                a = {std::min(a.x, p.x), std::min(a.y, p.y)};
                c = {std::max(c.x, p.x), std::max(c.y, p.y)};
            }
        }
        // Still inside out means no image caught presses; without this reset the size would come
        // out as billions of pixels instead of 0.
        if (a.x > c.x) a = c = {};
        const float k = ReferenceScale(rt);
        // The point is the centre of the button's own rectangle, while the size is that of the box
        // above, so the two need not share a centre.
        buttons.push_back({{"name", b->GetObject().Name()},
                           {"x", std::lround(ref.x)},
                           {"y", std::lround(ref.y)},
                           {"w", k > 0 ? std::lround(std::abs(c.x - a.x) / k) : 0},
                           {"h", k > 0 ? std::lround(std::abs(c.y - a.y) / k) : 0},
                           {"visible", IsPressable(rt, *b)}});
    }
    state["buttons"] = buttons;
    state["objects"] = rt.LiveObjectCount();
    state["log"] = recentLog;
    return state;
}

// Written on a single line, with non-ASCII text left as UTF-8. The replace handler swaps invalid
// bytes, which a log line or label might hold, for the replacement character; the default handler
// would throw and lose the whole snapshot.
std::string StateText(const engine::Runtime& rt, const std::vector<std::string>& recentLog) {
    return DescribeGame(rt, recentLog).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Brisvan

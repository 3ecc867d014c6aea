// The level select in a frame loop that sleeps while nothing is due, as the desktop's and the
// browser's do: a flick, a wheel notch and the cursor keys move the list as far as in a loop that
// never sleeps (the headless one), and once the list stands still the loop sleeps again.
#include <algorithm>
#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/LevelGridLayout.h"
#include "game/screens/LevelSelectController.h"
#include "platform/common/FramePacer.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Button;
using e2e::Game;
using e2e::GameTest;
using engine::PointerEvent;

// The desktop loop's pacing on a clock of the test's own, with no events but the test's: a frame
// whenever one is due, else a sleep as long as the runtime lets it (waking at least twice a
// second, as the desktop does). Never sleeping, it is the headless loop: a frame every 1/60 s.
class Loop {
public:
    Loop(engine::Runtime& rt, bool sleeps) : rt_(rt), sleeps_(sleeps) {}

    void RunFor(double seconds) {
        const double end = now_ + seconds;
        while (now_ < end - 1e-9) {
            const double budget = sleeps_ ? pacer_.IdleBudget(rt_, now_) : 0.0;
            if (budget > 0) {
                const double slept = std::min({budget, 0.5, end - now_});
                pacer_.AddSlept(rt_, slept);
                now_ += slept;
                continue;
            }
            if (rt_.SecondsUntilNextWork() == 0.0) ++wantedAtOnce_; // not a timer's
            pacer_.RunFrame(rt_, now_);
            ++frames_;
            now_ += pacer_.FrameSeconds();
        }
    }
    // An event arrives and wakes the loop; the next one comes a frame later.
    void Deliver(const std::function<void(engine::Input&)>& push) {
        push(rt_.GetInput());
        RunFor(pacer_.FrameSeconds());
    }
    int Frames() const { return frames_; }
    // Frames something wanted at once (a motion, an animation, input), not a timer coming due.
    int FramesWantedAtOnce() const { return wantedAtOnce_; }

private:
    engine::Runtime& rt_;
    bool sleeps_;
    platform::FramePacer pacer_;
    double now_ = 0;
    int frames_ = 0;
    int wantedAtOnce_ = 0;
};

struct Outcome {
    float moved = 0;          // how far level 1's cell went up the screen, in screen pixels
    bool cursorWhole = false; // the cursor's cell lies wholly inside the list's window
    int framesAtRest = -1;    // frames wanted at once in the second after everything stopped
};

Outcome Play(const std::filesystem::path& data, bool sleeps, const std::function<void(Loop&)>& input) {
    Outcome out;
    Game game(data);
    if (!game.WaitFor([](const nlohmann::json& s) { return Button(s, "LevelsButton")["visible"] == true; }) ||
        !game.Run("press LevelsButton") ||
        !game.WaitFor([](const nlohmann::json& s) { return Button(s, "BackButton")["visible"] == true; }))
        return out;
    Brisvan::LevelSelectController* select = Brisvan::LevelSelectController::Instance();
    if (!select) return out;
    const float before = select->CellScreenPoint(1).y;
    Loop loop(game.Runtime(), sleeps);
    loop.RunFor(0.5); // the cover's last frames
    input(loop);
    loop.RunFor(4);
    out.moved = select->CellScreenPoint(1).y - before;
    if (const auto level = select->CursorLevel()) {
        const engine::RectTransform* view = select->Viewport.Get();
        const engine::Vec2 at = select->CellScreenPoint(*level);
        const float half = (Brisvan::LevelGrid::kCell / 2 - 1) * game.Runtime().ScreenSize().y / 1920;
        out.cursorWhole = view && view->ContainsScreenPoint({at.x - half, at.y - half}) &&
                          view->ContainsScreenPoint({at.x + half, at.y + half});
    }
    const int frames = loop.FramesWantedAtOnce();
    loop.RunFor(1);
    out.framesAtRest = loop.FramesWantedAtOnce() - frames;
    return out;
}

TEST_F(GameTest, TheLevelListMovesAsFarInALoopThatSleepsAndThenSleeps) {
    // Screen pixels of the 540 × 960 test screen: half the reference layout's.
    const std::function<void(Loop&)> flick = [](Loop& loop) {
        loop.Deliver([](engine::Input& in) {
            in.Push({PointerEvent::Kind::MouseMove, {270, 300}});
            in.Push({PointerEvent::Kind::MouseDown, {270, 300}});
        });
        for (int i = 1; i <= 5; ++i)
            loop.Deliver([i](engine::Input& in) {
                in.Push({PointerEvent::Kind::MouseMove, {270, 300.0f + 30 * i}});
            });
        loop.Deliver([](engine::Input& in) { in.Push({PointerEvent::Kind::MouseUp, {270, 450}}); });
    };
    const std::function<void(Loop&)> notch = [](Loop& loop) {
        loop.Deliver([](engine::Input& in) { in.PushWheel(-1); });
    };
    const std::function<void(Loop&)> downs = [](Loop& loop) {
        for (int i = 0; i < 8; ++i)
            loop.Deliver([](engine::Input& in) { in.PushKeyDown(engine::Key::Down); });
    };
    struct Case {
        const char* name;
        std::function<void(Loop&)> input;
        float atLeast; // what the headless loop's move must pass, so the case shows something
        bool cursor;
    };
    const Case cases[] = {{"a flick", flick, 300, false},
                          {"a wheel notch", notch, 90, false},
                          {"eight Downs", downs, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome awake = Play(data.Path(), false, c.input);
        const Outcome asleep = Play(data.Path(), true, c.input);
        EXPECT_GT(awake.moved, c.atLeast);
        EXPECT_NEAR(asleep.moved, awake.moved, 1);
        EXPECT_EQ(asleep.framesAtRest, 0) << "still drawing with nothing moving";
        if (c.cursor) {
            EXPECT_TRUE(awake.cursorWhole);
            EXPECT_TRUE(asleep.cursorWhole) << "the cursor's cell is cut off by the list's edge";
        }
    }
    // A notch moves the list a row: the reference layout's pitch at half scale.
    EXPECT_NEAR(Play(data.Path(), true, notch).moved, Brisvan::LevelGrid::kPitch / 2, 1);
}

} // namespace

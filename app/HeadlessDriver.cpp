/*
 * Runs a script against the game one line at a time. Commands that act on the game push pointer or
 * key events into the runtime's input and then run frames of a fixed 1/60 s, so timing follows the
 * script and not the machine's speed. A command that cannot be carried out reports through one
 * error path whose false result travels back up and ends the run. Answers go to the output stream
 * and errors to a separate one.
 */
#include "app/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "content/automation/GameState.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardBase.h"
#include "game/screens/PlayController.h"
#include "game/screens/TileScreenPoint.h"
#include "platform/headless/HeadlessRenderer.h"

namespace Brisvan {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::size_t kLogLines = 20;

// Accepts the text only if all of it is one finite number: "12" and "1.5" pass, while "12 s", a
// word or an empty text give nothing.
std::optional<double> Number(const std::string& text) {
    std::istringstream in(text);
    double v = 0;
    if (!(in >> v) || !(in >> std::ws).eof() || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

HeadlessDriver::HeadlessDriver(engine::Runtime& rt, platform::HeadlessRenderer& renderer, const engine::LogCapture& log,
                               std::ostream& out, std::ostream& err, Solver solver)
    : rt_(rt), renderer_(renderer), log_(log), out_(out), err_(err), solver_(std::move(solver)) {}

int HeadlessDriver::Run(std::istream& script) {
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the script's own
    // line.
    for (int number = 1; std::getline(script, line); ++number) {
        if (!Execute(line, number)) return 2;
        // A program waiting at the other end of a pipe needs the answer before it sends its next
        // command.
        out_.flush();
    }
    return 0;
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) rt_.Frame(kFrame);
}

void HeadlessDriver::PressAt(engine::Vec2 screen) {
    // As a player's press: down in one frame, up in the next.
    rt_.GetInput().Push({engine::PointerEvent::Kind::MouseMove, screen});
    // The move and the press share a frame and the release gets the next one, so a press costs two
    // frames.
    rt_.GetInput().Push({engine::PointerEvent::Kind::MouseDown, screen});
    Step(1);
    rt_.GetInput().Push({engine::PointerEvent::Kind::MouseUp, screen});
    Step(1);
}

bool HeadlessDriver::PressButton(const std::string& name, int number) {
    // A script written against the game's timing may be a few frames early (a cover still fading,
    // a scene still loading): the button gets a second to come through.
    constexpr int kPatience = 60;
    bool covered = false;
    // Looks up to 61 times with 60 frames run in between. The buttons are fetched anew each time,
    // because a frame can change what is on screen.
    for (int frame = 0;; ++frame) {
        // Reset on each look, so that the error tells what held at the last one and not at some
        // earlier frame.
        covered = false;
        for (engine::Button* b : ReachableButtons(rt_)) {
            if (b->GetObject().Name() != name) continue;
            if (IsPressable(rt_, *b)) {
                PressAt(b->GetComponent<engine::RectTransform>()->ScreenCenter());
                return true;
            }
            // The search goes on after a covered button, as another of the same name may be
            // pressable.
            covered = true;
        }
        if (frame == kPatience) break;
        Step(1);
    }
    return Fail(number, "press",
                covered ? name + " is not yet pressable: something still covers it"
                        : "no button named " + name);
}

// Returns false so that a caller can report and stop in one return statement.
bool HeadlessDriver::Fail(int number, const std::string& command, const std::string& why) {
    err_ << "line " << number << ": " << command << ": " << why << "\n";
    return false;
}

bool HeadlessDriver::Execute(const std::string& line, int number) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command) || command[0] == '#') return true; // blank lines and comments
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    const auto want = [&](std::size_t n) { return args.size() == n; };
    // The table is checked before the branches, so a new command needs both a row in
    // kDriverCommands and a branch below. With a row alone it ends at the last line of this
    // function.
    if (std::none_of(std::begin(kDriverCommands), std::end(kDriverCommands),
                     [&](const DriverCommand& c) { return command == c.name; }))
        return Fail(number, command, "unknown command");

    if (command == "tap" || command == "tapslot") {
        if (!want(2)) return Fail(number, command, "takes two numbers");
        const auto x = Number(args[0]), y = Number(args[1]);
        if (!x || !y) return Fail(number, command, "takes two numbers");
        if (command == "tap") {
            PressAt(ReferenceToScreen(rt_, {static_cast<float>(*x), static_cast<float>(*y)}));
            return true;
        }
        PlayController* play = PlayController::Instance();
        BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
        // Fractions are cut off: 1.9 asks for slot 1. A missing controller, board, slot or screen
        // point all end in the same error.
        SlotBase* slot = board ? board->GetSlot(static_cast<int>(*x), static_cast<int>(*y)) : nullptr;
        const auto at = slot ? TileScreenPoint(*slot) : std::nullopt;
        if (!at) return Fail(number, command, "no slot at " + args[0] + " " + args[1]);
        PressAt(*at);
        return true;
    }
    if (command == "drag") {
        // From one point to another in reference pixels over some seconds, a move a frame, then let go.
        std::vector<double> v;
        // Arguments that are not numbers are left out, so the check below compares both counts:
        // five arguments with one bad word leave only four values. It also has to come before v[4]
        // is read.
        for (const std::string& a : args)
            if (const auto n = Number(a)) v.push_back(*n);
        if (!want(5) || v.size() != 5 || v[4] <= 0 || v[4] > 60)
            return Fail(number, command, "takes X1 Y1 X2 Y2 and seconds from 0 to 60");
        const auto at = [&](double t) {
            return ReferenceToScreen(rt_, {static_cast<float>(v[0] + (v[2] - v[0]) * t),
                                           static_cast<float>(v[1] + (v[3] - v[1]) * t)});
        };
        using Kind = engine::PointerEvent::Kind;
        rt_.GetInput().Push({Kind::MouseMove, at(0)});
        rt_.GetInput().Push({Kind::MouseDown, at(0)});
        Step(1);
        // Half a second gives 30 moves, or 32 frames with the press and the release. At least one
        // move is made, so even the shortest drag reaches its end point.
        const int frames = std::max(1, static_cast<int>(std::lround(v[4] / kFrame)));
        // Starts at 1 because the press already stands at the first point; the last step has t =
        // 1, exactly the second point.
        for (int i = 1; i <= frames; ++i) {
            rt_.GetInput().Push({Kind::MouseMove, at(static_cast<double>(i) / frames)});
            Step(1);
        }
        rt_.GetInput().Push({Kind::MouseUp, at(1)});
        Step(1);
        return true;
    }
    if (command == "key") {
        if (!want(1)) return Fail(number, command, "takes a key name");
        for (const auto& [name, key] : engine::kKeyNames)
            if (args[0] == name) {
                rt_.GetInput().PushKeyDown(key);
                Step(1);
                return true;
            }
        return Fail(number, command, "no key named " + args[0]);
    }
    if (command == "press") {
        if (!want(1)) return Fail(number, command, "takes a button name");
        return PressButton(args[0], number);
    }
    if (command == "wait") {
        const auto s = want(1) ? Number(args[0]) : std::nullopt;
        if (!s || *s < 0 || *s > 3600) return Fail(number, command, "takes seconds from 0 to 3600");
        // Part of a frame counts as a whole one: 0.01 s is 0.6 frames and runs 1. The small
        // subtraction keeps a rounding error just above a whole number from adding a frame, and 0
        // s runs none.
        Step(static_cast<int>(std::ceil(*s / kFrame - 1e-9)));
        return true;
    }
    if (command == "solve") {
        if (!want(0)) return Fail(number, command, "takes no argument");
        PlayController* play = PlayController::Instance();
        BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
        // The solution is worked out once, before the first tap. Turns of 0, 2, 1 then mean no tap
        // on the first slot, two on the second and one on the third.
        const auto turns = board && solver_ ? solver_(rt_) : std::nullopt;
        if (!turns) return Fail(number, command, "no board to solve");
        // The taps run frames: the board may be replaced meanwhile, so it is looked up again each time.
        const engine::Handle<BoardBase> solving = engine::HandleTo(board);
        for (std::size_t i = 0; i < turns->size(); ++i)
            for (int t = 0; t < (*turns)[i]; ++t) {
                BoardBase* current = solving.Get();
                // A board that is gone, or has fewer slots than the solution, ends the command as
                // a success.
                if (!current || i >= current->Slots.size()) return true;
                SlotBase* slot = current->Slots[i].Get();
                const auto at = slot ? TileScreenPoint(*slot) : std::nullopt;
                if (!at) continue;
                PressAt(*at);
                // With the two frames of the press this makes 15, a quarter of a second for each
                // tap.
                Step(13); // the turn and its check
            }
        return true;
    }
    if (command == "shot") {
        if (!want(1)) return Fail(number, command, "takes a file name");
        if (!renderer_.SaveScreenshot(rt_, args[0])) return Fail(number, command, "could not write " + args[0]);
        return true;
    }
    if (command == "state") {
        if (!want(0)) return Fail(number, command, "takes no argument");
        std::vector<std::string> lines = log_.Lines();
        // Keeps the newest lines: of 25, the first 5 go. Without the size check the end of the
        // erased range would lie before the start of the list.
        if (lines.size() > kLogLines) lines.erase(lines.begin(), lines.end() - static_cast<long>(kLogLines));
        out_ << StateText(rt_, lines) << "\n";
        return true;
    }
    return Fail(number, command, "not run by this driver");
}

} // namespace Brisvan

// The automation driver: runs the game headless from a script of commands, one per line, each as
// soon as its line arrives, so another program can drive the game and read its answers.
//   tap X Y        press and release at a screen point in reference pixels (1080 × 1920, top left)
//   tapslot X Y    press and release the current board's slot at grid coordinates X, Y
//   drag X1 Y1 X2 Y2 S  press, move to the second point over S seconds, release
//   key NAME       a key going down (the names of engine::kKeyNames)
//   press NAME     press and release a UI button by object name, through the hit test, waiting up
//                  to a second of game time for nothing to cover it
//   wait SECONDS   let the game run
//   solve          tap the current board to its solution
//   shot FILE.png  save a screenshot
//   state          print the game's state as one JSON line
// An unknown command or a bad argument stops the script with a line naming it and its line number.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class LogCapture;
class Runtime;
}
namespace platform {
class HeadlessRenderer;
}

namespace Brisvan {

// The commands the driver runs, with what each takes: --help lists them, the manual is checked
// against them.
struct DriverCommand {
    const char* name;
    const char* arguments;
};
inline constexpr DriverCommand kDriverCommands[] = {
    {"tap", "X Y"},  {"tapslot", "X Y"},   {"drag", "X1 Y1 X2 Y2 SECONDS"},
    {"key", "NAME"}, {"press", "NAME"},    {"wait", "SECONDS"},
    {"solve", ""},   {"shot", "FILE.png"}, {"state", ""}};

class HeadlessDriver {
public:
    // The quarter turns per slot that solve a board (slots in list order), or nothing.
    using Solver = std::function<std::optional<std::vector<int>>(engine::Runtime&)>;

    HeadlessDriver(engine::Runtime& rt, platform::HeadlessRenderer& renderer, const engine::LogCapture& log,
                   std::ostream& out, std::ostream& err, Solver solver);
    // 0 when every command ran; 2 at the first bad one.
    int Run(std::istream& script);

private:
    bool Execute(const std::string& line, int number);
    void Step(int frames);
    void PressAt(engine::Vec2 screen);
    bool PressButton(const std::string& name, int number);
    bool Fail(int number, const std::string& command, const std::string& why);

    engine::Runtime& rt_;
    platform::HeadlessRenderer& renderer_;
    const engine::LogCapture& log_;
    std::ostream& out_;
    std::ostream& err_;
    Solver solver_;
};

} // namespace Brisvan

/*
 * Runs a whole game without a window: it prepares a data folder, builds the log capture, backend
 * and runtime, starts the game and lets the driver play the script. SolveCurrentBoard is handed to
 * the driver as its solver. The driver's status becomes the result once everything is torn down.
 */
#include "app/HeadlessGame.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

#include "app/HeadlessDriver.h"
#include "app/StartGame.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/board/BoardBase.h"
#include "game/screens/PlayController.h"
#include "platform/headless/HeadlessBackend.h"
#include "game/puzzles/Solver.h"

namespace Brisvan {
namespace {

// The random number in the name keeps runs at the same time out of each other's data.
std::filesystem::path FreshDataFolder() {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("brisvan2-run-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

std::optional<std::vector<int>> SolveCurrentBoard(engine::Runtime&) {
    PlayController* play = PlayController::Instance();
    BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
    if (!board) return std::nullopt;
    const SolveResult result = Solve(board->State(), 1);
    // Tested before front(), which needs at least one entry in Turns.
    if (result.Solutions == 0) return std::nullopt;
    return result.Turns.front();
}

} // namespace

int RunHeadlessGame(const HeadlessGameOptions& o) {
    const bool temporary = o.dataFolder.empty();
    const std::filesystem::path data = temporary ? FreshDataFolder() : o.dataFolder;

    platform::HeadlessBackend::Options backendOptions;
    backendOptions.dataFolder = data;
    backendOptions.resourceRoot = o.resources;
    backendOptions.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
    // The headless game plays the desktop one, whose share goes to the clipboard (and says so).
    backendOptions.platform.shareOutcome = engine::ShareOutcome::Copied;
    // Declared outside the block so it outlives it. The block destroys the runtime first, then the
    // backend, then the log, all before the data folder is removed.
    int status = 0;
    {
        engine::LogCapture log;
        engine::Log::SetQuiet(true); // the log reaches the script through `state`
        platform::HeadlessBackend backend(backendOptions);
        engine::Runtime runtime(backend.Services());
        runtime.SetScreenSize(backendOptions.screenSize);
        // Seeded before StartGame, so random draws made during the start already follow the seed.
        if (o.seed) runtime.GetRandom().Seed(*o.seed);
        GameStart start{backend.Leaderboard(), data / "cache"};
        start.today = o.today;
        StartGame(runtime, start);

        // Declared outside the if because script may point to it until the driver is done.
        std::ifstream file;
        std::istream* script = &std::cin;
        if (o.script != "-") {
            file.open(o.script);
            if (!file) {
                std::fprintf(stderr, "brisvan2: cannot read the script %s\n", o.script.c_str());
                return 2;
            }
            script = &file;
        }
        HeadlessDriver driver(runtime, backend.Renderer(), log, std::cout, std::cerr, SolveCurrentBoard);
        status = driver.Run(*script);
        runtime.Clear();
        // Drained after Clear, so whatever is queued by then still runs while the runtime and
        // backend exist.
        runtime.GetMainThreadQueue().Drain();
    }
    // A folder the caller named is kept. Failing to delete the temporary one neither throws nor
    // changes the status.
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    return status;
}

} // namespace Brisvan

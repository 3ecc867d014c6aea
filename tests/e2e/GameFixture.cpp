/*
 * Runs the whole game inside a test and talks to it only in text: a script goes in through the
 * driver, and the printed state comes back out as JSON. The waiting helpers are built on that
 * pair, alternating a look at the state with a short stretch of game time until a condition holds.
 * The rest supplies what tests need around a run: a resource folder with its links filled in,
 * button lookup, and the box an element covers on a capture.
 */
#include "tests/e2e/GameFixture.h"

#include <algorithm>
#include <fstream>

#include "app/StartGame.h"
#include "game/board/BoardBase.h"
#include "game/puzzles/Solver.h"
#include "game/screens/PlayController.h"

namespace e2e {

const std::filesystem::path& PublishedResources() {
    static const testing_support::TempFolder folder;
    // Built on the first call and kept for the whole process. `folder` is declared before `root`
    // because the lambda writes into it.
    static const std::filesystem::path root = [] {
        const std::filesystem::path source = BRISVAN_SOURCE_DIR;
        for (const char* part : {"LevelData", "Localization"})
            std::filesystem::create_directory_symlink(source / part, folder / part);
        std::ifstream in(source / "Settings/game.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        settings["storeLink"] = "https://brisvan.test/game";
        settings["otherAppsLink"] = "https://brisvan.test/more";
        settings["contactPage"] = "https://brisvan.test/contact";
        settings["feedbackAddress"] = "feedback@brisvan.test";
        settings["homepage"] = "https://brisvan.test";
        folder.Write("Settings/game.json", settings.dump(2));
        return folder.Path();
    }();
    return root;
}

Game::Game(const std::filesystem::path& data, GameOptions options) {
    engine::Log::SetQuiet(true);
    platform::HeadlessBackend::Options o;
    o.dataFolder = data;
    o.resourceRoot = options.resources;
    o.screenSize = options.screenSize;
    o.platform.mobile = options.mobile;
    o.platform.language = options.language;
    o.platform.kind = options.kind;
    backend_ = std::make_unique<platform::HeadlessBackend>(o);
    runtime_ = std::make_unique<engine::Runtime>(backend_->Services());
    runtime_->SetScreenSize(o.screenSize);
    // Seeded before StartGame, so random draws made during start-up repeat from run to run too.
    runtime_->GetRandom().Seed(options.seed);
    Brisvan::GameStart start{backend_->Leaderboard(), {}};
    start.today = options.today;
    Brisvan::StartGame(*runtime_, start);
    // The callback gives the driver the turns of the first solution found for the board now in
    // play, or nothing when there is no board or no solution.
    driver_ = std::make_unique<Brisvan::HeadlessDriver>(
        *runtime_, backend_->Renderer(), log_, out_, err_,
        [](engine::Runtime&) -> std::optional<std::vector<int>> {
            Brisvan::PlayController* play = Brisvan::PlayController::Instance();
            Brisvan::BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
            if (!board) return std::nullopt;
            const auto solved = Brisvan::Solve(board->State(), 1);
            if (solved.Solutions == 0) return std::nullopt;
            return solved.Turns.front();
        });
}

Game::~Game() {
    runtime_->Clear();
    // Drained after Clear, while the runtime still exists, so work queued by the teardown is also
    // run.
    runtime_->GetMainThreadQueue().Drain();
}

bool Game::Run(const std::string& script) {
    std::istringstream in(script);
    return driver_->Run(in) == 0;
}

nlohmann::json Game::State() {
    // Emptied first, since output left by earlier commands would break the JSON parse.
    out_.str("");
    EXPECT_TRUE(Run("state")) << Errors();
    return nlohmann::json::parse(out_.str());
}

bool Game::WaitFor(const std::function<bool(const nlohmann::json&)>& done, double seconds) {
    // The state is tested before any waiting, so a condition that already holds costs no game
    // time. A refused command ends the wait with false; only a timeout records a test failure.
    for (double waited = 0; waited <= seconds; waited += 0.05) {
        if (done(State())) return true;
        if (!Run("wait 0.05")) return false;
    }
    ADD_FAILURE() << "no such state within " << seconds << " s of game time:\n" << State().dump();
    return false;
}

bool Game::StartPlaying(const std::string& button) {
    const bool title = WaitFor([&button](const nlohmann::json& s) {
        return s["scene"] == Brisvan::kMainScene && Button(s, button)["visible"] == true;
    });
    if (!title || !Run("press " + button)) return false;
    return WaitFor([](const nlohmann::json& s) {
        if (s["scene"] != Brisvan::kPlayScene || s["loading"] != false) return false;
        if (!s["message"].is_null()) return true; // a board that would not load: its message is up
        if (!s["board"].is_object()) return false;
        for (const auto& slot : s["board"]["slots"])
            if (slot["moving"] == true) return false;
        return Button(s, "OptionButton")["visible"] == true;
    });
}

bool Game::Shot(const std::filesystem::path& png) {
    return Run("shot " + png.string());
}

nlohmann::json Button(const nlohmann::json& state, const std::string& name) {
    for (const auto& b : state["buttons"])
        if (b["name"] == name) return b;
    // Has the fields callers read, so they can test "visible" without checking for a missing
    // button.
    return {{"name", name}, {"visible", false}}; // not reachable at all
}

PixelBox OnCapture(const engine::RectTransform& rect, float screenHeight) {
    const engine::Rect local = rect.LocalRect();
    const engine::Affine m = rect.LocalToScreen();
    // Starts inside out, so the first corner sets all four sides.
    PixelBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2 corner :
         {engine::Vec2{local.x, local.y}, engine::Vec2{local.x + local.width, local.y},
          engine::Vec2{local.x, local.y + local.height},
          engine::Vec2{local.x + local.width, local.y + local.height}}) {
        const engine::Vec2 p = m.Apply(corner);
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        // Screen y runs upwards and rows run down: with a height of 960, a corner at y 900 lands
        // on row 60.
        b.y0 = std::min(b.y0, screenHeight - p.y), b.y1 = std::max(b.y1, screenHeight - p.y);
    }
    return b;
}

} // namespace e2e

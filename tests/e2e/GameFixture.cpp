#include "tests/e2e/GameFixture.h"

#include "content/GameSettings.h"
#include "content/ui/LeaderboardPanel.h"
#include "game/board/BoardBase.h"
#include "game/screens/PlayController.h"
#include "tools/lib/Solver.h"

namespace e2e {

Game::Game(const std::filesystem::path& data, GameOptions options) {
    engine::Log::SetQuiet(true);
    platform::HeadlessBackend::Options o;
    o.dataFolder = data;
    o.resourceRoot = options.resources;
    o.screenSize = options.screenSize;
    o.platform.mobile = options.mobile;
    backend_ = std::make_unique<platform::HeadlessBackend>(o);
    runtime_ = std::make_unique<engine::Runtime>(backend_->Services());
    runtime_->SetScreenSize(o.screenSize);
    runtime_->GetRandom().Seed(options.seed);
    const Brisvan::GameSettings settings = Brisvan::LoadGameSettings(&backend_->Resources());
    backend_->Leaderboard().SetMainThread(&runtime_->GetMainThreadQueue());
    backend_->Leaderboard().SetShowPanel(Brisvan::LeaderboardPanelHook(*runtime_, settings.leaderboards));
    Brisvan::RegisterGameScenes(*runtime_, {settings, {}});
    runtime_->LoadSceneNow(Brisvan::kStartScene);
    driver_ = std::make_unique<Brisvan::HeadlessDriver>(
        *runtime_, backend_->Renderer(), log_, out_, err_, [](engine::Runtime&) -> std::optional<std::vector<int>> {
            Brisvan::PlayController* play = Brisvan::PlayController::Instance();
            Brisvan::BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
            if (!board) return std::nullopt;
            const auto solved = Brisvan::Tools::Solve(board->State(), 1);
            if (solved.Solutions == 0) return std::nullopt;
            return solved.Turns.front();
        });
}

Game::~Game() {
    runtime_->Clear();
    runtime_->GetMainThreadQueue().Drain();
}

bool Game::Run(const std::string& script) {
    std::istringstream in(script);
    return driver_->Run(in) == 0;
}

nlohmann::json Game::State() {
    out_.str("");
    EXPECT_TRUE(Run("state")) << Errors();
    return nlohmann::json::parse(out_.str());
}

bool Game::Shot(const std::filesystem::path& png) { return Run("shot " + png.string()); }

nlohmann::json Button(const nlohmann::json& state, const std::string& name) {
    for (const auto& b : state["buttons"])
        if (b["name"] == name) return b;
    return {{"name", name}, {"visible", false}}; // not reachable at all
}

} // namespace e2e

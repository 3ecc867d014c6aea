// Fuzzes a whole level load as the player meets it: the game started once on the headless backend
// with the shipped settings and string tables, whose catalogue lists one level whose board
// document is the input. Each input opens the play screen, which reads, checks and lays out that
// document (or shows the load message), lets it settle, taps a few tiles and walks the keyboard
// cursor, and each time writes the game's state JSON, which must be valid JSON naming the play
// screen. Inputs up to the board documents' own limit (1 MiB) are allowed: run with -max_len.
// With BRISVAN_FUZZ_STATE set, each state is printed to standard error (to see what an input did).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/StartGame.h"
#include "content/automation/GameState.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "game/board/BoardBase.h"
#include "game/core/Instance.h"
#include "game/levels/GameManager.h"
#include "game/screens/PlayController.h"
#include "game/screens/TileScreenPoint.h"
#include "platform/common/FolderResources.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// The shipped resources, but a catalogue of one level whose document is the input.
class OneLevelResources final : public engine::IResources {
public:
    explicit OneLevelResources(std::filesystem::path root) : shipped_(std::move(root)) {}
    std::string level;

protected:
    std::optional<std::string> ReadText(const std::string& path, std::uint64_t maxBytes) const override {
        if (path == "LevelData/classicinfo.json") return std::string(R"({"items": [{"l": 1, "p": "1"}]})");
        if (path == "LevelData/Classic/1.json") {
            if (level.size() > maxBytes) {
                engine::Log::Error(engine::TooLargeLine(path, maxBytes));
                return std::nullopt;
            }
            return level;
        }
        if (path.starts_with("LevelData/")) return std::nullopt;
        return shipped_.LoadText(path, maxBytes);
    }

private:
    platform::FolderResources shipped_;
};

struct Game {
    platform::HeadlessBackend backend{[] {
        platform::HeadlessBackend::Options o; // no data folder: progress and scores in memory
        o.resourceRoot = BRISVAN_SOURCE_DIR;
        o.screenSize = {540, 960};
        return o;
    }()};
    OneLevelResources resources{BRISVAN_SOURCE_DIR};
    engine::Runtime rt{backend.Services()};

    Game() {
        rt.GetServices().SetResources(&resources);
        rt.SetScreenSize({540, 960});
        rt.GetRandom().Seed(7);
        Brisvan::StartGame(rt, {backend.Leaderboard(), {}});
        Frames(240); // the start-up scene hands over to the title
        // As the title's Start does: the mode is set, and stays for every load of the play screen.
        Brisvan::WithInstance<Brisvan::GameManager>(
            [](Brisvan::GameManager& g) { g.SelectedMode = Brisvan::GameMode::Classic; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Frame(1.0 / 60);
    }
    void Press(engine::Vec2 at) {
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseMove, at});
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, at});
        Frames(1);
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, at});
        Frames(1);
    }
    // The state as the driver prints it; it must read back as JSON of the play screen.
    void CheckState() {
        const std::string text = Brisvan::StateText(rt, {});
        if (std::getenv("BRISVAN_FUZZ_STATE")) std::fprintf(stderr, "%s\n", text.c_str());
        const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
        if (state.is_discarded() || !state.is_object() || state.value("scene", "") != Brisvan::kPlayScene)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    // One game for the whole run: starting it makes its sounds, which takes longer than a level.
    static Game* game = new Game();
    game->resources.level.assign(reinterpret_cast<const char*>(data), size);
    game->rt.LoadScene(Brisvan::kPlayScene);
    // The play screen opens, reads the level and lifts its cover.
    Brisvan::PlayController* play = nullptr;
    for (int i = 0; i < 300; ++i) {
        game->Frames(1);
        play = Brisvan::PlayController::Instance();
        if (i > 10 && play && !play->IsLoading) break;
    }
    game->Frames(10);
    game->CheckState();

    // A few tiles tapped, the first twice, and the keyboard cursor walked over the board.
    Brisvan::BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
    if (board) {
        std::size_t pressed = 0;
        for (const auto& handle : board->Slots) {
            if (pressed++ == 4) break;
            const auto at = handle ? Brisvan::TileScreenPoint(*handle) : std::nullopt;
            if (!at) continue;
            for (int again = 0; again < (pressed == 1 ? 2 : 1); ++again)
                game->Press(*at);
        }
    }
    using engine::Key;
    for (Key key : {Key::Right, Key::Down, Key::Space, Key::Left, Key::Up, Key::Up, Key::Enter})
        game->rt.GetInput().PushKeyDown(key), game->Frames(1);
    game->Frames(10);
    game->CheckState();
    return 0;
}

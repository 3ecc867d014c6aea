// The whole game on the headless backend, driven through the automation driver's commands as a
// player (or a script) would, with its state read back as the driver prints it.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/TempFolder.h"

namespace e2e {

struct GameOptions {
    std::filesystem::path resources = BRISVAN_SOURCE_DIR;
    std::uint32_t seed = 7;
    bool mobile = false; // the touch platform: presses arrive as fingers
    engine::Vec2 screenSize{540, 960};
    std::optional<Brisvan::Date> today = std::nullopt; // the daily's day; nothing: the machine's clock
    std::string language = "en";                       // the device's
    engine::PlatformKind kind = engine::PlatformKind::Desktop;
};

// One run of the game; a second one on the same data folder is a restart.
class Game {
public:
    Game(const std::filesystem::path& data, GameOptions options = {});
    ~Game();
    // Runs driver commands; false (with the driver's line in Errors()) when one is refused.
    bool Run(const std::string& script);
    nlohmann::json State();
    std::string Errors() const { return err_.str(); }
    // Lets the game run until its state passes `done`, for at most `seconds` of game time.
    bool WaitFor(const std::function<bool(const nlohmann::json&)>& done, double seconds = 10);
    // From the start: waits for the title's Start button, presses it and waits until the first
    // board is up and still with the cover lifted off it (its buttons can be pressed), or the
    // message of a board that would not load is.
    bool StartPlaying(const std::string& button = "StartButton");
    bool Shot(const std::filesystem::path& png);
    engine::Runtime& Runtime() { return *runtime_; }
    platform::HeadlessBackend& Backend() { return *backend_; }
    const engine::LogCapture& Log() const { return log_; }

private:
    engine::LogCapture log_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::ostringstream out_, err_;
    std::unique_ptr<Brisvan::HeadlessDriver> driver_;
};

class GameTest : public ::testing::Test {
protected:
    testing_support::TempFolder data;
};

// The shipped resources with every outward link set, as a publisher would ship them: the store
// link https://brisvan.test/game, the other apps https://brisvan.test/more, the contact page
// https://brisvan.test/contact, feedback to feedback@brisvan.test. Made once, read only.
const std::filesystem::path& PublishedResources();

// A button of the state by name; one that no press can reach reads as not visible.
nlohmann::json Button(const nlohmann::json& state, const std::string& name);

// A UI element's box on a capture, in its pixels, rows counted down from the top.
struct PixelBox {
    float x0, y0, x1, y1;
};
PixelBox OnCapture(const engine::RectTransform& rect, float screenHeight);

} // namespace e2e

// The game binary: reads the command line, builds the backend and runs the frame loop.
// Until the desktop window exists, it runs headless and saves a picture of the demo scene.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/HeadlessGame.h"
#include "content/scenes/DemoScene.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

std::filesystem::path DefaultResourceRoot() { return BRISVAN_SOURCE_DIR; }

int RunHeadlessDemo(const std::filesystem::path& resources, const std::string& screenshot, int width, int height) {
    platform::HeadlessBackend::Options options;
    options.resourceRoot = resources;
    options.screenSize = {static_cast<float>(width), static_cast<float>(height)};
    platform::HeadlessBackend backend(options);
    engine::Runtime runtime(backend.Services());
    runtime.SetScreenSize(options.screenSize);
    runtime.RegisterScene(Brisvan::kDemoScene, Brisvan::BuildDemoScene);
    runtime.LoadSceneNow(Brisvan::kDemoScene);
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0 / 60);
    if (!backend.Renderer().SaveScreenshot(runtime, screenshot)) {
        std::fprintf(stderr, "brisvan2: could not write %s\n", screenshot.c_str());
        return 1;
    }
    std::printf("brisvan2: ran the demo scene headless and saved %s\n", screenshot.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Brisvan 2: a tile-rotation puzzle"};
    app.set_version_flag("--version", "brisvan2 " BRISVAN_VERSION);
    std::string screenshot = "brisvan2-demo.png";
    std::string resources = DefaultResourceRoot().string();
    int width = 540, height = 960;
    app.add_option("--screenshot", screenshot, "Where the headless run saves its picture (PNG)");
    app.add_option("--resources", resources, "The folder holding LevelData/ and Localization/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--width", width, "Screen width in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--height", height, "Screen height in pixels")->check(CLI::Range(64, 8192));
    bool headless = false;
    std::string script, data;
    std::uint32_t seed = 0;
    app.add_flag("--headless", headless, "Run without a window, on the headless backend");
    app.add_option("--script", script, "With --headless: a file of driver commands, or - for standard input");
    auto* seedOption = app.add_option("--seed", seed, "Fix the random source, so a script gives the same shuffles");
    app.add_option("--data", data, "Keep the preferences in this folder (default: a fresh temporary one)");
    CLI11_PARSE(app, argc, argv);
    if (headless && !script.empty()) {
        Brisvan::HeadlessGameOptions options{resources, std::nullopt, data, script, width, height};
        if (*seedOption) options.seed = seed;
        return Brisvan::RunHeadlessGame(options);
    }
    return RunHeadlessDemo(resources, screenshot, width, height);
}

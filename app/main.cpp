// The game binary: reads the command line, chooses the backend (the desktop window by default,
// or headless), hands its services to the runtime and runs the frame loop.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppIcon.h"
#include "app/HeadlessDriver.h"
#include "app/HeadlessGame.h"
#include "app/ResourceRoot.h"
#include "app/StartGame.h"
#include "content/scenes/DemoScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/DesktopLoop.h"
#include "utility/save/SaveData.h"

namespace {

// The command line's values, each starting at what holds when its option is not given. An empty
// string or optional means "not given"; main fills in resources before either Run function sees
// it.
struct Args {
    std::string resources;
    int width = 540, height = 960;
    bool headless = false;
    std::string screenshot = "brisvan2-demo.png";
    std::string renderer = "auto";
    bool touch = false;
    bool noSound = false;
    bool demo = false;
    // Optional so that 0, a valid time, differs from no limit at all.
    std::optional<double> quitAfter;
    std::string script, data;
    std::optional<std::uint32_t> seed;
    std::string today;
    bool verbose = false;
};

// The window icon's side in pixels: sharp in a task switcher's large tiles, scaled down in a
// title bar.
constexpr int kWindowIconSize = 128;

// The demo scene holds still: a picture of it compares one backend's drawing with another's.
const char* RegisterDemo(engine::Runtime& runtime) {
    // Returning the scene's name lets a caller register and load in one expression, in that order,
    // since the argument is evaluated before LoadSceneNow runs.
    runtime.RegisterScene(Brisvan::kDemoScene, Brisvan::BuildDemoScene);
    return Brisvan::kDemoScene;
}

// Returns the process's exit code: 0 once the picture is written, 1 if it could not be.
int RunHeadlessDemo(const Args& args) {
    platform::HeadlessBackend::Options options;
    options.resourceRoot = args.resources;
    options.screenSize = {static_cast<float>(args.width), static_cast<float>(args.height)};
    // Declared before the runtime, which holds its services: locals are destroyed in reverse
    // order, so the backend outlives the runtime.
    platform::HeadlessBackend backend(options);
    engine::Runtime runtime(backend.Services());
    // The backend and the runtime each take the screen size, so both get it from the same options.
    runtime.SetScreenSize(options.screenSize);
    backend.Leaderboard().SetMainThread(&runtime.GetMainThreadQueue());
    runtime.LoadSceneNow(RegisterDemo(runtime));
    // Sixty steps of 1/60 s make one second of game time. The step is fixed rather than read from
    // a clock, so the picture does not depend on the machine's speed.
    for (int i = 0; i < 60; ++i)
        runtime.Frame(1.0 / 60);
    if (!backend.Renderer().SaveScreenshot(runtime, args.screenshot)) {
        std::fprintf(stderr, "brisvan2: could not write %s\n", args.screenshot.c_str());
        return 1;
    }
    std::printf("brisvan2: ran the demo scene headless and saved %s\n", args.screenshot.c_str());
    return 0;
}

// Runs the window until the loop ends and returns the exit code: 1 if the backend cannot start,
// else whatever RunDesktopLoop returns. today is empty when the clock decides the day.
int RunDesktop(const Args& args, std::optional<Brisvan::Date> today,
               std::chrono::steady_clock::time_point started) {
    platform::DesktopBackend::Options options;
    options.resourceRoot = args.resources;
    options.window.width = args.width;
    options.window.height = args.height;
    // Tied to the desktop entry of the same name; the icon is the installed one's drawing.
    options.window.appId = BRISVAN_APP_ID;
    options.window.icon = Brisvan::DrawAppIcon(kWindowIconSize, Brisvan::AppIconStyle::Plain);
    // The option's check in main admits only auto, software and gpu; a name the lookup does not
    // know falls back to Auto instead of failing.
    options.window.renderer =
        platform::RendererChoiceFromName(args.renderer).value_or(platform::RendererChoice::Auto);
    options.touch = args.touch;
    options.sound = !args.noSound;
    options.started = started;
    // Left unset when --data is not given, so the backend's own default folders stand.
    if (!args.data.empty()) options.dataFolder = args.data;
    options.isSetting = Orvik::Save::IsSettingKey;
    platform::DesktopBackend::StartError error;
    // A null backend means the start failed, with the reason in error; nothing below may use the
    // backend before this check.
    auto backend = platform::DesktopBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr,
                     "brisvan2: cannot start: %s. To run without a window: brisvan2 --headless --screenshot "
                     "demo.png\n",
                     error.message.c_str());
        return 1;
    }
    engine::Runtime runtime(backend->Services());
    // Done before any scene is loaded, on both the demo's and the game's path.
    backend->Attach(runtime);
    if (args.demo) {
        runtime.LoadSceneNow(RegisterDemo(runtime));
    } else {
        Brisvan::GameStart start{backend->Leaderboard(), backend->CacheFolder(),
                                 Brisvan::SceneSetup::SoundMaking::OnWorkerThread};
        start.today = today;
        Brisvan::StartGame(runtime, start);
        // Registered only on the game's path, since the demo never calls StartGame.
        backend->WhenSilent([] { Brisvan::SilenceGame(); });
    }
    return platform::RunDesktopLoop(*backend, runtime, {args.quitAfter});
}

// Seconds: a finite number, 0 or more.
std::string Seconds(std::string& text) {
    char* end = nullptr;
    // strtod leaves end at the first character it could not use, so "2.5" ends on the terminator
    // while "5s" ends on the s and is refused.
    const double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod gives 0 for it with end already on the terminator,
    // which would pass as a valid 0. The finite test refuses "nan", "inf" and overflowing input
    // such as "1e999".
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0)
        return "takes seconds, 0 or more, not " + engine::QuoteText(text);
    // To CLI11 an empty string from a validator means the value is accepted; any other text is the
    // error shown.
    return {};
}

// What --help ends with: the keys and the driver's commands, from the tables the game runs by.
std::string KeysAndCommands() {
    std::string keys, commands;
    for (const auto& k : engine::kKeyNames)
        keys += std::string(keys.empty() ? "" : ", ") + k.name;
    // The arguments text is tested by its first character, so a command without arguments needs an
    // empty string in the table, not a null pointer.
    for (const auto& c : Brisvan::kDriverCommands)
        commands += std::string("\n  ") + c.name + (*c.arguments ? std::string(" ") + c.arguments : "");
    return "Keys: " + keys + "\nScript commands (--headless --script):" + commands + "\n";
}

} // namespace

// Parses and checks everything before a backend exists, then picks one of three runs. A bad
// command line exits with 2; resources that cannot be found exit with 1.
int main(int argc, char** argv) {
    // Taken before anything else, so the time handed to the desktop backend includes the parsing
    // and the search for resources.
    const auto started = std::chrono::steady_clock::now();
    CLI::App app{"Brisvan 2: a tile-rotation puzzle. Opens a window by default."};
    app.name("brisvan2"); // not the path it was started by
    app.footer(KeysAndCommands());
    // The two strings are joined at compile time, so BRISVAN_VERSION must be a string literal.
    app.set_version_flag("--version", "brisvan2 " BRISVAN_VERSION);
    Args args;
    app.add_option("--resources", args.resources,
                   "The folder holding LevelData/ and Localization/ (default: ../share/brisvan2 from the "
                   "program's folder; in the build folder, the source tree)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--width", args.width, "Window width in points (headless: screen width in pixels)")
        ->check(CLI::Range(64, 8192))
        ->capture_default_str();
    app.add_option("--height", args.height, "Window height in points (headless: screen height in pixels)")
        ->check(CLI::Range(64, 8192))
        ->capture_default_str();
    // The option's pointer is kept because later options name it in needs() or excludes(), which
    // make the parse fail on a wrong combination.
    auto* headless = app.add_flag("--headless", args.headless,
                                  "No window: with --script, the game driven by a script; else the demo "
                                  "scene saved as a picture (see --screenshot)");
    app.add_option("--script", args.script,
                   "With --headless: a file of driver commands (see the README), or - for standard input")
        ->needs(headless);
    app.add_option("--seed", args.seed,
                   "With --headless: fix the random source, so a script gives the same shuffles")
        ->needs(headless);
    app.add_option("--data", args.data,
                   "Keep everything the game stores (settings, progress, cache) in this folder (default: the "
                   "XDG folders; with --headless, a fresh temporary one)");
    app.add_option(
        "--today", args.today,
        "Take this day (YYYY-MM-DD) as today for the daily puzzle and its streak (default: the clock)");
    app.add_flag("--demo", args.demo, "Show the still demo scene instead of the game");
    app.add_option("--screenshot", args.screenshot, "Where the headless run saves its picture (PNG)")
        ->needs(headless)
        ->capture_default_str();
    app.add_option("--renderer", args.renderer,
                   "auto: the GPU only where a GPU render node exists, else software; or software, gpu")
        ->check(CLI::IsMember({"auto", "software", "gpu"}))
        ->capture_default_str()
        ->excludes(headless);
    app.add_flag("--touch", args.touch, "Touch input and the mobile controls (the mouse acts as a finger)")
        ->excludes(headless);
    app.add_flag("--no-sound", args.noSound, "Do not open the sound output")->excludes(headless);
    app.add_option("--quit-after", args.quitAfter,
                   "Quit this many seconds after the first frame is on screen")
        ->check(CLI::Validator(Seconds, "SECONDS"))
        ->excludes(headless);
    app.add_flag("--verbose", args.verbose, "Log every service's start, ad and haptic too (debug lines)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, with the Success code; exit() then prints
        // the text they ask for and returns 0.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        // The message quotes what was typed: one line, and short, whatever that was.
        std::fprintf(stderr, "brisvan2: %s (see brisvan2 --help)\n", engine::OneLine(e.what()).c_str());
        return 2;
    }
    engine::Log::SetVerbose(args.verbose);
    std::optional<Brisvan::Date> today;
    if (!args.today.empty()) {
        // Parsed here rather than by a CLI11 check, because the result is kept and passed on as a
        // date.
        today = Brisvan::ParseDate(args.today);
        if (!today) {
            std::fprintf(stderr,
                         "brisvan2: --today %s is not a day: give it as YYYY-MM-DD, for example 2025-03-02\n",
                         engine::QuoteText(args.today).c_str());
            return 2;
        }
    }
    // A folder given with --resources has already passed the existing-directory check, so the
    // search runs only without one.
    if (args.resources.empty()) {
        const auto found =
            Brisvan::FindResourceRoot(Brisvan::ProgramFolder(), BRISVAN_BUILD_BIN_DIR, BRISVAN_SOURCE_DIR);
        if (!found) {
            std::fprintf(stderr,
                         "brisvan2: cannot find the game's resources (LevelData/ and Localization/ in "
                         "../share/brisvan2 from the program's folder); give the folder with --resources\n");
            return 1;
        }
        args.resources = found->string();
    }
    // The braces fill the fields by position, so their order must match the struct's. A non-empty
    // script takes precedence over --demo, which is not passed on.
    if (args.headless && !args.script.empty())
        return Brisvan::RunHeadlessGame(
            {args.resources, args.seed, args.data, args.script, args.width, args.height, today});
    // Headless without a script draws the demo scene whether or not --demo was given.
    return args.headless ? RunHeadlessDemo(args) : RunDesktop(args, today, started);
}

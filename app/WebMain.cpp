// The browser build's entry point: the page's backend, one runtime and the game's scenes, then the
// browser's frame loop. Everything lives for the page's lifetime. `brisvan2_state` is the page's
// test hook (window.brisvan2.state()): the same JSON as the headless driver's `state`;
// `brisvan2_generate` is window.brisvan2.generate(options): a generated board and its grade.
#include <emscripten.h>

#include <cstdlib>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/StartGame.h"
#include "content/automation/GameState.h"
#include "engine/core/Runtime.h"
#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "game/puzzles/GenerateRecord.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebClock.h"
#include "platform/web/WebLoop.h"

namespace {

std::unique_ptr<platform::WebBackend> g_backend;
std::unique_ptr<engine::Runtime> g_runtime;
std::unique_ptr<engine::LogCapture> g_log; // the last lines, for the test hook
std::string g_state;

// The Classic level on screen, kept so that a reload (or the browser dropping a hidden tab and
// loading it again) comes back on it; empty once the player is back on the title.
constexpr const char* kResumeKey = "brisvan2.resume";

std::optional<std::string> ReadResume() {
    const platform::FileText kept = platform::LocalStorageText(kResumeKey).read();
    if (kept.status == platform::FileText::Status::Failed)
        engine::Log::Warning(std::string("Web: cannot read ") + kResumeKey + ": " + kept.error);
    if (kept.status != platform::FileText::Status::Read) return std::nullopt;
    return kept.text;
}

void KeepResume(std::optional<int> level) {
    static const platform::TextStorage storage = platform::LocalStorageText(kResumeKey);
    static bool refused = false; // a storage that refuses says so once, not at every level
    std::string error;
    if (storage.write(level ? std::to_string(*level) : std::string(), error)) {
        refused = false;
    } else if (!refused) {
        refused = true;
        engine::Log::Warning(std::string("Web: cannot keep ") + kResumeKey + ": " + error);
    }
}

// The JavaScript in EM_JS is not C++.
// clang-format off
EM_JS(void, brisvan2_fail, (const char* message), {
    if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(message));
});
// The page's own address without its query (a test's ?today=) or fragment; freed by the caller.
EM_JS(char*, brisvan2_page_address, (), {
    const page = (location.protocol === "http:" || location.protocol === "https:")
        ? location.origin + location.pathname : "";
    const size = lengthBytesUTF8(page) + 1;
    const copy = _malloc(size);
    stringToUTF8(page, copy, size);
    return copy;
});
// clang-format on

std::string PageAddress() {
    char* page = brisvan2_page_address();
    std::string address = page ? page : "";
    std::free(page);
    return address;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* brisvan2_state() {
    if (!g_runtime) return "{}";
    std::vector<std::string> lines = g_log->Lines();
    constexpr std::size_t kLines = 20;
    if (lines.size() > kLines) lines.erase(lines.begin(), lines.end() - static_cast<long>(kLines));
    g_state = Brisvan::StateText(*g_runtime, lines);
    return g_state.c_str();
}

// Generate's options as JSON in, {board, grade, error} out; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brisvan2_generate(const char* options) {
    static std::string answer;
    answer = Brisvan::GenerateFromJson(options != nullptr ? options : "");
    return answer.c_str();
}

namespace {

// The page hands a fixed day as `--today YYYY-MM-DD` (its address's ?today=, for tests); a day
// that is not one is a log line quoting its start, and the clock's day is taken.
std::optional<Brisvan::Date> FixedToday(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--today") continue;
        if (const std::optional<Brisvan::Date> day = Brisvan::ParseDate(argv[i + 1])) return day;
        engine::Log::Warning("Web: ?today=" + engine::QuoteText(argv[i + 1]) +
                             " is not a day (YYYY-MM-DD): the clock's day is taken");
    }
    return std::nullopt;
}

// Today from the page's clock, which reads past 2038 where this build's time_t does not.
Brisvan::Today PageToday() {
    const platform::WallTime now = platform::ReadWallTime();
    return Brisvan::TodayAt(now.unixSeconds, now.utcOffsetSeconds);
}

} // namespace

int main(int argc, char** argv) {
    const double started = emscripten_get_now();
    g_log = std::make_unique<engine::LogCapture>();
    std::string error;
    g_backend = platform::WebBackend::Create({"/res", started}, error);
    if (!g_backend) {
        engine::Log::Error("Web: cannot start: " + error);
        brisvan2_fail(error.c_str());
        return 1;
    }
    g_runtime = std::make_unique<engine::Runtime>(g_backend->Services());
    g_backend->Attach(*g_runtime);
    // No disk to cache the music on and no thread to make it on: it is made on the main thread
    // once the start-up art is on screen.
    Brisvan::GameStart start{
        g_backend->Leaderboard(), {}, Brisvan::SceneSetup::SoundMaking::AfterFirstFrames};
    start.resumeText = ReadResume();
    start.playingLevel = KeepResume;
    start.today = FixedToday(argc, argv);
    start.clock = PageToday;
    start.pageAddress = PageAddress();
    Brisvan::StartGame(*g_runtime, start);
    platform::StartWebLoop(*g_backend, *g_runtime);
    return 0;
}

#include "platform/sdl/DesktopLoop.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/common/FramePacer.h"
#include "platform/sdl/DesktopBackend.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A sleep with nothing scheduled still wakes now and then, so work posted to the main thread
// from another thread is never stranded; waking costs no frame.
constexpr double kLongestSleep = 0.5;
// Frame-cap waits shorter than this are not worth a sleep.
constexpr double kShortestCapSleep = 0.001;
// A run of frames this long (a scene built, a transition, a board drawn) leaves freed memory
// behind that the allocator keeps; it is handed back when the loop next goes idle...
constexpr int kFramesBeforeTrim = 30;
// ...once the loop has slept this long without an event.
constexpr double kQuietBeforeTrim = 0.25;

// Gives the pages of freed heap back to the system, where the C library can (glibc keeps them
// otherwise, and the resident size only grows).
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

class Loop {
public:
    Loop(DesktopBackend& backend, engine::Runtime& runtime, const DesktopLoopOptions& options)
        : backend_(backend), runtime_(runtime), options_(options),
          pacer_(runtime.GetTime().TargetFrameSeconds()), origin_(Clock::now()) {
        runtime_.GetFrameBudget().SetSecondsPerFrame(FramePacer::kSpreadSecondsPerFrame);
        // For the benchmark script: one line a frame, so frame times can be read from outside.
        if (const char* path = std::getenv("BRISVAN2_FRAME_LOG"); path && *path) {
            frameLog_.open(path, std::ios::trunc);
            if (!frameLog_) engine::Log::Warning(std::string("Desktop: cannot write the frame log ") + path);
        }
    }

    int Run() {
        while (!quit_) {
            // The frame cap's wait comes before the events are read, so a frame sees the input
            // of the moment it starts, and one read of the display connection takes in both the
            // input and the server's word that it has read the last frame's picture.
            if (auto at = pacer_.NextFrameAt(); at && *at - Now() > kShortestCapSleep)
                std::this_thread::sleep_for(std::chrono::duration<double>(*at - Now()));
            SDL_Event event;
            while (SDL_PollEvent(&event))
                Handle(event);
            if (quit_ || QuitTimeReached()) break;
            if (backend_.Renderer().Presented() > 0) backend_.OpenSound(); // once; later calls do nothing
            const double now = Now();
            double budget = redraw_ ? 0.0 : pacer_.IdleBudget(runtime_, now);
            if (quitAt_) budget = std::min(budget, *quitAt_ - now);
            if (budget > 0) {
                Sleep(std::min(budget, kLongestSleep), now);
                continue;
            }
            const double start = Now();
            pacer_.RunFrame(runtime_, start);
            ++framesSinceTrim_;
            redraw_ = backend_.Renderer().Unfinished(); // rows of a new window size still to paint
            if (frameLog_.is_open()) LogFrame(start);
            if (!quitAt_ && options_.quitAfterSeconds && backend_.Renderer().Presented() > 0)
                quitAt_ = Now() + *options_.quitAfterSeconds;
        }
        return 0;
    }

private:
    double Now() const { return std::chrono::duration<double>(Clock::now() - origin_).count(); }
    bool QuitTimeReached() const { return quitAt_ && Now() >= *quitAt_; }

    // "<start s> <since the last frame's start, ms> <this frame's work, ms> <slept before it: 0|1>
    // <pixels painted>"
    // Written in blocks, at the latest a quarter second after the frame or when the loop goes to
    // sleep, so the log costs the frames it measures next to nothing.
    void LogFrame(double start) {
        const double end = Now();
        char line[96];
        char* at = line;
        char* const stop = line + sizeof line;
        // Fixed decimals through integers: a double's shortest form costs more than the
        // frame work it reports on a quiet frame.
        auto number = [&](double v, int decimals) {
            long long scale = 1;
            for (int i = 0; i < decimals; ++i)
                scale *= 10;
            const long long n = std::llround(std::max(v, 0.0) * static_cast<double>(scale));
            at = std::to_chars(at, stop - 1, n / scale).ptr;
            *at++ = '.';
            char digits[20];
            const char* const to = std::to_chars(digits, digits + sizeof digits, n % scale + scale).ptr;
            for (const char* d = digits + 1; d < to; ++d) // past the leading 1 that keeps the zeros
                *at++ = *d;
            *at++ = ' ';
        };
        number(start, 6);
        number(lastFrameStart_ < 0 ? 0.0 : (start - lastFrameStart_) * 1000, 3);
        number((end - start) * 1000, 3);
        *at++ = sleptSinceFrame_ ? '1' : '0';
        *at++ = ' ';
        at = std::to_chars(at, stop - 1, backend_.Renderer().TakePaintedArea()).ptr;
        *at++ = '\n';
        frameLog_.write(line, at - line);
        if (end - lastLogFlush_ >= kLogFlushSeconds) FlushFrameLog(end);
        lastFrameStart_ = start;
        sleptSinceFrame_ = false;
    }
    void FlushFrameLog(double now) {
        frameLog_.flush();
        lastLogFlush_ = now;
    }

    // Waits for an event or the end of the budget; the time waited goes to the runtime's clock.
    void Sleep(double seconds, double from) {
        sleptSinceFrame_ = true;
        if (frameLog_.is_open()) FlushFrameLog(from);
        SDL_Event event;
        const int ms = static_cast<int>(std::ceil(seconds * 1000));
        const bool woken = SDL_WaitEventTimeout(&event, std::max(ms, 1)) == 1;
        const double slept = Now() - from;
        pacer_.AddSlept(runtime_, slept);
        // Only a quiet spell hands memory back: in a pause between taps the next frames would pay
        // for it in page faults.
        if (!woken && slept >= kQuietBeforeTrim && framesSinceTrim_ >= kFramesBeforeTrim) {
            ReturnFreedMemory();
            framesSinceTrim_ = 0;
        }
        if (woken) Handle(event);
    }

    void Handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            quit_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                backend_.Renderer().Invalidate(); // a new window surface, its picture not yet drawn
                backend_.UpdateGeometry(runtime_);
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                backend_.Renderer().Invalidate();
                redraw_ = true; // the picture may be gone; the runtime may have nothing to do
                break;
            default:
                break;
            }
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            backend_.Renderer().ResetCaches();
            redraw_ = true;
        } else if (event.type == SDL_RENDER_TARGETS_RESET) {
            backend_.Renderer().Invalidate();
            redraw_ = true;
        } else if (auto pointer = backend_.Pointer().Translate(event)) {
            runtime_.GetInput().Push(*pointer);
        } else if (auto key = PointerInput::TranslateKey(event)) {
            runtime_.GetInput().PushKeyDown(*key);
        } else if (event.type == SDL_MOUSEWHEEL) {
            const float notches = static_cast<float>(event.wheel.y);
            runtime_.GetInput().PushWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        }
    }

    DesktopBackend& backend_;
    engine::Runtime& runtime_;
    const DesktopLoopOptions& options_;
    FramePacer pacer_;
    Clock::time_point origin_;
    std::optional<double> quitAt_;
    bool quit_ = false;
    bool redraw_ = true;
    std::ofstream frameLog_;
    double lastFrameStart_ = -1;
    bool sleptSinceFrame_ = false;
    int framesSinceTrim_ = 0;
    static constexpr double kLogFlushSeconds = 0.25;
    double lastLogFlush_ = 0;
};

} // namespace

int RunDesktopLoop(DesktopBackend& backend, engine::Runtime& runtime, const DesktopLoopOptions& options) {
    return Loop(backend, runtime, options).Run();
}

} // namespace platform

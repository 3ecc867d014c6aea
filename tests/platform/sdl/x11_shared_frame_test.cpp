#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/sdl/X11SharedFrame.h"
#include "tests/app/DesktopSession.h"

// SDL's video keeps a D-Bus connection until exit, on purpose, as the game binary's suppressions
// say (tests/app/lsan.supp); read only by LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using namespace std::chrono_literals;

bool Within(std::chrono::milliseconds patience, const std::function<bool()>& done) {
    for (auto end = std::chrono::steady_clock::now() + patience; std::chrono::steady_clock::now() < end;) {
        SDL_PumpEvents();
        if (done()) return true;
        SDL_Delay(5);
    }
    return done();
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// What the X server shows of the window at a pixel.
Rgb OnScreen(::Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

void Fill(SDL_Surface* surface, SDL_Rect r, Rgb c) {
    SDL_FillRect(surface, &r,
                 SDL_MapRGB(surface->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                            static_cast<Uint8>(c.b)));
}

// The picture reaches the window a rectangle at a time, only the rectangles sent, and a window
// of a new size gets a picture of that size.
TEST(X11SharedFrameTest, SentRectanglesReachTheWindowAndANewSizeGetsANewPicture) {
    app_testing::Xvfb server;
    ASSERT_TRUE(server.Running()) << server.Error();
    setenv("DISPLAY", server.Display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("frame", 0, 0, 64, 48, SDL_WINDOW_RESIZABLE);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    ::Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    ASSERT_TRUE(Within(5000ms, [&] {
        XWindowAttributes a{};
        return XGetWindowAttributes(display, xwindow, &a) && a.map_state == IsViewable;
    }));
    {
        std::string why;
        auto frame = platform::X11SharedFrame::Open(window, why);
        ASSERT_TRUE(frame) << why;
        EXPECT_TRUE(frame->MatchesWindow());
        SDL_Surface* s = frame->Surface();
        ASSERT_EQ(s->w, 64);
        ASSERT_EQ(s->h, 48);
        const Rgb red{200, 30, 20}, blue{10, 40, 220}, green{20, 180, 60};
        Fill(s, {0, 0, 64, 48}, red);
        Fill(s, {10, 10, 8, 8}, blue);
        const SDL_Rect whole{0, 0, 64, 48};
        frame->Send(&whole, 1);
        frame->WaitUntilRead();
        EXPECT_EQ(OnScreen(display, xwindow, 2, 2), red);
        EXPECT_EQ(OnScreen(display, xwindow, 13, 13), blue);

        // Painted over, but only part of it sent, and a rectangle reaching past the picture.
        frame->WaitUntilRead();
        Fill(s, {20, 5, 10, 10}, green);
        Fill(s, {60, 40, 4, 8}, green);
        const SDL_Rect parts[] = {{20, 5, 5, 10}, {60, 40, 100, 100}};
        frame->Send(parts, 2);
        frame->WaitUntilRead();
        EXPECT_EQ(OnScreen(display, xwindow, 22, 8), green);
        EXPECT_EQ(OnScreen(display, xwindow, 27, 8), red) << "a part not sent stays as it was";
        EXPECT_EQ(OnScreen(display, xwindow, 62, 45), green);

        SDL_SetWindowSize(window, 100, 30);
        ASSERT_TRUE(Within(5000ms, [&] { return !frame->MatchesWindow(); }));
        ASSERT_TRUE(frame->MatchWindow());
        EXPECT_TRUE(frame->MatchesWindow());
        s = frame->Surface();
        ASSERT_EQ(s->w, 100);
        ASSERT_EQ(s->h, 30);
        ASSERT_TRUE(frame->Renderer());
        // The new renderer paints the new picture.
        SDL_SetRenderDrawColor(frame->Renderer(), 10, 40, 220, 255);
        SDL_RenderClear(frame->Renderer());
        SDL_RenderFlush(frame->Renderer());
        const SDL_Rect grown{0, 0, 100, 30};
        frame->Send(&grown, 1);
        frame->WaitUntilRead();
        EXPECT_EQ(OnScreen(display, xwindow, 95, 25), blue);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

// The window's picture in memory shared with the X server (MIT-SHM), painted by a software
// renderer of its own. SDL's window surface is sent the same way, but SDL then waits for the
// server to finish with it, a round trip every frame; here a frame is sent and the next one
// waits only if the server has not read it yet, which by then it almost always has.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

class X11SharedFrame {
public:
    // The frame, sized to the window's pixels; nothing, with `why` saying so, when the window is
    // not on an X server that can share our memory (Wayland, a display across the network).
    static std::unique_ptr<X11SharedFrame> Open(SDL_Window* window, std::string& why);
    ~X11SharedFrame();
    X11SharedFrame(const X11SharedFrame&) = delete;
    X11SharedFrame& operator=(const X11SharedFrame&) = delete;

    // Paints into the picture; made anew, without the old one's textures, by MatchWindow.
    SDL_Renderer* Renderer() const;
    SDL_Surface* Surface() const;
    // Whether the picture has the window's size in pixels, or that size was refused.
    bool MatchesWindow() const;
    // A new picture and renderer at the window's size. The old renderer's textures must be
    // gone first. False, keeping the old picture and renderer, when no new one can be had
    // (logged once for that size).
    bool MatchWindow();
    // Sends these rectangles of the picture (its pixels) to the window without waiting for
    // the server; the picture must not change until WaitUntilRead.
    void Send(const SDL_Rect* rects, int count);
    // Returns once the server has read what was sent last.
    void WaitUntilRead();

private:
    struct Connection;
    struct Picture;
    X11SharedFrame(std::unique_ptr<Connection> connection, std::unique_ptr<Picture> picture);

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Picture> picture_;
    unsigned long sentAs_ = 0; // the request number of the last send
    bool sending_ = false;
    int refusedWidth_ = 0, refusedHeight_ = 0; // the window size no picture could be had for
};

} // namespace platform

#include "platform/sdl/X11SharedFrame.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/services/Log.h"

namespace platform {
namespace {

// An X error while attaching, caught instead of ending the program as Xlib's default does: a
// server across the network refuses the segment.
int trappedError = 0;
int TrapError(::Display*, XErrorEvent* event) {
    trappedError = event->error_code;
    return 0;
}

} // namespace

struct X11SharedFrame::Connection {
    SDL_Window* sdlWindow = nullptr;
    ::Display* display = nullptr; // SDL's, which outlives the frame
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;

    ~Connection() {
        if (gc) XFreeGC(display, gc);
    }
};

struct X11SharedFrame::Picture {
    ::Display* display = nullptr;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    bool attached = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    ~Picture() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        // The segment was marked for removal once attached: it goes when the server lets go too.
        if (attached) XShmDetach(display, &segment);
        if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        if (image) {
            image->data = nullptr; // the segment's, not Xlib's to free
            XDestroyImage(image);
        }
    }

    // A picture of `width` x `height` pixels, or nothing with `why` saying what failed.
    static std::unique_ptr<Picture> Make(const Connection& c, int width, int height, std::string& why) {
        auto p = std::make_unique<Picture>();
        p->display = c.display;
        p->image = XShmCreateImage(c.display, c.visual, static_cast<unsigned>(c.depth), ZPixmap, nullptr,
                                   &p->segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!p->image) return why = "no shared image of the window's format", nullptr;
        // The renderer's pixel format, byte for byte; other visuals keep SDL's own conversion.
        const XImage& i = *p->image;
        if (i.bits_per_pixel != 32 || i.byte_order != LSBFirst || i.red_mask != 0xff0000 ||
            i.green_mask != 0xff00 || i.blue_mask != 0xff)
            return why = "the window's pixels are not 8-bit RGB in 32 bits", nullptr;
        const std::size_t bytes =
            static_cast<std::size_t>(i.bytes_per_line) * static_cast<std::size_t>(height);
        p->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (p->segment.shmid < 0) return why = "no shared memory segment", nullptr;
        p->segment.shmaddr = static_cast<char*>(shmat(p->segment.shmid, nullptr, 0));
        if (p->segment.shmaddr == reinterpret_cast<char*>(-1)) {
            shmctl(p->segment.shmid, IPC_RMID, nullptr);
            return why = "the shared memory segment cannot be mapped", nullptr;
        }
        p->image->data = p->segment.shmaddr;
        p->segment.readOnly = False;
        XSync(c.display, False);
        trappedError = 0;
        XErrorHandler previous = XSetErrorHandler(TrapError);
        const bool attached =
            XShmAttach(c.display, &p->segment) && (XSync(c.display, False), trappedError == 0);
        XSetErrorHandler(previous);
        shmctl(p->segment.shmid, IPC_RMID, nullptr);
        if (!attached) return why = "the X server cannot share our memory", nullptr;
        p->attached = true;
        p->surface = SDL_CreateRGBSurfaceWithFormatFrom(p->segment.shmaddr, width, height, 32,
                                                        i.bytes_per_line, SDL_PIXELFORMAT_RGB888);
        if (p->surface) p->renderer = SDL_CreateSoftwareRenderer(p->surface);
        if (!p->renderer) return why = std::string("no software renderer (") + SDL_GetError() + ")", nullptr;
        return p;
    }
};

X11SharedFrame::X11SharedFrame(std::unique_ptr<Connection> connection, std::unique_ptr<Picture> picture)
    : connection_(std::move(connection)), picture_(std::move(picture)) {}

X11SharedFrame::~X11SharedFrame() {
    picture_.reset(); // before the GC and while the display is open
}

std::unique_ptr<X11SharedFrame> X11SharedFrame::Open(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return why = "the window is not on an X server", nullptr;
    auto c = std::make_unique<Connection>();
    c->sdlWindow = window;
    c->display = info.info.x11.display;
    c->window = info.info.x11.window;
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(c->display, &major, &minor, &pixmaps))
        return why = "the X server has no shared memory extension", nullptr;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(c->display, c->window, &attributes))
        return why = "the window's attributes cannot be read", nullptr;
    c->visual = attributes.visual;
    c->depth = attributes.depth;
    c->gc = XCreateGC(c->display, c->window, 0, nullptr);
    if (!c->gc) return why = "no graphics context for the window", nullptr;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    auto picture = Picture::Make(*c, std::max(w, 1), std::max(h, 1), why);
    if (!picture) return nullptr;
    return std::unique_ptr<X11SharedFrame>(new X11SharedFrame(std::move(c), std::move(picture)));
}

SDL_Renderer* X11SharedFrame::Renderer() const {
    return picture_->renderer;
}

SDL_Surface* X11SharedFrame::Surface() const {
    return picture_->surface;
}

bool X11SharedFrame::MatchesWindow() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(connection_->sdlWindow, &w, &h);
    w = std::max(w, 1), h = std::max(h, 1);
    // A size that could not be had is not asked for again every frame.
    if (w == refusedWidth_ && h == refusedHeight_) return true;
    return w == picture_->surface->w && h == picture_->surface->h;
}

bool X11SharedFrame::MatchWindow() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(connection_->sdlWindow, &w, &h);
    WaitUntilRead(); // the server may still read the old segment
    std::string why;
    auto picture = Picture::Make(*connection_, std::max(w, 1), std::max(h, 1), why);
    if (!picture) {
        engine::Log::Warning("Desktop: no picture for the window at " + std::to_string(w) + " x " +
                             std::to_string(h) + " (" + why + "); it keeps its old size");
        refusedWidth_ = std::max(w, 1), refusedHeight_ = std::max(h, 1);
        return false;
    }
    picture_ = std::move(picture);
    refusedWidth_ = refusedHeight_ = 0;
    return true;
}

void X11SharedFrame::Send(const SDL_Rect* rects, int count) {
    const SDL_Rect whole{0, 0, picture_->surface->w, picture_->surface->h};
    // Only the last rectangle inside the picture asks for word of its completion: the server
    // reads them in order.
    int last = -1;
    for (int i = 0; i < count; ++i)
        if (SDL_HasIntersection(&rects[i], &whole)) last = i;
    if (last < 0) return;
    ::Display* d = connection_->display;
    for (int i = 0; i <= last; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rects[i], &whole, &r)) continue;
        if (i == last) sentAs_ = XNextRequest(d);
        XShmPutImage(d, connection_->window, connection_->gc, picture_->image, r.x, r.y, r.x, r.y,
                     static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), i == last ? True : False);
    }
    sending_ = true;
    XFlush(d);
}

void X11SharedFrame::WaitUntilRead() {
    if (!sending_) return;
    ::Display* d = connection_->display;
    // The event pump has usually taken in the server's word already; else what is on the
    // socket is read, and only then is the server waited for.
    if (XLastKnownRequestProcessed(d) < sentAs_) XEventsQueued(d, QueuedAfterReading);
    if (XLastKnownRequestProcessed(d) < sentAs_) XSync(d, False);
    sending_ = false;
}

} // namespace platform

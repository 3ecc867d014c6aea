#include "platform/sdl/DesktopWindow.h"

#include <array>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/services/Log.h"

namespace platform {
namespace {

constexpr std::array<std::pair<RendererChoice, std::string_view>, 3> kChoiceNames{{
    {RendererChoice::Auto, "auto"},
    {RendererChoice::Software, "software"},
    {RendererChoice::Gpu, "gpu"},
}};

constexpr Uint32 kVsync = SDL_RENDERER_PRESENTVSYNC;

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Steers SDL to the display the session has; an error when there is none. A driver the user names
// in SDL_VIDEODRIVER is left to SDL.
std::optional<std::string> ChooseVideoDriver() {
    if (IsSet("SDL_VIDEODRIVER")) return std::nullopt;
    // SDL would guess ":0" here; saying so is clearer than a window on a display nobody named.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
        return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    // Outside a Wayland session, probing for one makes its library print a complaint of its own.
    if (!IsSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return std::nullopt;
}

// SDL reads the window class from its environment when video starts; the game's own is set only
// for that moment, so the programs the game opens (a browser for a link) do not inherit it.
class WindowClassForStart {
public:
    explicit WindowClassForStart(const std::string& appId) {
        if (appId.empty()) return;
        for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
            if (!std::getenv(variable) && setenv(variable, appId.c_str(), 0) == 0) set_.push_back(variable);
    }
    ~WindowClassForStart() {
        for (const char* variable : set_)
            unsetenv(variable);
    }
    WindowClassForStart(const WindowClassForStart&) = delete;
    WindowClassForStart& operator=(const WindowClassForStart&) = delete;

private:
    std::vector<const char*> set_;
};

void SetIcon(SDL_Window* window, const engine::Bitmap& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    // SDL copies the pixels into the window's icon property; the surface only lends them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Warning(std::string("Desktop: no window icon (") + SDL_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
    // The window's pixels go to the display as they are (shared memory on X11), with no OpenGL
    // texture in between.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kVsync);
}

} // namespace

std::string_view RendererChoiceName(RendererChoice choice) {
    for (const auto& [c, name] : kChoiceNames)
        if (c == choice) return name;
    return "unknown";
}

std::optional<RendererChoice> RendererChoiceFromName(std::string_view name) {
    for (const auto& [c, n] : kChoiceNames)
        if (n == name) return c;
    return std::nullopt;
}

bool HasGpuRenderNode(const std::filesystem::path& dri) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dri, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with("renderD")) return true;
    return false;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, Failure& failure,
                                                   std::string& error) {
    failure = Failure::None;
    std::unique_ptr<DesktopWindow> self(new DesktopWindow);
    // A casual game in a window: let the desktop compositor and the screen saver carry on, and
    // let the click that focuses the window count.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (auto missing = ChooseVideoDriver()) {
        failure = Failure::NoDisplay;
        error = *missing;
        return nullptr;
    }
    const int started = [&] {
        const WindowClassForStart windowClass(options.appId);
        return SDL_InitSubSystem(SDL_INIT_VIDEO);
    }();
    if (started != 0) {
        failure = Failure::NoDisplay;
        const char* display = std::getenv("DISPLAY");
        error = std::string("no display to open a window on (") +
                (display && *display ? std::string("cannot reach X display ") + display + "; " : "") +
                "SDL: " + SDL_GetError() + ")";
        return nullptr;
    }
    self->videoStarted_ = true;

    const bool gpuNode = HasGpuRenderNode();
    const bool wantGpu =
        options.renderer == RendererChoice::Gpu || (options.renderer == RendererChoice::Auto && gpuNode);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (wantGpu) flags |= SDL_WINDOW_OPENGL;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!self->window_) {
        failure = Failure::NoDisplay;
        error = std::string("no window could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    SetIcon(self->window_, options.icon);
    // No field takes typed text: keys come as key events alone, without the input method's
    // lookups and conversions on every press that SDL starts with by default.
    SDL_StopTextInput();
    const char* why = options.renderer != RendererChoice::Auto ? "asked for"
                      : gpuNode                                ? "a GPU render node is present"
                                                               : "no GPU render node in /dev/dri";
    if (wantGpu) {
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | kVsync);
        if (!self->renderer_)
            engine::Log::Warning(std::string("Desktop: no GPU renderer (") + SDL_GetError() +
                                 "); drawing in software instead");
    }
    std::string unshared;
    if (!self->renderer_) self->shared_ = X11SharedFrame::Open(self->window_, unshared);
    if (!self->renderer_ && !self->shared_) self->renderer_ = MakeSoftwareRenderer(self->window_);
    if (!self->Renderer()) {
        failure = Failure::NoRenderer;
        error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(self->Renderer(), &info);
    self->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const std::string into = self->shared_ ? "into memory shared with the X server"
                             : self->software_
                                 ? "into SDL's window surface (" + unshared + ")"
                                 : std::string("vsync ") + ((info.flags & kVsync) ? "on" : "off");
    engine::Log::Write(std::string("Desktop: ") + (self->software_ ? "software" : "GPU") + " renderer '" +
                       info.name + "' (" + (self->software_ && wantGpu ? "the GPU one failed" : why) + "), " +
                       into);
    return self;
}

DesktopWindow::~DesktopWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    shared_.reset(); // while SDL's display connection is open
    if (window_) SDL_DestroyWindow(window_);
    // The window is the last of SDL the desktop uses: SDL_Quit also ends what video started
    // behind the scenes (its D-Bus connection, for one).
    if (videoStarted_) SDL_Quit();
}

WindowGeometry DesktopWindow::Geometry() const {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &w, &h);
    // A shared frame takes the window's size as it paints; SDL's surfaces have it already.
    if (shared_)
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    else if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0)
        pw = w, ph = h;
    WindowGeometry g;
    g.windowSize = {static_cast<float>(w), static_cast<float>(h)};
    g.drawableSize = {static_cast<float>(pw), static_cast<float>(ph)};
    g.view = FitPortrait(pw, ph);
    return g;
}

} // namespace platform

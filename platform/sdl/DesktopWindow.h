// The desktop window and its SDL renderer: SDL's software renderer unless the machine has a real
// GPU (a DRM render node) or the GPU renderer is asked for, vsync on, high-density aware. On an X
// server the software renderer paints a picture shared with the server (X11SharedFrame).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "platform/common/ViewFit.h"
#include "platform/sdl/X11SharedFrame.h"

namespace platform {

enum class RendererChoice { Auto, Software, Gpu };
// The one table of names: "auto", "software", "gpu".
std::string_view RendererChoiceName(RendererChoice choice);
std::optional<RendererChoice> RendererChoiceFromName(std::string_view name);

// Whether `dri` holds a render node (renderD*): a real GPU, found without starting OpenGL, which
// on a machine without one would load Mesa's software rasteriser (slow to start, heavy).
bool HasGpuRenderNode(const std::filesystem::path& dri = "/dev/dri");

class DesktopWindow {
public:
    struct Options {
        std::string title = "Brisvan 2";
        // The window's class (X11) or app id (Wayland): the desktop entry's name without
        // ".desktop", so docks and window switchers tie the window to its entry and icon. Empty:
        // SDL's own (the program's name). SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS, when
        // set, win.
        std::string appId;
        // The window's own icon, where the desktop shows one (an empty bitmap: none).
        engine::Bitmap icon;
        int width = 540, height = 960; // window points
        RendererChoice renderer = RendererChoice::Auto;
    };
    enum class Failure { None, NoDisplay, NoRenderer };

    // The open window, or nothing with `failure` and `error` (a sentence) saying what is missing.
    static std::unique_ptr<DesktopWindow> Open(const Options& options, Failure& failure, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    // The shared frame's renderer is made anew when the window's size changes.
    SDL_Renderer* Renderer() const { return shared_ ? shared_->Renderer() : renderer_; }
    // The picture shared with the X server, if the software renderer paints one.
    X11SharedFrame* Shared() const { return shared_.get(); }
    bool IsSoftware() const { return software_; }
    // The window's size in points, its drawable pixels and the game's view in them, as of now.
    WindowGeometry Geometry() const;
    std::uint32_t Id() const { return SDL_GetWindowID(window_); }

private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<X11SharedFrame> shared_;
    bool software_ = true;
    bool videoStarted_ = false;
};

} // namespace platform

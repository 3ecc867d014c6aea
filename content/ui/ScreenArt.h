// Keeps pictures that are drawn for the screen's pixel size crisp when the screen changes size (a
// desktop window resized): the component remembers the measure its pictures were drawn for and,
// when the measure comes out otherwise, draws them again and hands them to their holders. Drawing
// goes through the runtime's frame budget, so the pictures of a whole screen are shared out over a
// few frames, each picture shown stretched until its new one is ready. A lone change starts in the
// next frame; while the size keeps changing (a window edge being dragged) the pictures are only
// stretched, and drawn once the size has held still for kSettleSeconds, as is a picture scaled to
// nothing (a closed dialog), so that those on show come first. A frame with the same screen costs
// one comparison.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/settings/ThemeBase.h"

namespace engine {
class Object;
class Runtime;
} // namespace engine

namespace Brisvan {

class ScreenArt : public engine::Component {
public:
    static constexpr double kSettleSeconds = 0.15;

    // What the pictures depend on, from the screen as it is now. By default the scale where the
    // object sits (screen pixels per reference pixel); world pictures measure their own way.
    using Measure = std::function<float(const engine::Runtime&, const engine::Object&)>;
    // Draws the pictures for that measure and sets them on their images or sprite renderers
    // (held by handle: one may be gone).
    using Draw = std::function<void(float measure)>;
    Draw draw;
    Measure measure;

    // Draws now when the measure differs from the one last drawn for.
    void Refresh();
    // Draws when the frame budget has time for it, now or in a later frame.
    void RefreshInTurn();
    // Draws now whatever the measure (the pictures carry colours that changed).
    void Redraw();
    float DrawnFor() const { return drawn_; }
    // Whether a drawing is waiting for the frame budget.
    bool Waiting() const { return waiting_ != 0; }

protected:
    // A picture hidden through a resize is drawn again before it is next shown, time allowing.
    void OnEnable() override { RefreshInTurn(); }
    void OnDisable() override;
    void Update() override;

private:
    engine::Vec2 screen_{-1, -1};
    float drawn_ = 0;
    double lastChange_ = -kSettleSeconds; // game time of the last size change seen
    engine::CallId settle_ = 0;
    engine::CallId waiting_ = 0; // the call that tries again next frame
};

// Draws its object's pictures again when the theme changes: for pictures painted in the theme's
// colours rather than tinted by their images.
class ThemeArt : public ThemeBase {
public:
    engine::Handle<ScreenArt> art;
    void OnUpdateTheme() override {
        if (ScreenArt* a = art.Get()) a->Redraw();
    }
};

// Adds a ScreenArt to `o` and draws at once, so a template's pictures come from the same code
// that draws them again.
ScreenArt* DrawForScreen(engine::Object& o, ScreenArt::Draw draw, ScreenArt::Measure measure = nullptr);

} // namespace Brisvan

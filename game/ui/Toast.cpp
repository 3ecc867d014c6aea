#include "game/ui/Toast.h"

#include "engine/anim/Tweens.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brisvan {

void Toast::Show(std::string message) {
    engine::Text* label = text.Get();
    if (!label || !panel) {
        engine::Log::Warning("Toast: no panel or text, notice not shown: " + message);
        return;
    }
    label->text = std::move(message);
    showing_ = true;
    // Only the toast's own fades stop: a theme change easing the pill's colour runs on.
    engine::StopAnimations(*this);
    const auto get = [this] { return visibility_; };
    const auto set = [this](float v) { Apply(v); };
    // A notice that replaces one already up fades in from wherever that one was.
    engine::AnimateFloat(*this, get, set, 1, kFadeInSeconds);
    engine::AnimateFloat(*this, get, set, 0, kFadeOutSeconds)
        .SetDelay(kFadeInSeconds + kHoldSeconds)
        .OnComplete([this] { showing_ = false; });
}

std::string Toast::Message() const {
    const engine::Text* label = text.Get();
    return showing_ && label ? label->text : std::string();
}

void Toast::Apply(float visibility) {
    visibility_ = visibility;
    // Fully transparent, neither is drawn at all.
    if (engine::Image* image = panel.Get()) image->color.a = panelAlpha * visibility;
    if (engine::Text* label = text.Get()) label->color.a = visibility;
}

} // namespace Brisvan

// One tutorial text, tagged with the level and page it belongs to, or with the clear greeting.
// Its picture (the images under it) fades together with the text.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Brisvan {

class TutorialElement : public engine::Component {
public:
    int TargetLevel = 0;
    int Page = 0;
    bool IsClear = false;
    engine::Handle<engine::Text> Comment; // found on the same object at Init

    static constexpr float kFadeSeconds = 0.3f;

    void Init();
    // Fades in after `delay` seconds.
    void Show(float delay = 0);
    // On screen, or on its way out.
    bool IsShowing() const;
    void Hide(bool init, float delay);

private:
    void FadeTo(float alpha, float delay, std::function<void()> done);
};

} // namespace Brisvan

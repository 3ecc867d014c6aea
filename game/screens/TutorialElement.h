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

    void Init();
    void Show();
    void Hide(bool init, float delay);

private:
    void FadeTo(float alpha, float delay, std::function<void()> done);
};

} // namespace Brisvan

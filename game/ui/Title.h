// The animated title logo: the base fades in, the line draws itself, the number mark pops in and
// turns a quarter turn every 1.5 s. The sparkles start when the line has drawn itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Image;
}

namespace Brisvan {

class TitleEffect;

class Title : public engine::Component {
public:
    static constexpr float kBaseSeconds = 0.5f;
    static constexpr float kLineSeconds = 2.0f;
    static constexpr float kMarkSeconds = 0.3f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kTurnPeriod = 1.5f; // from the start of one turn to the next
    static constexpr float kTurnDegrees = -90;

    engine::Handle<engine::Image> line;   // filled 0..1 (scene data)
    engine::Handle<engine::Image> number; // the mark (scene data)
    engine::Handle<TitleEffect> effect;   // the sparkles (scene data)
    engine::Handle<engine::Image> Base;   // the image on this object, taken by Init

    // Takes the base and hides the logo at once.
    void Init();
    // The chain: base 0.5 s, line 2 s, mark 0.3 s, then the endless turning. Nothing without Base.
    void Show();
    // Base transparent, line empty, mark at scale 0, sparkles shrunk; a turning already running
    // goes on. Nothing without Base.
    void Hide();
    // Turns the mark a quarter turn clockwise (added to where it stands) every 1.5 s.
    engine::Task NumberRotate();

private:
    void DrawLine();
    void PopNumber();
};

} // namespace Brisvan

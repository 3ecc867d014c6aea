// The animated title logo: the base fades in, the line draws itself, the number mark pops in and
// turns a quarter turn every 1.5 s, a full turn in all, and rests upright, so that a title left
// alone costs nothing; a press anywhere turns it round once more. The sparkles start when the line
// has drawn itself.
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
    static constexpr int kTurnsAtATime = 4; // a full turn, then rest until a press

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
    // Turns the mark a quarter turn clockwise (added to where it stands) every 1.5 s, four times,
    // and ends when the last turn has.
    engine::Task NumberRotate();
    // Whether the mark is shown and still: the turning is over, or has not begun.
    bool Resting() const { return !turning_; }

protected:
    // A press while the shown mark rests turns it round again.
    void Update() override;
    void OnDisable() override { turning_ = false; } // the task ends with the object's activity

private:
    void DrawLine();
    void PopNumber();

    bool popped_ = false; // the mark is in (until Hide)
    bool turning_ = false;
};

} // namespace Brisvan

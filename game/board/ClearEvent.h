// The clear celebration: the pieces under this object pop in one after another, then a callback
// may run; they can all be hidden again.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/board/ClearElement.h"

namespace Brisvan {

class ClearEvent : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Run before each show, and when the pieces are hidden at once for a new level: the scene
    // draws the pieces' pictures only when they are to be seen, and lets them go again, so a
    // board in play holds no celebration it may never show.
    Callback Prepare;
    Callback Release;

    void Init() { Hide(true); }
    // Starts the staggered show and returns at once.
    void Show(Callback callback);
    void Hide(bool init);
    std::size_t ElementCount() const { return elements_.size(); }

protected:
    void Awake() override;

private:
    engine::Task ShowEvent(Callback callback);

    // Found once, when the component is created: this object's and its active descendants'.
    std::vector<engine::Handle<ClearElement>> elements_;
};

} // namespace Brisvan

/*
 * Staggers the pieces' growth in a coroutine, skipping any whose handle is empty.
 */
#include "game/board/ClearEvent.h"

#include "engine/core/Object.h"

namespace Brisvan {

void ClearEvent::Awake() {
    for (ClearElement* e : GetObject().GetComponentsInChildren<ClearElement>()) elements_.push_back(engine::HandleTo(e));
}

void ClearEvent::Show(Callback callback) {
    if (Prepare) Prepare();
    StartCoroutine(ShowEvent(std::move(callback)));
}

engine::Task ClearEvent::ShowEvent(Callback callback) {
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (ClearElement* e = elements_[i].Get()) e->Show(static_cast<float>(i) * 0.2f);
    // With 5 pieces the last starts at 0.8 s and the callback runs at 1.5 s, before the 3 s
    // growths end.
    co_await engine::WaitSeconds{static_cast<double>(elements_.size()) * 0.2 + 0.5};
    if (callback) callback();
}

void ClearEvent::Hide(bool init) {
    for (auto& handle : elements_)
        if (ClearElement* e = handle.Get()) e->Hide(init);
    // After an animated hide the pieces are still shrinking, so Release waits for an instant one.
    if (init && Release) Release();
}

} // namespace Brisvan

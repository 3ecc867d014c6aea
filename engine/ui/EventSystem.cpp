#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

const Canvas* NearestCanvas(const Object& o) {
    for (const Object* p = &o; p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Runtime& runtime, Vec2 screen) {
    struct Hit {
        int sortingOrder;
        std::size_t canvasSeq, elementSeq;
        Graphic* graphic;
    };
    std::vector<Hit> hits;
    // Ancestors are visited before their children, so a canvas has its place before its elements.
    std::unordered_map<const Canvas*, std::size_t> canvasSeq;
    std::size_t seq = 0;
    runtime.ForEachActive([&](Object& o) {
        for (const Canvas* c : o.GetComponents<Canvas>())
            canvasSeq.emplace(c, seq++);
        for (Graphic* g : o.GetComponents<Graphic>()) {
            const std::size_t elementSeq = seq++;
            if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            const auto* rect = o.GetComponent<RectTransform>();
            const Canvas* canvas = NearestCanvas(o);
            if (!rect || !canvas || !canvas->Enabled()) continue;
            if (!rect->ContainsScreenPoint(screen)) continue;
            hits.push_back({canvas->sortingOrder, canvasSeq[canvas], elementSeq, g});
        }
    });
    // Topmost first: the reverse of the drawing order.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::tie(a.sortingOrder, a.canvasSeq, a.elementSeq) >
               std::tie(b.sortingOrder, b.canvasSeq, b.elementSeq);
    });
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.graphic);
    return out;
}

Button* EventSystem::ButtonFor(const Object& element) {
    for (const Object* o = &element; o; o = o->Parent())
        for (Button* b : o->GetComponents<Button>())
            if (b->interactable && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    return runtime_ && hasPointer_ && !RaycastAll(*runtime_, position_).empty();
}

Button* EventSystem::PressedButton() const {
    Button* b = pressed_.Get();
    return b && b->pressed_ ? b : nullptr;
}

void EventSystem::Process(Runtime& runtime) {
    runtime_ = &runtime;
    // A finger takes over from a mouse press (a touch screen may also send mouse events).
    if (pressing_ && !pressByTouch_ && runtime.GetInput().TouchCount() > 0) CancelPress();
    ReadPointer(runtime);

    if (pressing_) {
        if (canceledThisFrame_ || (!held_ && !releasedThisFrame_)) {
            CancelPress();
        } else if (releasedThisFrame_) {
            Release(runtime);
        } else if (Button* b = pressed_.Get();
                   b && (!b->pressed_ || !b->interactable || !b->IsActiveAndEnabled())) {
            // Switched off while held: the press stays in progress but can no longer click.
            b->pressed_ = false;
            pressed_.Reset();
        }
    }
    if (pressedThisFrame_ && !pressing_) Press(runtime);
}

void EventSystem::ReadPointer(Runtime& runtime) {
    const Input& input = runtime.GetInput();
    pressedThisFrame_ = releasedThisFrame_ = canceledThisFrame_ = false;
    touch_ = input.TouchCount() > 0 || (pressing_ && pressByTouch_);
    if (!touch_) {
        hasPointer_ = true;
        position_ = input.MousePosition();
        pressedThisFrame_ = input.GetMouseButtonDown(0);
        releasedThisFrame_ = input.GetMouseButtonUp(0);
        held_ = input.GetMouseButton(0);
        return;
    }
    // Follow the finger of the press in progress; otherwise the first one.
    const Touch* t = nullptr;
    if (pressing_) {
        for (const Touch& each : input.Touches())
            if (each.fingerId == pressFinger_) t = &each;
    } else if (input.TouchCount() > 0) {
        t = &input.GetTouch(0);
    }
    hasPointer_ = t != nullptr;
    held_ = t && !IsOver(t->phase);
    if (!t) return; // the finger is gone: the press in progress ends without a click
    position_ = t->position;
    finger_ = t->fingerId;
    pressedThisFrame_ = t->phase == TouchPhase::Began;
    releasedThisFrame_ = t->phase == TouchPhase::Ended;
    canceledThisFrame_ = t->phase == TouchPhase::Canceled;
}

void EventSystem::Press(Runtime& runtime) {
    pressing_ = true;
    pressByTouch_ = touch_;
    pressFinger_ = finger_;
    const std::vector<Graphic*> hits = RaycastAll(runtime, position_);
    if (hits.empty()) return;
    if (Button* b = ButtonFor(hits.front()->GetObject())) {
        b->pressed_ = true;
        pressed_ = HandleTo(b);
    }
}

void EventSystem::Release(Runtime& runtime) {
    Button* b = PressedButton();
    CancelPress();
    if (!b) return;
    const std::vector<Graphic*> hits = RaycastAll(runtime, position_);
    if (!hits.empty() && ButtonFor(hits.front()->GetObject()) == b) b->Click();
}

void EventSystem::CancelPress() {
    pressing_ = false;
    if (Button* b = pressed_.Get()) b->pressed_ = false;
    pressed_.Reset();
}

} // namespace engine

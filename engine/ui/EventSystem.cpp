#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

struct Hit {
    int sortingOrder;
    std::size_t canvasSeq, elementSeq;
    Graphic* graphic;
};

// Depth first in hierarchy order, each object's frame worked out from its parent's: canvases
// and graphics are numbered in the order they are met, and a graphic takes the place of its
// nearest canvas (its own object's first, or an ancestor's).
class RaycastWalk {
public:
    RaycastWalk(Vec2 screen, std::vector<Hit>& hits) : screen_(screen), hits_(hits) {}

    void Visit(const Object& o, const Canvas* nearest, std::size_t nearestSeq, const UiFrame& parent) {
        if (o.IsDestroyed() || !o.ActiveSelf()) return;
        const Canvas* canvas = nullptr;
        const RectTransform* rect = nullptr;
        for (const auto& c : o.Components()) {
            if (c->IsDestroyed()) continue;
            if (c->Part() == EnginePart::Canvas) {
                if (!canvas) {
                    canvas = static_cast<const Canvas*>(c.get());
                    nearest = canvas, nearestSeq = seq_;
                }
                ++seq_;
            } else if (c->Part() == EnginePart::RectTransform && !rect) {
                rect = static_cast<const RectTransform*>(c.get());
            }
        }
        const UiFrame frame = ChildFrame(o, canvas, rect, parent);
        for (const auto& c : o.Components()) {
            if (c->IsDestroyed() || (c->Part() != EnginePart::Image && c->Part() != EnginePart::Text)) continue;
            const std::size_t elementSeq = seq_++;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            if (!rect || !nearest || !nearest->Enabled()) continue;
            if (!Contains(frame, nearest->ScaleFactor())) continue;
            hits_.push_back({nearest->sortingOrder, nearestSeq, elementSeq, g});
        }
        for (const Object* child : o.Children())
            Visit(*child, nearest, nearestSeq, frame);
    }

private:
    // As RectTransform::ContainsScreenPoint, from the frame at hand.
    bool Contains(const UiFrame& frame, float scale) const {
        const Affine m = Affine::Scale({scale, scale}) * frame.toCanvas;
        // A flattened element (scale 0, as a popup starts) covers no area; Inverse would hand back
        // the identity and test the point against the unscaled rectangle.
        if (m.a * m.d - m.b * m.c == 0) return false;
        return frame.rect.Contains(m.Inverse().Apply(screen_));
    }

    Vec2 screen_;
    std::vector<Hit>& hits_;
    std::size_t seq_ = 0;
};

} // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Runtime& runtime, Vec2 screen) {
    std::vector<Hit> hits;
    RaycastWalk walk(screen, hits);
    for (const Object* root : runtime.Roots())
        walk.Visit(*root, nullptr, 0, {});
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

#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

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

// The scene as a raycast walks it, gathered again only when the scene changes shape: active
// objects depth first in hierarchy order, each after its parent. Canvases and graphics are
// numbered in the order they are met, and a graphic takes the place of its nearest canvas (its
// own object's first, or an ancestor's).
struct RaycastNode {
    const Object* object;
    int parent; // index, or -1 for a root
    const Canvas* canvas;
    const RectTransform* rect;
    const Canvas* nearest;
    std::size_t nearestSeq;
    std::vector<std::pair<Graphic*, std::size_t>> graphics; // with their element numbers
};

struct RaycastScene {
    std::uint64_t at = 0;
    std::vector<RaycastNode> nodes;
};

void Gather(std::vector<RaycastNode>& nodes, const Object& o, int parent, const Canvas* nearest,
            std::size_t nearestSeq, std::size_t& seq) {
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    RaycastNode node{&o, parent, nullptr, nullptr, nearest, nearestSeq, {}};
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed()) continue;
        if (c->Part() == EnginePart::Canvas) {
            if (!node.canvas) {
                node.canvas = static_cast<const Canvas*>(c.get());
                node.nearest = node.canvas, node.nearestSeq = seq;
            }
            ++seq;
        } else if (c->Part() == EnginePart::RectTransform && !node.rect) {
            node.rect = static_cast<const RectTransform*>(c.get());
        }
    }
    for (const auto& c : o.Components())
        if (!c->IsDestroyed() && (c->Part() == EnginePart::Image || c->Part() == EnginePart::Text))
            node.graphics.emplace_back(static_cast<Graphic*>(c.get()), seq++);
    const int index = static_cast<int>(nodes.size());
    nearest = node.nearest, nearestSeq = node.nearestSeq;
    nodes.push_back(std::move(node));
    for (const Object* child : o.Children())
        Gather(nodes, *child, index, nearest, nearestSeq, seq);
}

const std::vector<RaycastNode>& RaycastNodes(const Runtime& runtime) {
    thread_local RaycastScene scene;
    if (scene.at == runtime.Structure()) return scene.nodes;
    scene.nodes.clear();
    std::size_t seq = 0;
    for (const Object* root : runtime.Roots())
        Gather(scene.nodes, *root, -1, nullptr, 0, seq);
    scene.at = runtime.Structure();
    return scene.nodes;
}

// As RectTransform::ContainsScreenPoint, from the frame at hand.
bool Contains(const UiFrame& frame, float scale, Vec2 screen) {
    const Affine m = Affine::Scale({scale, scale}) * frame.toCanvas;
    // A flattened element (scale 0, as a popup starts) covers no area; Inverse would hand back
    // the identity and test the point against the unscaled rectangle.
    if (m.a * m.d - m.b * m.c == 0) return false;
    return frame.rect.Contains(m.Inverse().Apply(screen));
}

} // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Runtime& runtime, Vec2 screen) {
    const std::vector<RaycastNode>& nodes = RaycastNodes(runtime);
    std::vector<UiFrame> frames(nodes.size());
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const RaycastNode& node = nodes[i];
        frames[i] = ChildFrame(*node.object, node.canvas, node.rect, node.parent < 0 ? UiFrame{} : frames[node.parent]);
        for (const auto& [g, elementSeq] : node.graphics) {
            if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            if (!node.rect || !node.nearest || !node.nearest->Enabled()) continue;
            if (!Contains(frames[i], node.nearest->ScaleFactor(), screen)) continue;
            hits.push_back({node.nearest->sortingOrder, node.nearestSeq, elementSeq, g});
        }
    }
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

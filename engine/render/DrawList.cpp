#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The UI's reference pixels per unit: how many reference units a sprite pixel covers at
// pixelsPerUnit = 100.
constexpr float kReferencePixelsPerUnit = 100;

bool HasPixels(const SpriteRef& sprite) {
    return sprite && sprite->bitmap && sprite->bitmap->width > 0 && sprite->bitmap->height > 0 &&
           sprite->pixelsPerUnit > 0;
}

// The first live component of the object that is `part`.
template <class T> const T* Find(const Object& object, EnginePart part) {
    for (auto& c : object.Components())
        if (c->Part() == part && !c->IsDestroyed()) return static_cast<const T*>(c.get());
    return nullptr;
}

bool HasCanvasAbove(const Object& object) {
    for (const Object* o = object.Parent(); o; o = o->Parent())
        if (Find<Canvas>(*o, EnginePart::Canvas)) return true;
    return false;
}

// World units -> draw-list pixels, for a camera at its object's position.
Affine WorldToScreen(const Camera& camera, Vec2 screen) {
    const float upp = camera.UnitsPerPixel();
    const Vec3 centre = camera.GetTransform().Position();
    return ScreenFromEngine(screen.y) * Affine::Translate(screen * 0.5f) * Affine::Scale({1 / upp, 1 / upp}) *
           Affine::Translate({-centre.x, -centre.y});
}

// Shrinks the rectangle to the sprite's aspect, keeping the pivot's place in it.
Rect PreserveAspect(Rect rect, const Sprite& sprite, Vec2 pivot) {
    const float spriteRatio = static_cast<float>(sprite.bitmap->width) / sprite.bitmap->height;
    if (rect.width <= 0 || rect.height <= 0) return rect;
    if (rect.width / rect.height > spriteRatio) {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    } else {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

// Whether `local` mapped through `toScreen` may cover a pixel of the screen: the map does not
// flatten it (a scale of 0) and its bounding box meets the screen. What is parked, such as a
// dialog scaled to nothing or waiting off screen to slide in, costs nothing then.
bool MayShow(const Rect& local, const Affine& toScreen, Vec2 screen) {
    if (std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c) < 1e-12f) return false;
    const Vec2 corners[4] = {toScreen.Apply({local.x, local.y}),
                             toScreen.Apply({local.x + local.width, local.y}),
                             toScreen.Apply({local.x, local.y + local.height}),
                             toScreen.Apply({local.x + local.width, local.y + local.height})};
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vec2& p : corners) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    return right > 0 && bottom > 0 && left < screen.x && top < screen.y;
}

// Emits the images and texts of one canvas's gathered nodes, each element placed by the scale of
// the canvas nearest it; the outermost canvas's scale sizes the texts.
class UiPass {
public:
    UiPass(std::vector<DrawCommand>& out, Vec2 screen)
        : out_(out), screen_(screen), flip_(ScreenFromEngine(screen.y)) {}

    // `nodes[first, end)`: the canvas's own object, then its active subtree, each after its parent.
    template <class Node> void Visit(const Canvas& canvas, const std::vector<Node>& nodes, std::size_t first, std::size_t end) {
        const float scale = canvas.ScaleFactor();
        if (!(scale > 0)) return;
        frames_.resize(end - first);
        placeScales_.resize(end - first);
        for (std::size_t i = 0; i < end - first; ++i) {
            const Node& node = nodes[first + i];
            const bool top = node.parent < 0;
            const std::size_t up = top ? 0 : static_cast<std::size_t>(node.parent) - first;
            const UiFrame parent = top ? UiFrame{} : frames_[up];
            float placeScale = top ? scale : placeScales_[up];
            if (node.canvas) placeScale = node.canvas->ScaleFactor();
            const UiFrame frame = ChildFrame(*node.object, node.canvas, node.rect, parent);
            frames_[i] = frame;
            placeScales_[i] = placeScale;
            if (!node.rect || node.drawn.empty()) continue;
            const Affine toScreen = Affine::Scale({placeScale, placeScale}) * frame.toCanvas;
            for (const Component* c : node.drawn) {
                if (!c->Enabled()) continue; // a component destroyed makes the builder gather again
                if (c->Part() == EnginePart::Image)
                    AddImage(static_cast<const Image&>(*c), *node.rect, frame.rect, toScreen);
                else
                    AddText(static_cast<const Text&>(*c), frame.rect, toScreen, scale);
            }
        }
    }

private:
    // `rect` and `toScreen`: the element's local rectangle and its map to engine screen pixels.
    void AddImage(const Image& image, const RectTransform& rt, const Rect& rect, const Affine& toScreen) {
        if (image.color.a <= 0) return;
        if (image.fillMethod != FillMethod::None && image.fillAmount <= 0) return;
        QuadCommand quad;
        quad.rect = rect;
        if (quad.rect.width <= 0 || quad.rect.height <= 0) return;
        quad.toScreen = flip_ * toScreen;
        // Parked and hidden elements go before their picture is read: its memory is cold.
        if (!MayShow(quad.rect, quad.toScreen, screen_)) return;
        if (HasPixels(image.sprite)) {
            quad.sprite = image.sprite;
            quad.sliced = image.sprite->Sliced();
            quad.borderScale = kReferencePixelsPerUnit / image.sprite->pixelsPerUnit;
            if (image.preserveAspect && !quad.sliced)
                quad.rect = PreserveAspect(quad.rect, *image.sprite, rt.pivot);
        }
        if (!MayShow(quad.rect, quad.toScreen, screen_)) return; // a kept aspect may move it off
        quad.color = image.color;
        quad.fillMethod = image.fillMethod;
        quad.fillAmount = std::min(image.fillAmount, 1.0f);
        out_.emplace_back(std::move(quad));
    }

    void AddText(const Text& text, const Rect& rect, const Affine& toScreen, float scale) {
        if (text.color.a <= 0 || text.text.empty()) return;
        const int pixelSize = static_cast<int>(std::lround(text.fontSize * scale));
        if (pixelSize < 1) return;
        TextCommand cmd;
        cmd.text = text.text;
        cmd.pixelSize = pixelSize;
        cmd.bold = text.bold;
        cmd.alignment = text.alignment;
        cmd.color = text.color;
        cmd.boxSize = {rect.width * scale, rect.height * scale};
        // Box pixels (top-left, y down) -> the element's local units (lower-left, y up).
        const Affine boxToLocal =
            Affine::Translate({rect.x, rect.y + rect.height}) * Affine::Scale({1 / scale, -1 / scale});
        cmd.toScreen = flip_ * toScreen * boxToLocal;
        // A run may be wider or taller than its box (overflow); a box of margin on every side keeps it.
        const float margin = std::max({cmd.boxSize.x, cmd.boxSize.y, static_cast<float>(pixelSize)});
        const Rect around{-margin, -margin, cmd.boxSize.x + 2 * margin, cmd.boxSize.y + 2 * margin};
        if (!MayShow(around, cmd.toScreen, screen_)) return;
        out_.emplace_back(std::move(cmd));
    }

    std::vector<DrawCommand>& out_;
    Vec2 screen_;
    Affine flip_;
    std::vector<UiFrame> frames_; // by node, for the nodes below it
    std::vector<float> placeScales_;
};

} // namespace

DrawList BuildDrawList(const Runtime& runtime) {
    return DrawListBuilder().Build(runtime);
}

void DrawListBuilder::Gather(const Runtime& runtime) {
    camera_ = nullptr;
    sprites_.clear();
    trees_.clear();
    uiNodes_.clear();
    // One pass over the hierarchy finds the camera (the first, as Camera::Main() does), the world
    // sprites and the top-level canvases, in order. Whether each is enabled is read as it draws.
    runtime.ForEachActive([&](Object& object) {
        for (auto& c : object.Components()) {
            const EnginePart part = c->Part();
            if (part == EnginePart::Other || c->IsDestroyed()) continue;
            if (part == EnginePart::Camera && !camera_) camera_ = static_cast<const Camera*>(c.get());
            if (part == EnginePart::SpriteRenderer) {
                sprites_.push_back(static_cast<const SpriteRenderer*>(c.get()));
            } else if (part == EnginePart::Canvas && !HasCanvasAbove(object)) {
                const std::size_t first = uiNodes_.size();
                GatherUi(object, -1);
                trees_.push_back({static_cast<const Canvas*>(c.get()), first, uiNodes_.size()});
            }
        }
    });
    gatheredFor_ = runtime.Structure();
}

void DrawListBuilder::GatherUi(const Object& object, int parent) {
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    UiNode node{&object, parent, Find<Canvas>(object, EnginePart::Canvas),
                Find<RectTransform>(object, EnginePart::RectTransform), {}};
    if (node.rect)
        for (auto& c : object.Components())
            if (!c->IsDestroyed() && (c->Part() == EnginePart::Image || c->Part() == EnginePart::Text))
                node.drawn.push_back(c.get());
    const int index = static_cast<int>(uiNodes_.size());
    uiNodes_.push_back(std::move(node));
    for (const Object* child : object.Children())
        GatherUi(*child, index);
}

DrawList DrawListBuilder::Build(const Runtime& runtime) {
    if (gatheredFor_ != runtime.Structure()) Gather(runtime);
    DrawList list;
    list.screenSize = runtime.ScreenSize();
    list.commands.reserve(lastCount_);
    list.commands.emplace_back(ClearCommand{camera_ ? camera_->backgroundColor : Color{0, 0, 0, 1}});
    if (list.screenSize.x <= 0 || list.screenSize.y <= 0) return list;

    if (camera_ && camera_->UnitsPerPixel() > 0) {
        std::vector<WorldSprite>& sprites = shown_;
        sprites.clear();
        for (const SpriteRenderer* sr : sprites_)
            if (sr->Enabled() && HasPixels(sr->sprite) && sr->color.a > 0)
                sprites.push_back({sr, sr->GetObject().transform.LocalToWorld()});
        const auto bySortingOrder = [](const WorldSprite& a, const WorldSprite& b) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        };
        // Mostly in order already; the sort would still take a buffer every frame.
        if (!std::is_sorted(sprites.begin(), sprites.end(), bySortingOrder))
            std::stable_sort(sprites.begin(), sprites.end(), bySortingOrder);
        const Affine worldToScreen = WorldToScreen(*camera_, list.screenSize);
        for (const WorldSprite& s : sprites) {
            const SpriteRenderer& sr = *s.renderer;
            const Vec2 size = sr.sprite->WorldSize();
            QuadCommand quad;
            quad.rect = {-sr.sprite->pivot.x * size.x, -sr.sprite->pivot.y * size.y, size.x, size.y};
            quad.toScreen = worldToScreen * s.toWorld;
            if (!MayShow(quad.rect, quad.toScreen, list.screenSize)) continue;
            quad.sprite = sr.sprite;
            quad.color = sr.color;
            list.commands.emplace_back(std::move(quad));
        }
    }

    std::vector<const UiTree*>& trees = treesShown_;
    trees.clear();
    for (const UiTree& tree : trees_)
        if (tree.canvas->Enabled()) trees.push_back(&tree);
    const auto byCanvasOrder = [](const UiTree* a, const UiTree* b) {
        return a->canvas->sortingOrder < b->canvas->sortingOrder;
    };
    if (!std::is_sorted(trees.begin(), trees.end(), byCanvasOrder))
        std::stable_sort(trees.begin(), trees.end(), byCanvasOrder);
    UiPass ui(list.commands, list.screenSize);
    for (const UiTree* tree : trees)
        ui.Visit(*tree->canvas, uiNodes_, tree->first, tree->end);
    lastCount_ = list.commands.size();
    return list;
}

} // namespace engine

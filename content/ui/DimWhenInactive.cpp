/*
 * On each update, copies the button's interactable state into the alpha of the collected images,
 * leaving red, green and blue alone.
 */
#include "content/ui/DimWhenInactive.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Brisvan {

DimWhenInactive* DimWhenInactive::Attach(engine::Object& buttonRoot) {
    auto* dim = buttonRoot.AddComponent<DimWhenInactive>();
    dim->button = engine::HandleTo(buttonRoot.GetComponent<engine::Button>());
    // Without a "Body" that has an image, the list stays empty and updates change nothing.
    if (engine::Object* body = buttonRoot.FindChild("Body"))
        if (auto* image = body->GetComponent<engine::Image>()) dim->images.push_back(engine::HandleTo(image));
    return dim;
}

void DimWhenInactive::Update() {
    const engine::Button* b = button.Get();
    // A missing button counts as active.
    const float alpha = b && !b->interactable ? kDimmedAlpha : 1.0f;
    for (const auto& handle : images)
        if (engine::Image* image = handle.Get()) image->color.a = alpha;
}

} // namespace Brisvan

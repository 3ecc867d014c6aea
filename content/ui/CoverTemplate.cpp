/*
 * Builds the cover's object tree for the template that callers instantiate: a canvas root that
 * also carries the controller, and a stretched image child in the theme's paper colour. The
 * controller reaches the image through the handle stored in its transition field.
 */
#include "content/ui/CoverTemplate.h"

#include "content/ui/UiBuild.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/screens/TransitionController.h"

namespace Brisvan {
namespace {

engine::Object* Build(engine::Runtime& rt, engine::Object* parent) {
    engine::Object* root = rt.CreateObject("TransitionController", parent);
    {
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = kCoverSortingOrder;
        canvas->turnsSideways = true;
    }
    auto* controller = root->AddComponent<TransitionController>();

    engine::Object* cover = rt.CreateObject("Cover", root);
    Ui::Stretch(cover);
    auto* image = cover->AddComponent<engine::Image>();
    image->color = Ui::CurrentColours().paper;
    image->raycastTarget = true;
    controller->transition = engine::HandleTo(image);
    return root;
}

} // namespace

const engine::Template& TransitionCoverTemplate() {
    // Constructed on the first call and kept for the rest of the run, so the returned reference
    // stays valid.
    static const engine::Template tpl{"TransitionController", Build};
    return tpl;
}

} // namespace Brisvan

/*
 * Fades one image in and out and switches its touch catching along with it. Awake takes the image
 * and hides it; without an image, Show and Hide return and their callbacks do not run. Each stops
 * the running fade first, so the later call wins.
 */
#include "game/ui/Overlay.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Brisvan {

void Overlay::Awake() {
    img = engine::HandleTo(GetComponent<engine::Image>());
    Hide(true, nullptr);
}

void Overlay::Show(Callback doneCallback) {
    engine::Image* image = img.Get();
    if (!image) return;
    image->raycastTarget = true;
    engine::StopAnimations(*image);
    // The default 240 gives an alpha of about 0.94.
    engine::FadeTo(*image, targetAlpha / 255.0f, kFadeSeconds).OnComplete([done = std::move(doneCallback)] {
        if (done) done();
    });
}

void Overlay::Hide(bool init, Callback doneCallback) {
    engine::Image* image = img.Get();
    if (!image) return;
    if (init) {
        image->raycastTarget = false;
        image->color.a = 0;
        return;
    }
    engine::StopAnimations(*image);
    engine::FadeTo(*image, 0, kFadeSeconds).OnComplete([img = img, done = std::move(doneCallback)] {
        if (img) img->raycastTarget = false;
        if (done) done();
    });
}

} // namespace Brisvan

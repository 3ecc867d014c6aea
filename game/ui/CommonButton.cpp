/*
 * Finds the button on its own object and adds the click sound to it once, whichever comes first,
 * Awake or a call to UpdateListner. Later callbacks are added behind that sound.
 */
#include "game/ui/CommonButton.h"

#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "game/core/Instance.h"
#include "game/settings/AudioManager.h"

namespace Brisvan {

void CommonButton::Awake() {
    Bind();
}

void CommonButton::Bind() {
    if (bound_) return;
    // Set before the lookup, so a missing button is warned about once and not looked up again.
    bound_ = true;
    button = engine::HandleTo(GetComponent<engine::Button>());
    if (!button) {
        engine::Log::Warning("CommonButton on " + GetObject().Name() + " has no button to sound");
        return;
    }
    button->AddListener([] {
        WithInstance<AudioManager>([](AudioManager& audio) { audio.PlayAudio(AudioSourceClip::Button); });
    });
}

void CommonButton::UpdateListner(std::function<void()> callback) {
    Bind(); // wired before creation (a template's own step): the sound still comes first
    if (!button) return;
    button->AddListener([callback = std::move(callback)] {
        if (callback) callback();
    });
}

} // namespace Brisvan

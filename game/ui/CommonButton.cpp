#include "game/ui/CommonButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/settings/AudioManager.h"

namespace Brisvan {

void CommonButton::Awake() {
    button = engine::HandleTo(GetComponent<engine::Button>());
    if (engine::Button* b = button.Get())
        b->AddListener([] {
            WithInstance<AudioManager>([](AudioManager& audio) { audio.PlayAudio(AudioSourceClip::Button); });
        });
}

void CommonButton::UpdateListner(std::function<void()> callback) {
    if (engine::Button* b = button.Get())
        b->AddListener([callback = std::move(callback)] {
            if (callback) callback();
        });
}

} // namespace Brisvan

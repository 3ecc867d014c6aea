// Marks an audio player under the sound manager as the music player or one of the effect pool.
#pragma once

#include "engine/core/Component.h"
#include "game/settings/AudioTypes.h"

namespace Brisvan {

class AudioOutputSource : public engine::Component {
public:
    AudioSourceType SourceType = AudioSourceType::Audio;
};

} // namespace Brisvan

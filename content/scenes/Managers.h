// The kept-alive manager object: the start-up sequencer, every manager, the audio players, the ad
// registry on a child named "AdMobManager", the transition cover, the options dialog, the
// message boxes and the toast, so every one of them survives every scene load.
#pragma once

#include "content/scenes/GameScenes.h"

namespace engine {
class Object;
class Runtime;
} // namespace engine

namespace Brisvan {

engine::Object* BuildManagers(engine::Runtime& runtime, const SceneSetup& setup);

} // namespace Brisvan

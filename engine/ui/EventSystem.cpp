#include "engine/ui/EventSystem.h"

namespace engine {

void EventSystem::Process(Runtime&) {}

} // namespace engine

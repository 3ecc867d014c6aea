#include "game/levels/GameManager.h"

#include "engine/services/Log.h"

namespace Brisvan {

void GameManager::Initialize() { engine::Log::Write("Initialize GameManager..."); }

} // namespace Brisvan

/*
 * Logs the owning object's name when a singleton base is initialised.
 */
#include "utility/singleton/Singleton.h"

#include "engine/services/Log.h"

namespace Orvik::Singleton {

// Instance() calls this only for an object it just created.
void Singleton::Initialize() {
    engine::Log::Debug("Orv:: Initialize " + GetObject().Name() + "...");
}
void TinySingleton::Initialize() {
    engine::Log::Debug("Orv:: Initialize " + GetObject().Name() + "...");
}

} // namespace Orvik::Singleton

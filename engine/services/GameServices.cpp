/*
 * Refuses each request inside the call itself, passing the failure to the completion.
 */
#include "engine/services/GameServices.h"

#include "engine/services/Log.h"

namespace engine {

void NullGameServices::Initialize() {
    if (told_) return;
    told_ = true;
    Log::Write("Game services: none on this device, leaderboards are off");
}

void NullGameServices::ReportScore(std::string_view, std::int64_t, ReportDone done) {
    // Calling an empty std::function throws, so a caller may pass none.
    if (done) done(false);
}

void NullGameServices::LoadLocalPlayerScore(std::string_view, ScoreLoaded done) {
    if (done) done("no game services on this device", std::nullopt);
}

} // namespace engine

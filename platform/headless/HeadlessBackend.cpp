/*
 * Builds the headless device parts from one set of options and lends them out as plain pointers.
 * The options choose between preferences in a file and in memory.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/common/DataFolder.h"
#include "platform/common/FilePreferenceStore.h"

namespace platform {
namespace {

// The data folder as a start finds it, with what writes cut short left there cleared first.
HeadlessBackend::Options Prepared(HeadlessBackend::Options options) {
    // Runs while `options_` is initialised, the first member, so the folder is cleared before the
    // preference store or the leaderboard is given it.
    if (!options.dataFolder.empty()) ClearStaleTemps(options.dataFolder);
    return options;
}

} // namespace

// The parts read `options_`, since the parameter has been moved from. `localization_` takes the
// addresses of `resources_` and `platform_`, so both must stay declared before it.
HeadlessBackend::HeadlessBackend(Options options)
    : options_(Prepared(std::move(options))), platform_(options_.platform),
      renderer_(HeadlessRenderer::Options{options_.drawEachFrame}),
      prefs_(options_.dataFolder.empty() ? std::unique_ptr<engine::IPreferenceStore>(
                                               std::make_unique<engine::MemoryPreferenceStore>())
                                         : std::make_unique<FilePreferenceStore>(options_.dataFolder)),
      resources_(options_.resourceRoot), localization_(&resources_, &platform_),
      leaderboard_(LocalLeaderboard::Options{options_.dataFolder}), ads_(options_.ads) {}

engine::ServiceParts HeadlessBackend::Services() {
    engine::ServiceParts s;
    s.prefs = prefs_.get();
    s.resources = &resources_;
    s.platform = &platform_;
    s.audio = &audio_;
    s.haptics = &haptics_;
    s.renderer = &renderer_;
    s.localization = &localization_;
    s.gameServices = &leaderboard_;
    s.ads = &ads_;
    return s;
}

} // namespace platform

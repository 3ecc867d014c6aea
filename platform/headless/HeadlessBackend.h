// Every device part of the headless backend in one place: the composition root builds one and
// hands its Services to the runtime. It owns the parts; the runtime only borrows them, so the
// backend must outlive the runtime.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Services.h"
#include "engine/services/Localization.h"
#include "engine/services/PreferenceStore.h"
#include "platform/common/FolderResources.h"
#include "platform/common/LocalLeaderboard.h"
#include "platform/common/OfflineAds.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderer.h"

namespace platform {

class HeadlessBackend {
public:
    struct Options {
        // Where the preference store and the best scores live; empty keeps them in memory only.
        std::filesystem::path dataFolder;
        // The root of the shipped resources (LevelData/, Localization/, settings).
        std::filesystem::path resourceRoot;
        HeadlessPlatform::Settings platform;
        engine::Vec2 screenSize{1080, 1920};
        bool drawEachFrame = false;
        OfflineAds::Options ads;
    };

    explicit HeadlessBackend(Options options);
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    engine::ServiceParts Services();
    const Options& GetOptions() const { return options_; }

    HeadlessPlatform& Platform() { return platform_; }
    HeadlessAudio& Audio() { return audio_; }
    HeadlessHaptics& Haptics() { return haptics_; }
    HeadlessRenderer& Renderer() { return renderer_; }
    engine::IPreferenceStore& Prefs() { return *prefs_; }
    engine::IResources& Resources() { return resources_; }
    engine::Localization& Texts() { return localization_; }
    // Answers through the main-thread queue it is given (SetMainThread) and opens its screens
    // through the hook it is given (SetShowPanel); the composition root wires both.
    LocalLeaderboard& Leaderboard() { return leaderboard_; }
    OfflineAds& Ads() { return ads_; }

private:
    Options options_;
    HeadlessPlatform platform_;
    HeadlessAudio audio_;
    HeadlessHaptics haptics_;
    HeadlessRenderer renderer_;
    std::unique_ptr<engine::IPreferenceStore> prefs_;
    FolderResources resources_;
    engine::Localization localization_;
    LocalLeaderboard leaderboard_;
    OfflineAds ads_;
};

} // namespace platform

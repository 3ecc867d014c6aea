// The platform of tests and automation: fixed answers chosen up front (desktop and English unless
// told otherwise), and a record of every link opened and text shared instead of doing either.
#pragma once

#include <string>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

class HeadlessPlatform : public engine::IPlatform {
public:
    struct Settings {
        engine::PlatformKind kind = engine::PlatformKind::Desktop;
        bool mobile = false;
        std::string language = "en";
        std::string deviceModel = "Headless";
        std::string operatingSystem = "Headless 1.0";
        std::string deviceId = "headless-0000";
        // What OpenURL and Share answer, so a test can play a device with no browser, or one
        // that shares through the clipboard.
        bool openSucceeds = true;
        engine::ShareOutcome shareOutcome = engine::ShareOutcome::Offered;
    };

    HeadlessPlatform() = default;
    explicit HeadlessPlatform(Settings settings) : settings_(std::move(settings)) {}

    bool IsMobile() const override { return settings_.mobile; }
    engine::PlatformKind Kind() const override { return settings_.kind; }
    std::string DeviceModel() const override { return settings_.deviceModel; }
    std::string OperatingSystem() const override { return settings_.operatingSystem; }
    std::string DeviceId() const override { return settings_.deviceId; }
    std::string Language() const override { return settings_.language; }
    bool OpenURL(std::string_view url) override;
    engine::ShareOutcome Share(std::string_view text) override;

    Settings& GetSettings() { return settings_; }
    // Every call, answered or not, in order.
    const std::vector<std::string>& OpenedURLs() const { return urls_; }
    const std::vector<std::string>& SharedTexts() const { return shares_; }

private:
    Settings settings_;
    std::vector<std::string> urls_;
    std::vector<std::string> shares_;
};

} // namespace platform

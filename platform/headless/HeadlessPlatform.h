// The platform of tests and automation: fixed answers chosen up front (desktop and English unless
// told otherwise), and a record of the links opened and texts shared instead of doing either.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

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
    void ShowLanguage(std::string_view language) override { shownLanguage_ = language; }

    Settings& GetSettings() { return settings_; }
    // The last kKeptRecords calls, answered or not, oldest first (a long script presses share tens
    // of thousands of times), and how many there were in all.
    static constexpr std::size_t kKeptRecords = 100;
    const std::deque<std::string>& OpenedURLs() const { return urls_; }
    const std::deque<std::string>& SharedTexts() const { return shares_; }
    std::size_t OpenCount() const { return openCount_; }
    std::size_t ShareCount() const { return shareCount_; }
    // The language the game last said its texts are in; empty until it says.
    const std::string& ShownLanguage() const { return shownLanguage_; }

private:
    Settings settings_;
    std::deque<std::string> urls_;
    std::deque<std::string> shares_;
    std::size_t openCount_ = 0;
    std::size_t shareCount_ = 0;
    std::string shownLanguage_;
};

} // namespace platform

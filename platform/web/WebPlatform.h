// What the game may ask of the browser: mobile or not (a touch screen), the language, a device id
// kept in the page's storage, links in a new tab and the share sheet (or the clipboard).
#pragma once

#include <string>

#include "engine/services/Platform.h"

namespace platform {

class WebPlatform : public engine::IPlatform {
public:
    WebPlatform();

    bool IsMobile() const override { return mobile_; }
    engine::PlatformKind Kind() const override { return engine::PlatformKind::Web; }
    std::string DeviceModel() const override { return model_; }
    std::string OperatingSystem() const override { return system_; }
    std::string DeviceId() const override { return deviceId_; }
    std::string Language() const override { return language_; }
    // The browser's prefers-color-scheme, asked each time.
    bool PrefersDarkTheme() const override;
    // The page's theme-color and background follow the game's theme.
    void ShowThemeColor(engine::Color background) override;
    // The page's <html lang> follows the language of the game's texts.
    void ShowLanguage(std::string_view language) override;
    bool OpenURL(std::string_view url) override;
    engine::ShareOutcome Share(std::string_view text) override;

private:
    bool mobile_ = false;
    std::string model_, system_, deviceId_, language_;
};

} // namespace platform

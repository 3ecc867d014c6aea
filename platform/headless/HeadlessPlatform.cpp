#include "platform/headless/HeadlessPlatform.h"

#include "engine/services/Log.h"

namespace platform {

bool HeadlessPlatform::OpenURL(std::string_view url) {
    urls_.emplace_back(url);
    engine::Log::Write("Headless: open URL " + std::string(url));
    return settings_.openSucceeds;
}

engine::ShareOutcome HeadlessPlatform::Share(std::string_view text) {
    shares_.emplace_back(text);
    engine::Log::Write("Headless: share " + std::string(text));
    return settings_.shareOutcome;
}

} // namespace platform

/*
 * Answers link and share requests from the settings, logging each and keeping its text.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/services/Log.h"

namespace platform {
namespace {

void Keep(std::deque<std::string>& records, std::string_view text) {
    // Drops the oldest first, so the 101st text pushes out the first. Equality is enough because
    // texts arrive one at a time.
    if (records.size() == HeadlessPlatform::kKeptRecords) records.pop_front();
    records.emplace_back(text);
}

} // namespace

bool HeadlessPlatform::OpenURL(std::string_view url) {
    Keep(urls_, url);
    ++openCount_;
    engine::Log::Write("Headless: open URL " + std::string(url));
    return settings_.openSucceeds;
}

engine::ShareOutcome HeadlessPlatform::Share(std::string_view text) {
    Keep(shares_, text);
    ++shareCount_;
    engine::Log::Write("Headless: share " + std::string(text));
    return settings_.shareOutcome;
}

} // namespace platform

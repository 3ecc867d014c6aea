/*
 * Calls Share and OpenURL on one HeadlessPlatform far more often than it keeps records, then
 * checks that the counters see each call while both lists stay at the cap, with the oldest entries
 * dropped first.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// A script can press share or a link for as long as it likes: the records keep the last calls.
TEST(HeadlessPlatform, KeepsTheLastSharesAndLinksAndCountsThemAll) {
    engine::Log::SetQuiet(true);
    platform::HeadlessPlatform platform;
    const std::size_t calls = platform::HeadlessPlatform::kKeptRecords * 10 + 3;
    for (std::size_t i = 0; i < calls; ++i) {
        platform.Share("text " + std::to_string(i));
        platform.OpenURL("https://example.org/" + std::to_string(i));
    }
    EXPECT_EQ(platform.ShareCount(), calls);
    EXPECT_EQ(platform.OpenCount(), calls);
    ASSERT_EQ(platform.SharedTexts().size(), platform::HeadlessPlatform::kKeptRecords);
    ASSERT_EQ(platform.OpenedURLs().size(), platform::HeadlessPlatform::kKeptRecords);
    EXPECT_EQ(platform.SharedTexts().back(), "text " + std::to_string(calls - 1));
    // With a cap of K, the loop makes 10K + 3 calls numbered from 0, so the oldest text still held
    // is number 9K + 3.
    EXPECT_EQ(platform.SharedTexts().front(),
              "text " + std::to_string(calls - platform::HeadlessPlatform::kKeptRecords));
    EXPECT_EQ(platform.OpenedURLs().back(), "https://example.org/" + std::to_string(calls - 1));
}

} // namespace

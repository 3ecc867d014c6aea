#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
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

// The same for the sounds and the vibrations a long script sets off: the driver's memory stays
// flat however long it runs, and the counts stay exact.
TEST(HeadlessPlatform, AudioAndHapticsKeepTheLastCallsAndCountThemAll) {
    using Audio = platform::HeadlessAudio;
    using Haptics = platform::HeadlessHaptics;
    Audio audio;
    Haptics haptics;
    const auto voice = audio.CreateVoice();
    auto clip = std::make_shared<engine::AudioClip>();
    const std::size_t calls = Audio::kKeptCalls * 100 + 3;
    for (std::size_t i = 0; i < calls; ++i) {
        clip->name = i % 3 == 0 ? "clear" : "tap";
        audio.Play(voice, clip, false);
        haptics.Play(i % 2 == 0 ? engine::HapticPreset::Selection : engine::HapticPreset::Success);
    }
    EXPECT_EQ(audio.Calls().size(), Audio::kKeptCalls);
    EXPECT_EQ(audio.PlayCount("clear") + audio.PlayCount("tap"), static_cast<int>(calls));
    EXPECT_EQ(audio.PlayCount("clear"), static_cast<int>((calls + 2) / 3));
    EXPECT_EQ(audio.Calls().back().clip, (calls - 1) % 3 == 0 ? "clear" : "tap");
    EXPECT_EQ(audio.CallsOf(Audio::Op::Create).size(), 0u); // long gone from the record
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_EQ(haptics.Calls().size(), Haptics::kKeptCalls);
    EXPECT_EQ(haptics.CallCount(), calls);
    EXPECT_EQ(haptics.Played().back(), engine::HapticPreset::Selection); // calls - 1 is even
    audio.ClearCalls(), haptics.ClearCalls();
    EXPECT_EQ(audio.PlayCount("tap"), 0);
    EXPECT_EQ(haptics.CallCount(), 0u);
}

} // namespace

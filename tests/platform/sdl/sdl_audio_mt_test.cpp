// The desktop's sound on SDL's dummy output, which mixes in real time with no sound card; what
// reaches the output is read back through the output's tap.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/services/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using namespace std::chrono_literals;

struct Heard {
    std::atomic<float> peak{0}; // the loudest sample of the latest buffer
    std::atomic<long> frames{0};
};

void Listen(void* user, const float* samples, int frames, int channels) {
    auto& heard = *static_cast<Heard*>(user);
    float peak = 0;
    for (int i = 0; i < frames * channels; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    heard.peak = peak;
    heard.frames += frames;
}

std::shared_ptr<const engine::AudioClip> Tone(int rate, double seconds, float level) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<std::size_t>(seconds * rate), level);
    return clip;
}

TEST(SdlAudio, TheOutputPlaysTheVoicesAtTheirVolumeAndLetsTheClipGo) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    auto device = platform::SdlAudio::Open();
    auto* audio = dynamic_cast<platform::SdlAudio*>(device.get());
    if (!audio) GTEST_SKIP() << "SDL's dummy audio output did not open";
    EXPECT_TRUE(log.Contains("Sound: dummy output at "));
    Heard heard;
    audio->SetTap(&Listen, &heard);
    // Waits, up to 3 s, for the output to take `seconds` more of sound.
    auto take = [&](double seconds) {
        const long until = heard.frames + static_cast<long>(seconds * audio->SampleRate());
        for (auto end = std::chrono::steady_clock::now() + 3s;
             heard.frames < until && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(2ms);
        ASSERT_GE(heard.frames, until) << "the dummy output stopped mixing";
    };

    const auto clip = Tone(22050, 1.0, 0.8f);
    const auto voice = audio->CreateVoice();
    audio->SetVolume(voice, 0.5f);
    audio->Play(voice, clip, true);
    take(0.1);
    EXPECT_NEAR(heard.peak.load(), 0.4f, 1e-5);
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->Stop(voice);
    EXPECT_EQ(clip.use_count(), 1);
    take(0.05);
    EXPECT_EQ(heard.peak.load(), 0.0f);
    audio->SetTap(nullptr, nullptr);
}

TEST(SdlAudio, NoOutputMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto device = platform::SdlAudio::Open();
    EXPECT_EQ(dynamic_cast<platform::SdlAudio*>(device.get()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("runs silent"));
    const auto voice = device->CreateVoice();
    device->Play(voice, Tone(48000, 0.1, 0.5f), false); // the game carries on regardless
    EXPECT_FALSE(device->IsPlaying(voice));
}

} // namespace

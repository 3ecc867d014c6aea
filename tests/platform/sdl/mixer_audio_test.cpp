// The mixer's sound on SDL's dummy output, which mixes in real time with no sound card; what the
// mixer produces is read back after the final mix.
#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/services/Log.h"
#include "platform/sdl/MixerAudio.h"

namespace {

using namespace std::chrono_literals;

// What reached the output: the loudest sample of the latest buffers and how many frames were mixed.
std::atomic<float> gPeak{0};
std::atomic<long> gFrames{0};

void Capture(void*, Uint8* stream, int bytes) {
    const auto* samples = reinterpret_cast<const float*>(stream);
    float peak = 0;
    for (int i = 0; i < bytes / 4; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    gPeak = peak;
    gFrames += bytes / 8;
}

std::shared_ptr<const engine::AudioClip> Tone(int rate, double seconds, float level = 0.8f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<std::size_t>(seconds * rate), level);
    return clip;
}

class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = platform::MixerAudio::Open();
        mixer = dynamic_cast<platform::MixerAudio*>(device.get());
        if (!mixer) GTEST_SKIP() << "SDL's dummy audio output did not open";
        Mix_SetPostMix(&Capture, nullptr);
    }
    void TearDown() override {
        if (mixer) Mix_SetPostMix(nullptr, nullptr);
    }

    // Waits (up to 3 s) for the mixer to mix `frames` more frames.
    void MixFrames(long frames) {
        const long until = gFrames + frames;
        for (auto end = std::chrono::steady_clock::now() + 3s;
             gFrames < until && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(2ms);
        ASSERT_GE(gFrames, until) << "the dummy output stopped mixing";
    }
    long Seconds(double s) const { return static_cast<long>(s * mixer->SampleRate()); }

    engine::LogCapture log;
    std::unique_ptr<engine::IAudioDevice> device;
    platform::MixerAudio* mixer = nullptr;
};

TEST_F(MixerAudioTest, VolumeIsAnExactGainAndChangesWhilePlaying) {
    const auto voice = mixer->CreateVoice();
    mixer->SetVolume(voice, 0.5f);
    mixer->Play(voice, Tone(mixer->SampleRate(), 1.0), true);
    MixFrames(Seconds(0.1));
    EXPECT_NEAR(gPeak.load(), 0.4f, 1e-5);
    mixer->SetVolume(voice, 0.25f);
    MixFrames(Seconds(0.1));
    EXPECT_NEAR(gPeak.load(), 0.2f, 1e-5);
}

TEST_F(MixerAudioTest, AClipPlayedOnceEndsAndALoopingOneCarriesOnUntilToldNotTo) {
    const auto once = mixer->CreateVoice(), looping = mixer->CreateVoice();
    const auto clip = Tone(22050, 0.05); // another rate: converted on the way in
    mixer->Play(once, clip, false);
    mixer->Play(looping, clip, true);
    EXPECT_TRUE(mixer->IsPlaying(once));
    MixFrames(Seconds(0.3));
    EXPECT_FALSE(mixer->IsPlaying(once));
    EXPECT_TRUE(mixer->IsPlaying(looping));
    EXPECT_NEAR(gPeak.load(), 0.8f, 0.02f); // the loop alone is heard

    mixer->SetLoop(looping, false); // ends at the end of the pass it is in
    MixFrames(Seconds(0.2));
    EXPECT_FALSE(mixer->IsPlaying(looping));
    EXPECT_EQ(gPeak.load(), 0.0f);
    EXPECT_EQ(mixer->CachedClips(), 1u); // both voices played one conversion
}

TEST_F(MixerAudioTest, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    const auto voice = mixer->CreateVoice();
    mixer->Play(voice, Tone(mixer->SampleRate(), 0.4), false);
    MixFrames(Seconds(0.1));
    mixer->Pause(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    MixFrames(Seconds(0.5)); // longer than the clip: a paused voice does not run out
    EXPECT_EQ(gPeak.load(), 0.0f);
    mixer->Resume(voice);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    MixFrames(Seconds(0.1));
    EXPECT_TRUE(mixer->IsPlaying(voice));
    EXPECT_GT(gPeak.load(), 0.7f);
    // 0.1 + 0.1 + 0.25 s: over, as it would not be had the resume started the clip again.
    MixFrames(Seconds(0.25));
    EXPECT_FALSE(mixer->IsPlaying(voice));
}

TEST_F(MixerAudioTest, StopDestroyAndCallsOnVoicesThatAreGone) {
    const auto voice = mixer->CreateVoice();
    mixer->Play(voice, Tone(mixer->SampleRate(), 1.0), true);
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    MixFrames(Seconds(0.05));
    EXPECT_EQ(gPeak.load(), 0.0f);
    mixer->DestroyVoice(voice);
    mixer->Play(voice, Tone(mixer->SampleRate(), 1.0), true);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    EXPECT_TRUE(log.Contains("does not exist"));
    // Voices beyond the first channels the mixer made are still real voices.
    std::vector<engine::VoiceId> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(mixer->CreateVoice());
    mixer->Play(many.back(), Tone(mixer->SampleRate(), 1.0), true);
    EXPECT_TRUE(mixer->IsPlaying(many.back()));
}

TEST(MixerAudioOpenTest, NoOutputMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto device = platform::MixerAudio::Open();
    EXPECT_EQ(dynamic_cast<platform::MixerAudio*>(device.get()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("runs silent"));
    const auto voice = device->CreateVoice();
    device->Play(voice, Tone(48000, 0.1), false); // the game carries on regardless
    EXPECT_FALSE(device->IsPlaying(voice));
}

} // namespace

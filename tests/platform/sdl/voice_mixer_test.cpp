// The desktop mixer driven buffer by buffer, as the audio thread drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/services/Log.h"
#include "platform/sdl/VoiceMixer.h"

namespace {

using platform::VoiceMixer;

std::shared_ptr<const engine::AudioClip> Clip(std::vector<float> samples, int rate) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "clip";
    clip->sampleRate = rate;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<const engine::AudioClip> Level(float level, int count, int rate = 48000) {
    return Clip(std::vector<float>(static_cast<std::size_t>(count), level), rate);
}

// Frames of a stereo mix, left channel only (the right is checked to match).
std::vector<float> Mix(VoiceMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f); // the mix overwrites
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
        left.push_back(out[2 * f]);
    }
    return left;
}

int Sounding(const std::vector<float>& frames) {
    int n = 0;
    for (float s : frames)
        n += s != 0.0f;
    return n;
}

TEST(VoiceMixer, VoicesAddUpWithinFullScaleAndAClipIsResampledToTheOutput) {
    VoiceMixer mixer(48000, 2);
    const auto a = mixer.CreateVoice(), b = mixer.CreateVoice();
    mixer.Play(a, Level(0.25f, 480), false);
    mixer.Play(b, Level(0.5f, 240), false);
    auto out = Mix(mixer, 600);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[300], 0.25f); // b ended at 240
    EXPECT_EQ(Sounding(out), 480);

    mixer.Play(a, Level(0.8f, 100), false);
    mixer.Play(b, Level(0.8f, 100), false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 1.0f); // held at full scale, never wrapped

    // A ramp at other rates: read between its samples, and as long as it lasts in time.
    struct Case {
        int clipRate, outputRate;
    };
    for (const Case c : {Case{22050, 48000}, Case{24000, 48000}, Case{48000, 44100}, Case{96000, 48000}}) {
        SCOPED_TRACE(std::to_string(c.clipRate) + " Hz into " + std::to_string(c.outputRate) + " Hz");
        VoiceMixer resampled(c.outputRate, 2);
        std::vector<float> ramp(static_cast<std::size_t>(c.clipRate / 10)); // 0.1 s
        for (std::size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(ramp.size());
        const auto voice = resampled.CreateVoice();
        resampled.Play(voice, Clip(ramp, c.clipRate), false);
        out = Mix(resampled, c.outputRate / 5);
        EXPECT_NEAR(Sounding(out), c.outputRate / 10, 1);
        const int mid = c.outputRate / 20; // 50 ms in
        EXPECT_NEAR(out[mid], 0.1f + 0.8f * 0.5f, 1e-3);
        EXPECT_FALSE(resampled.IsPlaying(voice));
    }
}

TEST(VoiceMixer, ALoopRunsOnWithoutASeam) {
    // A cosine at 490 Hz, 49 whole periods at 22050 Hz, mixed at 48 kHz: the pass length is no whole number
    // of output frames, so the seam falls between frames, in another place each pass.
    constexpr int kClipRate = 22050, kOut = 48000;
    constexpr double kHz = 490;
    std::vector<float> sine(kClipRate / 10);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * kHz * i / kClipRate));
    VoiceMixer mixer(kOut, 2);
    const auto voice = mixer.CreateVoice();
    mixer.Play(voice, Clip(sine, kClipRate), true);
    double worst = 0;
    int frame = 0;
    for (int buffer = 0; buffer < 20; ++buffer) { // 0.43 s: four seams and more
        for (float s : Mix(mixer, 1024)) {
            const double t = static_cast<double>(frame++) / kOut;
            worst = std::max(worst, std::fabs(s - 0.5 * std::cos(2 * std::numbers::pi * kHz * t)));
        }
    }
    EXPECT_LT(worst, 0.01); // the interpolation's own error, nothing more at the seams
    EXPECT_TRUE(mixer.IsPlaying(voice));

    // Told not to loop, it ends at the end of the pass it is in; told to loop, a clip playing once
    // carries on.
    mixer.SetLoop(voice, false);
    EXPECT_NEAR(Sounding(Mix(mixer, kOut / 5)), kOut / 10 - (frame % (kOut / 10)), 8);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Play(voice, Level(0.5f, 480), false);
    mixer.SetLoop(voice, true);
    EXPECT_EQ(Sounding(Mix(mixer, 2000)), 2000);
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(VoiceMixer, VolumeIsAnExactGainThatChangesWhilePlaying) {
    VoiceMixer mixer(48000, 2);
    const auto voice = mixer.CreateVoice();
    mixer.SetVolume(voice, 0.5f); // set before the play, kept by it
    mixer.Play(voice, Level(0.8f, 48000), true);
    EXPECT_FLOAT_EQ(Mix(mixer, 64)[63], 0.4f);
    mixer.SetVolume(voice, 0.25f);
    EXPECT_FLOAT_EQ(Mix(mixer, 64)[0], 0.2f);
    mixer.SetVolume(voice, 3.0f);
    EXPECT_FLOAT_EQ(Mix(mixer, 64)[0], 0.8f);
    mixer.SetVolume(voice, -1.0f);
    EXPECT_EQ(Sounding(Mix(mixer, 64)), 0);
}

TEST(VoiceMixer, PauseHoldsThePlaceStopEndsAndCallsOnVoicesThatAreGoneAreLogged) {
    engine::LogCapture log;
    VoiceMixer mixer(1000, 2);
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i + 1) / 1000.0f;
    const auto voice = mixer.CreateVoice();
    mixer.Play(voice, Clip(ramp, 1000), false);
    Mix(mixer, 300);
    mixer.Pause(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Sounding(Mix(mixer, 2000)), 0); // longer than the clip: a paused voice does not run out
    mixer.Resume(voice);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    auto out = Mix(mixer, 800);
    EXPECT_FLOAT_EQ(out[0], 0.301f); // on from where it was held, not from the start
    EXPECT_EQ(Sounding(out), 700);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Resume(voice); // an ended clip does not come back
    EXPECT_EQ(Sounding(Mix(mixer, 10)), 0);

    mixer.Play(voice, Clip(ramp, 1000), true);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Sounding(Mix(mixer, 10)), 0);
    mixer.Pause(voice); // a stopped voice holds nothing to resume
    mixer.Resume(voice);
    EXPECT_EQ(Sounding(Mix(mixer, 10)), 0);
    EXPECT_FALSE(log.Contains("does not exist"));

    mixer.DestroyVoice(voice);
    mixer.Play(voice, Clip(ramp, 1000), true);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Sounding(Mix(mixer, 10)), 0);
    EXPECT_TRUE(log.Contains("Play on voice " + std::to_string(voice) + ", which does not exist"));
}

TEST(VoiceMixer, AVoiceHoldsItsClipOnlyWhileItPlays) {
    VoiceMixer mixer(48000, 2);
    const auto voice = mixer.CreateVoice();
    const auto clip = Level(0.5f, 100);
    auto played = [&](auto&& then) {
        mixer.Play(voice, clip, false);
        EXPECT_EQ(clip.use_count(), 2);
        then();
        EXPECT_EQ(clip.use_count(), 1);
    };
    played([&] { mixer.Stop(voice); });
    played([&] { mixer.Play(voice, Level(0.5f, 10), true); });
    played([&] {
        Mix(mixer, 200); // ran out on the audio thread; let go at the next call on the main thread
        EXPECT_FALSE(mixer.IsPlaying(voice));
        mixer.SetVolume(voice, 1);
    });
    played([&] { mixer.DestroyVoice(voice); });
}

} // namespace

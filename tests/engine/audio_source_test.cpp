/*
 * Drives an audio source frame by frame against a device that records each call, and compares what
 * the source reports with what the device was told. The source counts its position in runtime
 * frames, so the ends of clips, loops and pauses can be checked to the exact frame. One fixture
 * supplies the device, an object with a source, and a half-second clip; the last test runs a
 * source with no device set.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Op = platform::HeadlessAudio::Op;

// Builds a clip of silence, since only its name and length matter here. Adding 0.5 before the cast
// rounds to the nearest sample instead of cutting down: 0.5 s gives 22050.
std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 44100;
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate + 0.5), 0.0f);
    return clip;
}

// The device is a base so that it outlives the runtime, whose teardown gives the voices back.
struct DeviceHolder {
    platform::HeadlessAudio audio;
};

class AudioSourceTest : public DeviceHolder, public testing_support::RuntimeFixture {
protected:
    AudioSourceTest() {
        // Set before the source is added, so that the source has a device from its first call on.
        rt.GetServices().SetAudio(&audio);
        object = rt.CreateObject("Player");
        source = object->AddComponent<engine::AudioSource>();
    }
    engine::Object* object = nullptr;
    engine::AudioSource* source = nullptr;
    // Shared by the tests, which count to its end: still playing after 29 frames, over after the
    // 30th.
    const std::shared_ptr<const engine::AudioClip> half = Clip("half", 0.5); // 30 frames
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthExactly) {
    source->SetClip(half);
    source->Play();
    Step(29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 29 * kFrame, 1e-6);
    Step(1);
    EXPECT_FALSE(source->IsPlaying());
    // The position goes back to the start at the end of the clip; it does not stay at 0.5 s.
    EXPECT_EQ(source->PlaybackTime(), 0);

    ASSERT_EQ(audio.CallsOf(Op::Play).size(), 1u);
    EXPECT_EQ(audio.CallsOf(Op::Play)[0].clip, "half");
    EXPECT_FALSE(audio.CallsOf(Op::Play)[0].loop);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnAndLeavingTheLoopEndsTheCurrentPass) {
    source->SetClip(half);
    source->SetLoop(true);
    source->Play();
    // Two passes of 30 frames and 10 more, so the position is counted within the current pass and
    // not from the call to Play.
    Step(70); // 1 s and 10 frames: the third pass, 10 frames in
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 10 * kFrame, 1e-6);

    source->SetLoop(false);
    // The pass under way has 20 frames left. It is played out, not cut off when looping is turned
    // off.
    Step(19);
    EXPECT_TRUE(source->IsPlaying());
    Step(1);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(audio.CallsOf(Op::Loop).size(), 2u);
    EXPECT_FALSE(audio.CallsOf(Op::Loop)[1].loop);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndIsNotPlaying) {
    source->SetClip(half);
    // This call must not reach the device either: the count at the end of the test finds a single
    // Pause there.
    source->Pause(); // not playing: nothing to hold
    EXPECT_FALSE(source->IsPaused());
    source->Play();
    Step(10);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Two seconds, four times the clip's length, so a position that crept on during the pause
    // would have run out.
    Step(120);
    EXPECT_NEAR(source->PlaybackTime(), 10 * kFrame, 1e-6);
    source->UnPause();
    // Goes on from frame 10, so 19 more make 29 and the next one ends the clip.
    Step(19);
    EXPECT_TRUE(source->IsPlaying());
    Step(1);
    EXPECT_FALSE(source->IsPlaying());

    ASSERT_EQ(audio.CallsOf(Op::Pause).size(), 1u);
    ASSERT_EQ(audio.CallsOf(Op::Resume).size(), 1u);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
    source->SetClip(half);
    source->Play();
    Step(20);
    source->Play();
    // 49 frames since the first Play, more than the clip has, so it can only still be sounding
    // because the second Play began again.
    Step(29);
    EXPECT_TRUE(source->IsPlaying()) << "a second Play starts from the beginning";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.CallsOf(Op::Play).size(), 2u);
    // Restarting does not show up as a Stop on the device; the only one comes from the explicit
    // call.
    EXPECT_EQ(audio.CallsOf(Op::Stop).size(), 1u);
    EXPECT_FALSE(audio.IsPlaying(audio.CallsOf(Op::Play)[0].voice));

    source->Play();
    source->SetClip(Clip("other", 1));
    EXPECT_FALSE(source->IsPlaying()) << "a new clip stops the player";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesTheDevice) {
    source->SetVolume(0.4f); // before any voice: given to the voice when it is made
    source->SetClip(half);
    source->Play();
    const engine::VoiceId voice = audio.CallsOf(Op::Play).at(0).voice;
    EXPECT_FLOAT_EQ(audio.FindVoice(voice)->volume, 0.4f);

    // Pairs of the volume given and the volume held. Values are kept within 0 to 1, and one that
    // is not a number becomes 0.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-1, 0}, {NAN, 0}};
    for (auto [given, held] : cases) {
        // Puts a known value in between, so each case has to change it. Without this, NAN would
        // pass just by leaving the 0 from the case before.
        source->SetVolume(0.5f);
        source->SetVolume(given);
        EXPECT_EQ(source->GetVolume(), held) << given;
        EXPECT_EQ(audio.FindVoice(voice)->volume, held) << given;
    }
}

TEST_F(AudioSourceTest, VolumeAnimatesLikeAnyPropertyAndReachesTheDevice) {
    source->SetClip(half);
    source->Play();
    const engine::VoiceId voice = audio.CallsOf(Op::Play).at(0).voice;
    engine::VolumeTo(*source, 0, 1).SetEase(engine::Ease::Linear);
    StepSeconds(0.5);
    // The half-second clip is over by now, yet its voice can still be found and still follows the
    // volume. The tolerance is a little more than one frame's change, 1/60.
    EXPECT_NEAR(audio.FindVoice(voice)->volume, 0.5f, 0.02f);
    StepSeconds(0.6);
    EXPECT_EQ(source->GetVolume(), 0);
}

TEST_F(AudioSourceTest, TurningTheObjectOffStopsAndDestroyingItFreesTheVoice) {
    source->SetClip(half);
    // Looping, so the clip cannot end by itself and only turning the object off can stop it.
    source->SetLoop(true);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.CallsOf(Op::Stop).size(), 1u);

    // Cleared so that the message looked for below can only come from the Play that follows.
    log.Clear();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("inactive"));

    rt.Destroy(object);
    Step();
    // One frame after the destroy, the device holds no voice for the source any more.
    EXPECT_EQ(audio.VoiceCount(), 0u);
}

TEST(AudioSourceWithoutDevice, IsSilentButKeepsTime) {
    engine::Log::SetQuiet(true);
    // A runtime of its own, with no audio device set. The source must then count time itself, and
    // the clip ends in the same 30th frame as with a device.
    engine::Runtime rt;
    auto* source = rt.CreateObject("Player")->AddComponent<engine::AudioSource>();
    source->SetClip(Clip("half", 0.5));
    source->Play();
    for (int i = 0; i < 29; ++i)
        rt.Frame(1.0 / 60);
    EXPECT_TRUE(source->IsPlaying());
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace

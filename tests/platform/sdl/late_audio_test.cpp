// Voices made before the sound output opens carry over to it when it does.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/LateAudio.h"

namespace {

using platform::HeadlessAudio;
using platform::LateAudio;
using namespace std::chrono_literals;

std::shared_ptr<const engine::AudioClip> Clip(const char* name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.5f);
    return clip;
}

class LateAudioTest : public testing::Test {
protected:
    // Attaches a recording output `after` the voices were set up, as if it took that long to open.
    HeadlessAudio& AttachAfter(LateAudio::Clock::duration after) {
        // Attach takes ownership of the output, so the reference is taken before the move. It
        // stays usable only while the fixture's audio keeps that output.
        auto output = std::make_unique<HeadlessAudio>();
        HeadlessAudio& recorded = *output;
        audio.Attach(std::move(output), LateAudio::Clock::now() + after);
        return recorded;
    }
    LateAudio audio;
};

TEST_F(LateAudioTest, VoicesCarryTheirVolumeLoopAndPlayingClipsOver) {
    const auto music = audio.CreateVoice(), effect = audio.CreateVoice(), idle = audio.CreateVoice();
    audio.SetVolume(music, 0.3f);
    // The clip lasts 0.05 s and the output arrives about 1 s later, so without the loop it would
    // count as over.
    audio.Play(music, Clip("music", 0.05), true);
    audio.Play(effect, Clip("tap", 10), false);
    audio.SetVolume(idle, 0.7f);
    // No output exists yet, so this answer comes from what LateAudio itself remembers.
    EXPECT_TRUE(audio.IsPlaying(music));

    HeadlessAudio& out = AttachAfter(1s);
    ASSERT_EQ(out.VoiceCount(), 3u);
    // The output gives out its own voice ids, so they are looked up through its Create calls,
    // which follow the order of creation here: music, effect, idle.
    const auto voices = out.CallsOf(HeadlessAudio::Op::Create);
    const HeadlessAudio::Voice* m = out.FindVoice(voices[0].voice);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->started && m->loop); // a looping clip is never over
    EXPECT_FLOAT_EQ(m->volume, 0.3f);
    EXPECT_TRUE(out.FindVoice(voices[1].voice)->started); // 10 s long: still being heard
    EXPECT_FALSE(out.FindVoice(voices[2].voice)->started);
    EXPECT_FLOAT_EQ(out.FindVoice(voices[2].voice)->volume, 0.7f);
}

TEST_F(LateAudioTest, AClipAlreadyOverIsNotPlayedLateAndAPausedOneStaysPaused) {
    const auto over = audio.CreateVoice(), paused = audio.CreateVoice();
    audio.Play(over, Clip("tap", 0.2), false);
    audio.Play(paused, Clip("long", 0.2), false);
    audio.Pause(paused); // paused at once: 0.2 s of it are still to come, however late the output
    EXPECT_FALSE(audio.IsPlaying(paused));

    HeadlessAudio& out = AttachAfter(1s);
    // The clip ran out after 0.2 s, well before the output came at 1 s.
    EXPECT_EQ(out.PlayCount("tap"), 0);
    // The paused voice is still handed its clip, since a later resume needs something to continue.
    EXPECT_EQ(out.PlayCount("long"), 1);
    const auto voices = out.CallsOf(HeadlessAudio::Op::Create);
    EXPECT_TRUE(out.FindVoice(voices[1].voice)->paused);
    EXPECT_FALSE(audio.IsPlaying(over));
}

TEST_F(LateAudioTest, OnceAttachedEveryCallGoesStraightThrough) {
    // Attached before any voice exists, so there is nothing to carry over and the record holds
    // only the calls below.
    HeadlessAudio& out = AttachAfter(0s);
    const auto voice = audio.CreateVoice();
    audio.Play(voice, Clip("tap", 1), false);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Pause(voice);
    audio.Resume(voice);
    audio.SetLoop(voice, true);
    audio.Stop(voice);
    audio.DestroyVoice(voice);
    std::vector<HeadlessAudio::Op> ops;
    for (const auto& call : out.Calls())
        ops.push_back(call.op);
    using Op = HeadlessAudio::Op;
    // The whole list is compared, so a missing, repeated or extra recorded call fails the test, as
    // does a changed order.
    EXPECT_EQ(
        ops, (std::vector<Op>{Op::Create, Op::Play, Op::Pause, Op::Resume, Op::Loop, Op::Stop, Op::Destroy}));
    EXPECT_EQ(out.VoiceCount(), 0u);
}

} // namespace

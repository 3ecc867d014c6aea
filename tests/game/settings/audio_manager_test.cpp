// The sound manager over the headless audio device: binding the players, the effect pool and its
// switch, and the music's guards, fade, duck and pause, with short tones made here.
#include <cmath>
#include <numbers>

#include "content/audio/GameSounds.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "game/settings/AudioManager.h"
#include "game/settings/AudioOutputSource.h"
#include "game/settings/OptionManager.h"
#include "tests/game/settings/SettingsFixture.h"
#include "utility/save/SaveData.h"

namespace {

using namespace Brisvan;
using ClipRef = AudioManager::ClipRef;

// A sine tone at a low sample rate: a few thousand samples at most.
ClipRef Tone(std::string name, double seconds, double hertz = 440) {
    auto clip = std::make_shared<engine::AudioClip>();
    // The device's PlayCount looks a clip up by this name, so each tone in a test needs its own.
    clip->name = std::move(name);
    clip->sampleRate = 8000;
    // Rounded, not cut off, so a product that falls just under a whole number loses no sample:
    // 0.02 s gives 160 samples and 0.6 s gives 4800.
    const auto count = static_cast<std::size_t>(std::lround(seconds * clip->sampleRate));
    for (std::size_t i = 0; i < count; ++i)
        clip->samples.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / 8000)));
    return clip;
}

// Gives every clip slot its own named tone, so a test can tell from the device's record which
// sound was started. The base fixture supplies three effect players, few enough to fill in a test.
// Only the 0.6 s clear tone is long enough to be found still sounding after several frames, which
// is why the pool tests use it.
class AudioManagerTest : public settings_test::SettingsFixture {
protected:
    AudioManagerTest() {
        audio().musicClip = Tone("music", 3.0, 220);
        audio().buttonClip = Tone("button", 0.02);
        audio().popupClip = Tone("popup", 0.15);
        audio().clearClip = Tone("clear", 0.6);
        audio().pickupClip = Tone("pickup", 0.05);
        audio().dropClip = Tone("drop", 0.05);
        audio().rotateClip = Tone("rotate", 0.04);
        audio().cancelClip = Tone("cancel", 0.05);
        // Comes after the clips are set, because Initialize hands the music clip to the music
        // player and leaves the player alone when there is none.
        audio().Initialize();
    }
    AudioManager& audio() { return *managers.audio; }
    OptionManager& options() { return *managers.options; }
    engine::AudioSource& music() { return *audio().musicSource; }
    float Volume() { return music().GetVolume(); }
};

TEST_F(AudioManagerTest, InitializeBindsTheMusicPlayerAndThePoolInHierarchyOrder) {
    EXPECT_TRUE(log.Contains("Initialize AudioManager..."));
    ASSERT_TRUE(audio().musicSource);
    EXPECT_EQ(music().GetObject().Name(), "Music");
    EXPECT_EQ(music().GetClip(), audio().musicClip);
    EXPECT_TRUE(music().GetLoop());
    EXPECT_EQ(music().GetVolume(), 1.0f);
    ASSERT_EQ(audio().audioSources.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(audio().audioSources[i]->GetObject().Name(), "Effect " + std::to_string(i + 1));
}

TEST_F(AudioManagerTest, OnlyActiveMarkedPlayersJoinAndTheLastMusicPlayerWins) {
    engine::Object* root = rt.CreateObject("Sound");
    auto* manager = root->AddComponent<AudioManager>();
    // Both components go on before the object is switched off, so the hidden player differs from
    // the others only in being inactive.
    auto add = [&](const char* name, AudioSourceType type, bool active) {
        engine::Object* o = rt.CreateObject(name, root);
        o->AddComponent<engine::AudioSource>();
        o->AddComponent<AudioOutputSource>()->SourceType = type;
        o->SetActive(active);
        return o;
    };
    add("First music", AudioSourceType::Music, true);
    add("Hidden effect", AudioSourceType::Audio, false);
    add("Effect", AudioSourceType::Audio, true);
    engine::Object* second = add("Second music", AudioSourceType::Music, true);
    // Has a player but no AudioOutputSource, so it must not be counted in the pool checked below.
    rt.CreateObject("Unmarked", root)->AddComponent<engine::AudioSource>();
    manager->Initialize();
    EXPECT_EQ(manager->musicSource.Get(), second->GetComponent<engine::AudioSource>());
    ASSERT_EQ(manager->audioSources.size(), 1u);
    EXPECT_EQ(manager->audioSources[0]->GetObject().Name(), "Effect");
    EXPECT_EQ(manager->musicSource->GetClip(), nullptr); // no music clip: the player is left as it was
}

TEST_F(AudioManagerTest, EachEffectPlaysItsClipAndNothingWithTheSoundSwitchOff) {
    const std::pair<AudioSourceClip, const char*> table[] = {
        {AudioSourceClip::Pickup, "pickup"}, {AudioSourceClip::Drop, "drop"},
        {AudioSourceClip::Cancel, "cancel"}, {AudioSourceClip::Rotate, "rotate"},
        {AudioSourceClip::Clear, "clear"},   {AudioSourceClip::Notification, "popup"},
        {AudioSourceClip::Button, "button"},
    };
    options().SetSoundOn(false);
    for (const auto& [type, name] : table)
        audio().PlayAudio(type);
    // The first player is still free after seven calls, so with the switch off no player is taken
    // either.
    EXPECT_EQ(audio().GetFreeSource(), audio().audioSources[0].Get());
    EXPECT_TRUE(backend.Audio().CallsOf(platform::HeadlessAudio::Op::Play).empty());

    options().SetSoundOn(true);
    for (const auto& [type, name] : table) {
        SCOPED_TRACE(name);
        audio().PlayAudio(type);
        EXPECT_EQ(backend.Audio().PlayCount(name), 1);
        // Without this the pool of three would fill up, as no time passes in the loop: pickup,
        // drop and cancel would take the players and rotate would be dropped.
        audio().StopAllAudio();
    }
    audio().PlayAudio(static_cast<AudioSourceClip>(7));
    audio().PlayAudio(static_cast<AudioSourceClip>(-1));
    // Seven rows played once each, and the two values outside the table added nothing.
    EXPECT_EQ(backend.Audio().CallsOf(platform::HeadlessAudio::Op::Play).size(), 7u);
    EXPECT_EQ(audio().GetClipbyType(static_cast<AudioSourceClip>(7)), nullptr);
}

TEST_F(AudioManagerTest, SoundSwitchOffLetsASoundingEffectPlayToItsEnd) {
    audio().PlayAudio(AudioSourceClip::Clear);
    Step(6);
    // Forgets the calls made so far, so the check for Stop covers only what follows the switch.
    backend.Audio().ClearCalls();
    options().SetSoundOn(false);
    // With the 6 frames before it this makes 0.4 s, still inside the 0.6 s tone, so the player can
    // only be silent if something stopped it.
    StepSeconds(0.3);
    EXPECT_TRUE(audio().audioSources[0]->IsPlaying());
    EXPECT_TRUE(backend.Audio().CallsOf(platform::HeadlessAudio::Op::Stop).empty());
}

TEST_F(AudioManagerTest, AFullPoolDropsTheEffectAndInterruptsNothing) {
    for (int i = 0; i < 3; ++i)
        audio().PlayAudio(AudioSourceClip::Clear); // 0.6 s each
    Step(6);
    EXPECT_EQ(audio().GetFreeSource(), nullptr);
    audio().PlayAudio(AudioSourceClip::Rotate);
    EXPECT_EQ(backend.Audio().PlayCount("rotate"), 0);
    for (const auto& source : audio().audioSources) {
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->GetClip(), audio().clearClip);
        EXPECT_NEAR(source->PlaybackTime(), 6 * kFrame, 1e-6); // not restarted
    }
    // 0.1 s has already passed, so this brings the 0.6 s tones to 0.7 s and all three players have
    // finished.
    StepSeconds(0.6);
    audio().PlayAudio(AudioSourceClip::Rotate); // free again: the first player takes it
    EXPECT_EQ(audio().audioSources[0]->GetClip(), audio().rotateClip);
    EXPECT_EQ(backend.Audio().PlayCount("rotate"), 1);
}

TEST_F(AudioManagerTest, AnEffectStartsAtFullVolumeWhateverItsPlayerWasDoing) {
    engine::AudioSource& first = *audio().audioSources[0];
    first.SetVolume(0.3f);
    engine::VolumeTo(first, 0, 1); // a fade left over on the player
    audio().PlayAudio(AudioSourceClip::Button);
    // One frame gives the leftover fade a chance to pull the volume down if it were still running.
    Step();
    EXPECT_EQ(first.GetVolume(), 1.0f);
    EXPECT_FALSE(engine::IsAnimating(first));
}

TEST_F(AudioManagerTest, PlayMusicStartsOnceAndAlreadyPlayingMusicIsNotRestarted) {
    audio().PlayMusic();
    StepSeconds(1);
    const double position = music().PlaybackTime();
    EXPECT_GT(position, 0.9);
    options().SetMusicOn(true); // the switch written again while the music plays
    audio().PlayMusic();
    // Compared exactly, as no frame is stepped after the position was read: a restart would put it
    // back to 0.
    EXPECT_EQ(music().PlaybackTime(), position);
    EXPECT_EQ(backend.Audio().PlayCount("music"), 1);
}

TEST_F(AudioManagerTest, MusicSwitchOffFadesOverASecondThenStops) {
    audio().PlayMusic();
    Step();
    options().SetMusicOn(false);
    StepSeconds(0.5);
    EXPECT_TRUE(music().IsPlaying());
    // An out-quad ease is at 1 - (1 - 0.5) * (1 - 0.5) = 0.75 of its way at half time, so a fade
    // from 1 to 0 stands near 0.25, between the two bounds.
    EXPECT_GT(Volume(), 0.05f);
    EXPECT_LT(Volume(), 0.5f); // out-quad: past the middle of its way at half time
    StepSeconds(0.5);
    EXPECT_FALSE(music().IsPlaying());
    audio().PlayMusic(); // the switch is off
    EXPECT_FALSE(music().IsPlaying());
}

TEST_F(AudioManagerTest, SwitchedBackOnDuringTheFadeTheMusicComesBackWithoutRestarting) {
    audio().PlayMusic();
    StepSeconds(1);
    options().SetMusicOn(false);
    StepSeconds(0.5);
    const float faded = Volume();
    const double position = music().PlaybackTime();
    options().SetMusicOn(true);
    Step();
    EXPECT_GT(Volume(), faded);
    // Exactly one frame further on: the player kept running through the fade and was not started
    // again.
    EXPECT_NEAR(music().PlaybackTime(), position + kFrame, 1e-6);
    StepSeconds(2); // well past where the old fade would have stopped the player
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_EQ(backend.Audio().PlayCount("music"), 1);
}

TEST_F(AudioManagerTest, PausedMusicResumesOnlyWithTheSwitchOnAndPlayMusicRestartsIt) {
    audio().PlayMusic();
    StepSeconds(1);
    audio().PauseMusic();
    const double held = music().PlaybackTime();
    options().SetMusicOn(false); // a paused player is not playing: no fade to run
    audio().ResumeMusic();
    StepSeconds(0.5);
    EXPECT_TRUE(music().IsPaused());
    EXPECT_EQ(music().PlaybackTime(), held);

    // Written straight to the store, so the setter's own effect on the music does not run and the
    // resume has to come from ResumeMusic.
    Orvik::Save::SaveData::SetBool(Orvik::Save::kOptionMusic, true);
    audio().ResumeMusic();
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_EQ(music().PlaybackTime(), held);

    audio().PauseMusic();
    audio().PlayMusic(); // paused counts as not playing: from the beginning
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_EQ(music().PlaybackTime(), 0);
    // Two starts in all, both from PlayMusic; resuming is not counted as a play.
    EXPECT_EQ(backend.Audio().PlayCount("music"), 2);
}

TEST_F(AudioManagerTest, DuckGoesDownHoldsAndComesBackInOnePointEightSeconds) {
    audio().PlayMusic();
    Step();
    audio().TinyMusicVolume();
    int frame = 0;
    // Times count from the start of the duck, so calls must come in rising order. at(0.15) steps 9
    // frames, and at(0.3) then steps 9 more to reach frame 18. Rounding to whole frames keeps
    // errors from adding up.
    auto at = [&](double seconds) { // steps on to this many seconds after the duck began
        const int target = static_cast<int>(std::lround(seconds * 60));
        Step(target - frame);
        frame = target;
        return Volume();
    };
    const float early = at(0.15);
    EXPECT_LT(early, 1.0f);
    EXPECT_GT(early, 0.2f);
    // The duck takes 0.3 s down to 0.2, holds for 1 s and rises for 0.5 s, 1.8 s in all. So 1.28 s
    // is just before the hold ends at 1.3 s, and 1.55 s is halfway up.
    EXPECT_NEAR(at(0.3), 0.2f, 1e-6);
    EXPECT_NEAR(at(1.28), 0.2f, 1e-6); // held for a second
    const float rising = at(1.55);
    EXPECT_GT(rising, 0.3f);
    EXPECT_LT(rising, 1.0f);
    EXPECT_NEAR(at(1.8), 1.0f, 0.01f);
    Step(2); // the hand-over from the duck's completion to the restore costs a frame
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_FALSE(engine::IsAnimating(music()));
}

TEST_F(AudioManagerTest, SecondDuckRestartsFromTheCurrentVolume) {
    audio().PlayMusic();
    Step();
    audio().TinyMusicVolume();
    StepSeconds(0.5); // held at 0.2, waiting for the restore
    audio().TinyMusicVolume();
    StepSeconds(0.3);
    EXPECT_NEAR(Volume(), 0.2f, 1e-6);
    // Now 1.8 s after the first duck, when its own restore would have been complete. A volume
    // still at 0.2 shows that the second duck cancelled that restore.
    StepSeconds(1.0); // a fresh hold from the second duck
    EXPECT_NEAR(Volume(), 0.2f, 1e-6);
    // The rise of the second duck, plus two frames for the hand-over to the restore.
    StepSeconds(0.5 + 2 * kFrame);
    EXPECT_EQ(Volume(), 1.0f);
}

TEST_F(AudioManagerTest, DuckAndRestoreNeedPlayingMusicAndTheSwitchOn) {
    audio().TinyMusicVolume(); // nothing playing
    audio().RestoreMusicVolume();
    EXPECT_FALSE(engine::IsAnimating(music()));

    audio().PlayMusic();
    Orvik::Save::SaveData::SetBool(Orvik::Save::kOptionMusic, false); // the switch off without its fade
    audio().TinyMusicVolume();
    audio().RestoreMusicVolume();
    // PlayMusic left the player sounding, so here it is the switch alone that turns both calls
    // away.
    EXPECT_FALSE(engine::IsAnimating(music()));
    EXPECT_EQ(Volume(), 1.0f);
}

TEST_F(AudioManagerTest, NoMusicPlayerOrNoClipEndsEveryCallSilently) {
    // From here on the fixture's music() and Volume() must not be used, as they dereference this
    // reference.
    audio().musicSource.Reset();
    audio().PlayMusic();
    audio().StopMusic();
    audio().PauseMusic();
    audio().ResumeMusic();
    audio().TinyMusicVolume();
    audio().RestoreMusicVolume();
    audio().rotateClip.reset();
    audio().PlayAudio(AudioSourceClip::Rotate);
    EXPECT_TRUE(backend.Audio().CallsOf(platform::HeadlessAudio::Op::Play).empty());
    // An effect without a clip must not take a player, so the first one is still free.
    EXPECT_EQ(audio().GetFreeSource(), audio().audioSources[0].Get());
}

TEST_F(AudioManagerTest, SilencedItHoldsNoClipAndTakesNoneLater) {
    // Music and an effect are both sounding, so Silence has to take clips off players in use as
    // well as empty the manager's slots.
    audio().PlayMusic();
    audio().PlayAudio(AudioSourceClip::Clear);
    audio().Silence();
    EXPECT_TRUE(audio().Silenced());
    EXPECT_FALSE(this->music().IsPlaying());
    EXPECT_EQ(this->music().GetClip(), nullptr);
    for (const auto& source : audio().audioSources)
        EXPECT_EQ(source->GetClip(), nullptr);
    for (auto type :
         {AudioSourceClip::Button, AudioSourceClip::Notification, AudioSourceClip::Clear,
          AudioSourceClip::Pickup, AudioSourceClip::Drop, AudioSourceClip::Rotate, AudioSourceClip::Cancel})
        EXPECT_EQ(audio().GetClipbyType(type), nullptr);
    EXPECT_EQ(audio().musicClip, nullptr);

    // The sounds made on the worker arrive after the silence: none is kept, none plays.
    Brisvan::Sound::GameSounds late{Tone("button", 0.02), Tone("popup", 0.02), Tone("clear", 0.02),
                                    Tone("pickup", 0.02), Tone("drop", 0.02),  Tone("rotate", 0.02),
                                    Tone("cancel", 0.02), Tone("music", 1.0)};
    // Taken before the move, while late still holds the clips. They own nothing themselves, so
    // they expire only once no manager slot or player keeps the clip.
    std::weak_ptr<const engine::AudioClip> lateMusic = late.music, lateRotate = late.rotate;
    Brisvan::Sound::ApplyGameSounds(audio(), std::move(late));
    // The other way in for a music clip, which has to refuse it just as ApplyGameSounds does.
    audio().SetMusicClip(Tone("music", 1.0));
    audio().PlayMusic();
    audio().PlayAudio(AudioSourceClip::Rotate);
    EXPECT_TRUE(lateMusic.expired());
    EXPECT_TRUE(lateRotate.expired());
    EXPECT_EQ(this->music().GetClip(), nullptr);
    EXPECT_FALSE(this->music().IsPlaying());
}

} // namespace

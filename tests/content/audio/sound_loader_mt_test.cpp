// The game's sounds made on a worker thread: they reach the sound manager through the main-thread
// queue, music asked for before it existed starts when it comes, and a loader destroyed mid-work
// waits for its worker instead of leaving it to post into a dead runtime.
#include <chrono>
#include <string>
#include <thread>

#include "content/audio/ClipCache.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SoundLoader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/settings/AudioManager.h"
#include "game/settings/OptionManager.h"
#include "tests/game/settings/SettingsFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Brisvan;

class SoundLoaderTest : public settings_test::SettingsFixture {
protected:
    SoundLoaderTest() { managers.audio->Initialize(); }

    // Frames until the sounds are in, at most a minute (the music renders slowly under sanitizers).
    bool StepUntilSounds(int* frames = nullptr) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!managers.audio->buttonClip && std::chrono::steady_clock::now() < giveUp) {
            Step();
            if (frames) ++*frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return managers.audio->buttonClip != nullptr;
    }

    // Its fields set before it wakes, as scene data is.
    void AddLoader(engine::Object& on, bool onWorkerThread = true) {
        engine::Runtime::BuildBatch batch(rt);
        auto* loader = on.AddComponent<Sound::SoundLoader>();
        loader->onWorkerThread = onWorkerThread;
        loader->cacheFolder = cache.Path();
    }

    testing_support::TempFolder cache;
};

TEST_F(SoundLoaderTest, SoundsArriveOnTheMainThreadAndMusicAskedForEarlierStarts) {
    AudioManager& audio = *managers.audio;
    managers.options->SetMusicOn(true);
    audio.PlayMusic(); // the title asks before the music exists
    ASSERT_TRUE(audio.musicSource);
    EXPECT_FALSE(audio.musicSource->IsPlaying());

    AddLoader(*managerObject);
    ASSERT_TRUE(StepUntilSounds());
    for (auto kind :
         {AudioSourceClip::Button, AudioSourceClip::Notification, AudioSourceClip::Clear,
          AudioSourceClip::Pickup, AudioSourceClip::Drop, AudioSourceClip::Rotate, AudioSourceClip::Cancel})
        EXPECT_TRUE(audio.GetClipbyType(kind)) << AudioSourceClipName(kind);
    ASSERT_TRUE(audio.musicClip);
    EXPECT_EQ(audio.musicSource->GetClip(), audio.musicClip);
    EXPECT_TRUE(audio.musicSource->GetLoop());
    EXPECT_TRUE(audio.musicSource->IsPlaying());
}

TEST_F(SoundLoaderTest, MusicSwitchedOffMeanwhileStaysSilent) {
    AudioManager& audio = *managers.audio;
    managers.options->SetMusicOn(true);
    audio.PlayMusic();
    managers.options->SetMusicOn(false); // stops what was asked for
    AddLoader(*managerObject);
    ASSERT_TRUE(StepUntilSounds());
    EXPECT_EQ(audio.musicSource->GetClip(), audio.musicClip);
    EXPECT_FALSE(audio.musicSource->IsPlaying());
}

TEST_F(SoundLoaderTest, WithoutAWorkerTheMainThreadMakesThemAPieceAFrameOnceTheFirstFramesAreUp) {
    AddLoader(*managerObject, false);
    Step(3);
    EXPECT_FALSE(managers.audio->buttonClip); // the first frames did not wait
    StepSeconds(Sound::SoundLoader::kMainThreadDelay);
    // The music takes tens of milliseconds to make: spread a few milliseconds a frame, it needs
    // more than a couple of frames, where made at once it was in by the next.
    int frames = 0;
    ASSERT_TRUE(StepUntilSounds(&frames));
    EXPECT_GT(frames, 2);
    EXPECT_EQ(managers.audio->musicSource->GetClip(), managers.audio->musicClip);

    // Made a piece at a time, the music is the same loop and is kept for the next start.
    const Sound::ClipCache kept(cache.Path() / ("music-" + std::to_string(Sound::kSampleRate) + ".bvsound"),
                                Sound::MusicRecipeKey());
    const Sound::ClipCache::Loaded read = kept.Read("Music");
    ASSERT_EQ(read.status, Sound::ClipCache::Status::Read) << read.reason;
    EXPECT_EQ(read.clip.samples, managers.audio->musicClip->samples);
    EXPECT_EQ(read.clip.samples, Sound::MakeMusic().samples);
}

TEST_F(SoundLoaderTest, DestroyedMidWorkWaitsForItsWorker) {
    engine::Object* holder = rt.CreateObject("Loader");
    AddLoader(*holder);
    rt.Destroy(holder);
    Step(); // the loader's end waits for the worker; what it posted finds the manager still there
    Step();
    EXPECT_TRUE(managers.audio->buttonClip);
}

} // namespace

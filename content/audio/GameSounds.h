// The game's sounds, synthesised by our own code: the seven effects and the music loop, levelled
// to the game's loudness, and the call that hands them to the sound manager. Effects are rendered
// at start (about 3 ms for all seven); the music costs ten times that, so it is rendered once and
// kept in a cache file that later starts read back. The desktop game does both on a worker
// thread, a browser a piece a frame (SoundLoader).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/settings/AudioTypes.h"

namespace Brisvan {
class AudioManager;
}

namespace Brisvan::Sound {

// The soft sounds need nothing above 11 kHz, and half the samples halves the music's rendering.
inline constexpr int kSampleRate = 22050;

inline constexpr double kEffectLoudness = -16; // LUFS over the effect's length
inline constexpr double kMusicLoudness = -20;  // LUFS over the loop

// The music: 80 beats a minute, 12 bars of 4 beats.
inline constexpr double kMusicBpm = 80;
inline constexpr int kMusicBeats = 48;
inline constexpr double kMusicSeconds = kMusicBeats * 60.0 / kMusicBpm; // 36 s

// How long each effect lasts; 0 for a value outside the enumeration.
double EffectSeconds(AudioSourceClip clip);

// The effect named by `clip`, levelled and ending in silence. A value outside the enumeration
// gives an empty clip and a log line.
engine::AudioClip MakeEffect(AudioSourceClip clip, int sampleRate = kSampleRate);

// The music loop, kMusicSeconds long; it repeats without a seam (the notes ringing past the end
// sound at its start).
engine::AudioClip MakeMusic(int sampleRate = kSampleRate);
class LoudnessMeter;

// The same loop made a piece at a time, for a thread that must keep drawing frames between: one
// step is a pad voice, a note with its echoes, or two seconds of one of the levelling's passes.
class MusicRenderer {
public:
    explicit MusicRenderer(int sampleRate = kSampleRate);
    ~MusicRenderer();
    MusicRenderer(MusicRenderer&&) noexcept;
    MusicRenderer& operator=(MusicRenderer&&) noexcept;
    bool Done() const { return phase_ == Phase::Done; }
    void Step(); // nothing once done
    // The loop once done; call it once.
    engine::AudioClip Take();

private:
    enum class Phase { Pads, Notes, Mean, Centre, Measure, Scale, Done };
    // The next piece of a pass over the loop, [from, to); false once the pass is over.
    bool NextPiece(std::size_t& from, std::size_t& to);

    int rate_;
    Phase phase_ = Phase::Pads;
    std::size_t index_ = 0; // in the phase: a voice, a note, a sample
    std::vector<float> loop_;
    double sum_ = 0;
    float peak_ = 0;
    double gain_ = 1;
    std::unique_ptr<LoudnessMeter> meter_; // while measuring
    engine::AudioClip made_;
};

// Names everything the music's samples depend on (the score, the voices, the sample rate, the
// synth's version): a cached rendering with another key is stale.
std::uint64_t MusicRecipeKey(int sampleRate = kSampleRate);

// The music from `cacheFolder`, rendered and stored there when the file is missing, stale or
// damaged (a log line says which). An empty folder renders without a cache.
std::shared_ptr<const engine::AudioClip> LoadMusic(const std::filesystem::path& cacheFolder);

// Every clip the sound manager plays. Making them touches no game object, so it may run on any
// thread.
struct GameSounds {
    std::shared_ptr<const engine::AudioClip> button, popup, clear, pickup, drop, rotate, cancel, music;
};
GameSounds MakeGameSounds(const std::filesystem::path& cacheFolder);

// The same a piece at a time: each step an effect, the cache's read, a piece of the music
// (MusicRenderer) or the cache's write, none more than a few milliseconds.
class GameSoundsMaker {
public:
    explicit GameSoundsMaker(std::filesystem::path cacheFolder);
    bool Done() const { return phase_ == Phase::Done; }
    void Step(); // nothing once done
    // The sounds once done; call it once.
    GameSounds Take();

private:
    enum class Phase { Effects, ReadCache, Render, Done };
    std::filesystem::path cacheFolder_;
    Phase phase_ = Phase::Effects;
    int effect_ = 0;
    MusicRenderer music_;
    GameSounds made_;
};

// Sets every clip field of the sound manager; music given after its Initialize is bound to the
// music player then.
void ApplyGameSounds(AudioManager& audio, GameSounds sounds);

} // namespace Brisvan::Sound

// The music's cache file: rendered once and read back exactly, rendered again when its recipe
// changes or the file is damaged (a log line, never a crash), and the sound manager's clips.
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "content/audio/ClipCache.h"
#include "content/audio/GameSounds.h"
#include "engine/services/Log.h"
#include "game/settings/AudioManager.h"
#include "tests/support/TempFolder.h"

namespace {

namespace Sound = Brisvan::Sound;
using Sound::ClipCache;
using testing_support::TempFolder;

// A small clip with every kind of value the cache must keep bit for bit.
engine::AudioClip Sample(int seed = 1) {
    engine::AudioClip clip;
    clip.name = "made";
    clip.sampleRate = 22050;
    // The remainder runs from 0 to 2000, so the values stay between -1000/1001 and 1000/1001,
    // inside full scale; with seed 1 the first is -999/1001.
    for (int i = 0; i < 5000; ++i)
        clip.samples.push_back(static_cast<float>(((i * 37 + seed) % 2001) - 1000) / 1001.0f);
    // Equal to 0.0f under ==, so only a comparison of bytes notices a lost sign; the tiny value
    // after it would vanish in an integer sample format.
    clip.samples.push_back(-0.0f);
    clip.samples.push_back(1e-30f);
    return clip;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Members are built in the order they are declared: file needs folder, and cache needs file. The
// renders count, raised by Load's callback, tells a test whether a clip was rendered or read back.
class ClipCacheTest : public testing::Test {
protected:
    ClipCacheTest() { engine::Log::SetQuiet(true); }

    engine::AudioClip Load(const ClipCache& c) {
        return c.LoadOrRender("Music", [this] {
            ++renders;
            return Sample();
        });
    }

    TempFolder folder;
    std::filesystem::path file = folder / "sub" / "music.bvsound";
    ClipCache cache{file, 0x1234};
    int renders = 0;
    engine::LogCapture log;
};

TEST_F(ClipCacheTest, RendersOnceThenReadsTheSameSamplesBack) {
    const engine::AudioClip first = Load(cache);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(first.name, "Music");
    ASSERT_TRUE(std::filesystem::exists(file)); // its folder made on the way
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    const engine::AudioClip again = Load(cache);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(again.name, "Music");
    EXPECT_EQ(again.sampleRate, first.sampleRate);
    ASSERT_EQ(again.samples.size(), first.samples.size());
    // Compares bytes rather than values, since == would take -0.0f for 0.0f; the size check above
    // has to stop the test first, or this could read past the shorter buffer.
    EXPECT_EQ(std::memcmp(again.samples.data(), first.samples.data(), first.samples.size() * 4), 0);
    EXPECT_FALSE(log.Contains("Sound cache"));
}

TEST_F(ClipCacheTest, AnotherRecipeRendersAgainAndReplacesTheFile) {
    Load(cache);
    const ClipCache changed(file, 0x5678);
    // Read comes before Load, which writes the file again under the new key; after that the two
    // caches swap roles, because one file holds one recipe.
    EXPECT_EQ(changed.Read("Music").status, ClipCache::Status::Stale);
    Load(changed);
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(log.Contains("another recipe"));
    EXPECT_EQ(changed.Read("Music").status, ClipCache::Status::Read);
    EXPECT_EQ(cache.Read("Music").status, ClipCache::Status::Stale);
}

TEST_F(ClipCacheTest, ADamagedFileIsALogLineAndARenderNeverACrash) {
    Load(cache);
    const std::string good = ReadBytes(file);
    ASSERT_GT(good.size(), ClipCache::kHeaderBytes + 100);
    // Changes one bit in a copy, so the byte at that place is sure to differ and good stays whole
    // for the next case.
    const auto flip = [&](std::size_t at) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ 0x10);
        return b;
    };
    // The fixed offsets follow the header's layout and have to move with it. The four bytes added
    // by "longer" are the size of one whole sample, so a check for a multiple of four would let
    // them pass; 401 bytes past the header is the second byte of sample 100 (4 * 100 + 1).
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"text", "not a sound at all"},
        {"header only", good.substr(0, ClipCache::kHeaderBytes)},
        {"cut short", good.substr(0, good.size() / 2)},
        {"cut mid sample", good.substr(0, good.size() - 1)},
        {"longer", good + "xyz!"},
        {"magic", flip(0)},
        {"sample count", flip(24)},
        {"sample rate", std::string(good).replace(12, 4, std::string(4, '\0'))},
        {"checksum", flip(40)},
        {"one sample", flip(ClipCache::kHeaderBytes + 401)},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        WriteBytes(file, d.bytes);
        EXPECT_EQ(cache.Read("Music").status, ClipCache::Status::Damaged);
        log.Clear();
        renders = 0;
        const engine::AudioClip clip = Load(cache);
        EXPECT_EQ(renders, 1);
        EXPECT_EQ(clip.samples, Sample().samples);
        EXPECT_TRUE(log.Contains("damaged"));
        // The rewritten file must match byte for byte, so the format can hold nothing that varies
        // between writes, such as a time.
        EXPECT_TRUE(ReadBytes(file) == good) << "not repaired for the next run";
    }
}

TEST_F(ClipCacheTest, SamplesNoSoundCouldHaveAreRefusedEvenWithAGoodChecksum) {
    // Each bad clip goes through Write itself, so the checksum fits and only a look at the values
    // can refuse it; 4.0 is finite but four times full scale.
    for (float wild :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 4.0f}) {
        engine::AudioClip bad = Sample();
        bad.samples[10] = wild;
        ASSERT_TRUE(cache.Write(bad));
        EXPECT_EQ(cache.Read("Music").status, ClipCache::Status::Damaged) << wild;
    }
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenStillGivesTheSound) {
    // A plain file in the folder's place makes creating the folder fail whatever rights the user
    // has.
    folder.Write("blocked", "a file where the folder should be");
    const ClipCache blocked(folder / "blocked" / "music.bvsound", 1);
    const engine::AudioClip clip = blocked.LoadOrRender("Music", [] { return Sample(); });
    EXPECT_EQ(clip.samples, Sample().samples);
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_EQ(blocked.Read("Music").status, ClipCache::Status::Missing);
}

// The real music through its cache, and every clip on the sound manager.
TEST(GameSounds, TheMusicComesFromItsCacheOnTheSecondStart) {
    engine::Log::SetQuiet(true);
    TempFolder folder;
    engine::LogCapture log;
    const auto rendered = Sound::LoadMusic(folder.Path());
    ASSERT_TRUE(rendered);
    const std::filesystem::path file = folder / ("music-" + std::to_string(Sound::kSampleRate) + ".bvsound");
    ASSERT_TRUE(std::filesystem::exists(file));
    // Taken before the second load, as a new write would move it.
    const auto written = std::filesystem::last_write_time(file);

    const auto read = Sound::LoadMusic(folder.Path());
    EXPECT_EQ(read->samples, rendered->samples);
    EXPECT_EQ(read->sampleRate, Sound::kSampleRate);
    EXPECT_EQ(read->name, "Music");
    EXPECT_EQ(std::filesystem::last_write_time(file), written); // read, not rendered and written again
    EXPECT_EQ(ClipCache(file, Sound::MusicRecipeKey()).Read("Music").status, ClipCache::Status::Read);
    EXPECT_EQ(ClipCache(file, Sound::MusicRecipeKey() + 1).Read("Music").status, ClipCache::Status::Stale);
    EXPECT_FALSE(log.Contains("Sound cache"));
}

TEST(GameSounds, EveryClipFieldOfTheSoundManagerHoldsItsEffect) {
    Brisvan::AudioManager audio;
    Sound::ApplyGameSounds(audio, Sound::MakeGameSounds({})); // no cache folder: the music is rendered
    ASSERT_TRUE(audio.musicClip);
    EXPECT_EQ(audio.musicClip->name, "Music");
    EXPECT_GE(audio.musicClip->LengthSeconds(), 30);
    // Values 0 to 6 are cast straight to the enumeration; an effect added after them needs a
    // higher bound here.
    for (int i = 0; i <= 6; ++i) {
        const auto kind = static_cast<Brisvan::AudioSourceClip>(i);
        const auto clip = audio.GetClipbyType(kind);
        ASSERT_TRUE(clip) << i;
        EXPECT_EQ(clip->name, Brisvan::AudioSourceClipName(kind));
        // Effects render the same each time, so a fresh render can be compared; two swapped fields
        // would fail here.
        EXPECT_EQ(clip->samples, Sound::MakeEffect(kind).samples);
    }
}

} // namespace

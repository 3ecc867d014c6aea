// The game's synthesised sounds as a player would hear them: levels (the meter itself, then every
// clip against its target and the -3 dBFS ceiling), lengths and clean ends, the pitch shapes the
// look asks for, and the music's seamless loop.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/GameSounds.h"
#include "content/audio/Loudness.h"
#include "engine/services/Log.h"

namespace {

using Brisvan::AudioSourceClip;
namespace Sound = Brisvan::Sound;

constexpr AudioSourceClip kEffects[] = {
    AudioSourceClip::Pickup, AudioSourceClip::Drop,         AudioSourceClip::Cancel, AudioSourceClip::Rotate,
    AudioSourceClip::Clear,  AudioSourceClip::Notification, AudioSourceClip::Button,
};
constexpr double kToleranceLu = 1.5;
constexpr float kCeiling = 0.708f; // -3 dBFS

std::vector<float> SineWave(double hz, double seconds, int rate, float amplitude = 1) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude *
               static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return s;
}

// The power at one frequency over samples [from, to), by the Goertzel recurrence.
double PowerAt(const std::vector<float>& s, int rate, double hz, std::size_t from, std::size_t to) {
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double a = 0, b = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) {
        const double c = s[i] + k * a - b;
        b = a, a = c;
    }
    return a * a + b * b - k * a * b;
}

// The strongest frequency between 200 Hz and 4 kHz, in 10 Hz steps, over seconds [from, to).
double DominantHz(const engine::AudioClip& clip, double from, double to) {
    const auto a = static_cast<std::size_t>(from * clip.sampleRate),
               b = static_cast<std::size_t>(to * clip.sampleRate);
    double best = 0, bestPower = -1;
    for (double hz = 200; hz <= 4000; hz += 10) {
        const double p = PowerAt(clip.samples, clip.sampleRate, hz, a, b);
        if (p > bestPower) best = hz, bestPower = p;
    }
    return best;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// --- the meter ---

TEST(LoudnessMeter, ReadsAFullScaleSineAt997HzAsMinus3LufsAtEveryRate) {
    for (int rate : {22050, 44100, 48000}) {
        EXPECT_NEAR(Sound::Loudness(SineWave(997, 2, rate), rate), -3.01, 0.05) << rate << " Hz";
        EXPECT_NEAR(Sound::Loudness(SineWave(997, 2, rate, 0.5f), rate), -9.03, 0.05) << rate << " Hz";
    }
    EXPECT_LE(Sound::Loudness(std::vector<float>(1000, 0.0f), 22050), -100);
    EXPECT_LE(Sound::Loudness({}, 22050), -100);
}

TEST(LoudnessMeter, FedAPieceAtATimeReadsWhatTheWholeSoundReads) {
    std::vector<float> sound = SineWave(440, 3, 22050, 0.3f);
    for (std::size_t i = 0; i < sound.size(); i += 7)
        sound[i] += 0.2f; // something for the shelf and the high-pass to weigh
    for (bool looped : {false, true}) {
        const double whole = Sound::Loudness(sound, 22050, looped);
        for (std::size_t piece : {1u, 4410u, 22050u, 30000u}) {
            Sound::LoudnessMeter meter(22050);
            if (looped) meter.Settle(sound.data() + sound.size() - 22050, 22050);
            for (std::size_t from = 0; from < sound.size(); from += piece)
                meter.Add(sound.data() + from, std::min(piece, sound.size() - from));
            EXPECT_EQ(meter.Lufs(), whole) << "pieces of " << piece << (looped ? ", looped" : "");
        }
    }
    EXPECT_EQ(Sound::LoudnessMeter(22050).Lufs(), -200);
}

TEST(LoudnessMeter, WeighsRumbleDownAndPresenceUp) {
    const double mid = Sound::Loudness(SineWave(997, 2, 44100), 44100);
    EXPECT_LT(Sound::Loudness(SineWave(20, 2, 44100), 44100), mid - 6);     // the high-pass
    EXPECT_GT(Sound::Loudness(SineWave(6000, 2, 44100), 44100), mid + 2.5); // the head's shelf
}

TEST(LoudnessMeter, NormaliseMeetsTheTargetUnlessThePeakWouldPassTheCeiling) {
    std::vector<float> tone = SineWave(440, 1, 22050, 0.01f);
    const Sound::Level reached = Sound::Normalise(tone, 22050, -16);
    EXPECT_NEAR(reached.lufs, -16, 0.01);
    EXPECT_NEAR(Sound::Loudness(tone, 22050), -16, 0.01);

    // One click in a second of silence cannot be -16 LUFS under the ceiling: the peak wins.
    std::vector<float> click(22050, 0.0f);
    click[100] = 0.01f;
    const Sound::Level held = Sound::Normalise(click, 22050, -16);
    EXPECT_FLOAT_EQ(Sound::Peak(click), Sound::kPeakCeiling);
    EXPECT_FLOAT_EQ(held.peak, Sound::kPeakCeiling);
    EXPECT_LT(held.lufs, -30);
}

// --- the effects ---

class EffectTest : public testing::TestWithParam<int> {}; // the sample rate

TEST_P(EffectTest, EveryEffectHasItsLengthItsLevelAndCleanEnds) {
    const int rate = GetParam();
    for (AudioSourceClip kind : kEffects) {
        SCOPED_TRACE(std::string(Brisvan::AudioSourceClipName(kind)));
        const engine::AudioClip clip = Sound::MakeEffect(kind, rate);
        EXPECT_EQ(clip.name, Brisvan::AudioSourceClipName(kind));
        EXPECT_EQ(clip.sampleRate, rate);
        ASSERT_GT(Sound::EffectSeconds(kind), 0);
        ASSERT_EQ(clip.samples.size(),
                  static_cast<std::size_t>(std::lround(Sound::EffectSeconds(kind) * rate)));
        for (float s : clip.samples)
            ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= kCeiling) << s;
        EXPECT_NEAR(Sound::Loudness(clip.samples, rate), Sound::kEffectLoudness, kToleranceLu);
        // No click as it starts or stops: the first and last millisecond are near silence.
        const auto ms = static_cast<std::size_t>(rate / 1000);
        EXPECT_LT(std::abs(clip.samples.front()), 0.01f);
        EXPECT_LT(Rms(clip.samples, clip.samples.size() - ms, clip.samples.size()), 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, EffectTest, testing::Values(Sound::kSampleRate, 44100));

TEST(Effects, HaveTheLengthsTheLookGives) {
    EXPECT_DOUBLE_EQ(Sound::EffectSeconds(AudioSourceClip::Rotate), 0.040);
    EXPECT_DOUBLE_EQ(Sound::EffectSeconds(AudioSourceClip::Notification), 0.150);
    EXPECT_LT(Sound::EffectSeconds(AudioSourceClip::Button), Sound::EffectSeconds(AudioSourceClip::Rotate));
    EXPECT_GT(Sound::EffectSeconds(AudioSourceClip::Clear), 0.6); // the arpeggio, then its tail
    for (AudioSourceClip shortOne : {AudioSourceClip::Pickup, AudioSourceClip::Drop, AudioSourceClip::Cancel})
        EXPECT_LE(Sound::EffectSeconds(shortOne), 0.150);
}

TEST(Effects, AreTheSameOnEveryRender) {
    for (AudioSourceClip kind : kEffects)
        EXPECT_EQ(Sound::MakeEffect(kind).samples, Sound::MakeEffect(kind).samples)
            << Brisvan::AudioSourceClipName(kind);
}

TEST(Effects, AValueOutsideTheEnumerationIsSilentWithALogLine) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    const engine::AudioClip clip = Sound::MakeEffect(static_cast<AudioSourceClip>(42));
    EXPECT_TRUE(clip.samples.empty());
    EXPECT_TRUE(log.Contains("no effect 42"));
    EXPECT_EQ(Sound::EffectSeconds(static_cast<AudioSourceClip>(-1)), 0);
}

TEST(Effects, TheRotationIsAClickNear900HzThatDiesFast) {
    const engine::AudioClip rotate = Sound::MakeEffect(AudioSourceClip::Rotate);
    EXPECT_NEAR(DominantHz(rotate, 0, 0.040), 900, 100);
    const auto tenMs = static_cast<std::size_t>(rotate.sampleRate / 100);
    EXPECT_LT(Rms(rotate.samples, 3 * tenMs, 4 * tenMs), 0.1 * Rms(rotate.samples, 0, tenMs));
}

TEST(Effects, TheRisingSoundsRiseInPitch) {
    // Windows over each new tone's first part; the pitch of each must be above the one before.
    struct Case {
        AudioSourceClip kind;
        std::vector<double> windowStarts;
        double window;
    };
    const Case cases[] = {
        {AudioSourceClip::Notification, {0.0, 0.075}, 0.06},
        {AudioSourceClip::Clear, {0.0, 0.15, 0.30, 0.45}, 0.12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Brisvan::AudioSourceClipName(c.kind)));
        const engine::AudioClip clip = Sound::MakeEffect(c.kind);
        double previous = 0;
        for (double start : c.windowStarts) {
            const double hz = DominantHz(clip, start, start + c.window);
            EXPECT_GT(hz, previous * 1.1) << "window at " << start << " s";
            previous = hz;
        }
    }
}

// --- the music ---

class MusicTest : public testing::Test {
protected:
    static void SetUpTestSuite() { music_ = new engine::AudioClip(Sound::MakeMusic()); }
    static void TearDownTestSuite() { delete music_; }
    static const engine::AudioClip& Music() { return *music_; }

private:
    static inline engine::AudioClip* music_ = nullptr;
};

TEST_F(MusicTest, IsALoopOfAtLeast30SecondsAtTheMusicLevel) {
    const engine::AudioClip& m = Music();
    EXPECT_EQ(m.name, "Music");
    EXPECT_EQ(m.sampleRate, Sound::kSampleRate);
    EXPECT_GE(m.LengthSeconds(), 30);
    EXPECT_EQ(m.samples.size(), static_cast<std::size_t>(std::lround(Sound::kMusicSeconds * m.sampleRate)));
    EXPECT_LE(Sound::Peak(m.samples), kCeiling);
    EXPECT_NEAR(Sound::Loudness(m.samples, m.sampleRate, true), Sound::kMusicLoudness, kToleranceLu);
    // Calm all through: no three seconds stand far above the whole.
    EXPECT_LT(Sound::LoudestShortTerm(m.samples, m.sampleRate), Sound::kMusicLoudness + 3);
    EXPECT_LT(Sound::kMusicLoudness, Sound::kEffectLoudness);
}

TEST_F(MusicTest, JoinsItsEndToItsStartWithoutAStepAndHasNoOffset) {
    const std::vector<float>& s = Music().samples;
    const std::size_t n = s.size();
    // Played round, sample i - 1 of the loop is followed by sample i, and the last by the first.
    const auto at = [&](std::size_t i) { return s[i % n]; };
    const auto step = [&](std::size_t i) { return std::abs(at(i) - at(i - 1)); };
    const auto bend = [&](std::size_t i) { return std::abs(at(i) - 2 * at(i - 1) + at(i - 2)); };
    float largestStep = 0;
    for (std::size_t i = 1; i < n; ++i)
        largestStep = std::max(largestStep, step(i));
    EXPECT_LE(step(n), largestStep);
    // Sharper: the seam moves no more, and turns no sharper, than the music within 10 ms either
    // side of it. A voice cut off at the end (not carried round to the start) fails this.
    const std::size_t near = static_cast<std::size_t>(Music().sampleRate / 100);
    float nearStep = 0, nearBend = 0;
    for (std::size_t i = n - near; i <= n + near; ++i)
        if (i < n || i > n + 1)
            nearStep = std::max(nearStep, step(i)), nearBend = std::max(nearBend, bend(i));
    EXPECT_LE(step(n), nearStep);
    EXPECT_LE(bend(n), nearBend);
    EXPECT_LE(bend(n + 1), nearBend);
    double sum = 0;
    for (float x : s)
        sum += x;
    EXPECT_LT(std::abs(sum / static_cast<double>(n)), 1e-4);
}

TEST_F(MusicTest, IsTheSameOnEveryRenderAndItsKeyNamesTheRate) {
    EXPECT_EQ(Sound::MakeMusic().samples, Music().samples);
    EXPECT_EQ(Sound::MusicRecipeKey(), Sound::MusicRecipeKey());
    EXPECT_NE(Sound::MusicRecipeKey(22050), Sound::MusicRecipeKey(44100));
}

} // namespace

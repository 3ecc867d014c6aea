// The music: a calm loop in C major pentatonic at 80 beats a minute, triangle pads under a soft
// sine pluck with a dotted-eighth echo. Every voice is written into the loop modulo its length,
// so whatever rings past the end sounds at the start and the loop has no seam; the slow swell of
// the pads is periodic over the loop too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/audio/Loudness.h"
#include "content/audio/Synth.h"
#include "utility/common/Common.h"

namespace Brisvan::Sound {
namespace {

// Bump when a change to the code below changes the samples; the score and the constants are in
// the recipe key already.
constexpr int kSynthVersion = 1;

struct Note {
    double beat;  // onset
    int midi;     // C4 = 60
    double beats; // held
};

struct Chord {
    int beat;
    int beats;
    int midi[4];
};

// Two bars each: Cadd9, Am7, Em7, G6sus4, Cadd9, Dsus4 (which leans back into the first chord).
constexpr Chord kChords[] = {
    {0, 8, {48, 55, 62, 64}},  {8, 8, {45, 52, 55, 60}},  {16, 8, {40, 55, 62, 64}},
    {24, 8, {43, 50, 57, 60}}, {32, 8, {48, 55, 62, 67}}, {40, 8, {38, 55, 57, 62}},
};

constexpr Note kMelody[] = {
    {0, 76, 1.5},  {1.5, 74, 0.5},  {2, 72, 1},    {3, 67, 1},      {4, 69, 1.5}, {5.5, 72, 0.5}, {6, 74, 2},
    {8, 76, 1},    {9, 79, 1},      {10, 76, 1},   {11, 74, 1},     {12, 72, 2},  {14, 69, 1},    {15, 72, 1},
    {16, 67, 1.5}, {17.5, 69, 0.5}, {18, 74, 1},   {19, 76, 1},     {20, 79, 2},  {22, 76, 1},    {23, 74, 1},
    {24, 74, 1.5}, {25.5, 72, 0.5}, {26, 69, 1},   {27, 67, 1},     {28, 69, 1},  {29, 72, 1},    {30, 74, 2},
    {32, 76, 1},   {33, 79, 1},     {34, 81, 1.5}, {35.5, 79, 0.5}, {36, 76, 1},  {37, 74, 1},    {38, 72, 2},
    {40, 74, 1},   {41, 69, 1},     {42, 67, 1},   {43, 69, 1},     {44, 74, 3},
};

// The voices.
constexpr double kPadAttack = 1.6, kPadRelease = 2.0; // seconds
constexpr double kPadDetuneCents = 4;
constexpr double kPadGain = 0.11, kPadBassGain = 0.16;
constexpr double kSwellSeconds = 6, kSwellDepth = 0.12; // kMusicSeconds is a whole number of swells
constexpr double kPluckGain = 0.30, kPluckDecay = 0.45, kPluckRing = 2.2; // seconds it may ring
constexpr double kEchoSeconds = 0.75 * 60 / kMusicBpm;                    // a dotted eighth
constexpr double kEchoGains[2] = {0.30, 0.10};
static_assert(static_cast<int>(kMusicSeconds / kSwellSeconds) * kSwellSeconds == kMusicSeconds,
              "the swell must repeat with the loop");

double Hz(int midi) {
    return 440 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds `voice` into the loop from `start`, wrapping at the end.
void AddWrapped(std::vector<float>& loop, std::size_t start, const std::vector<float>& voice, float gain) {
    const std::size_t n = loop.size();
    std::size_t j = start % n;
    for (float v : voice) {
        loop[j] += v * gain;
        if (++j == n) j = 0;
    }
}

std::size_t At(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// The envelopes and the swell change slowly, so the pads compute them once per block and glide
// between: per sample, the pads were nine tenths of the music's cost.
constexpr std::size_t kControlBlock = 32;

void AddPad(std::vector<float>& loop, int rate, double start, double held, int midi, double gain,
            int voiceIndex) {
    const double hz = Hz(midi), spread = std::pow(2.0, kPadDetuneCents / 1200);
    const double len = held + kPadRelease;
    const std::size_t count = At(len, rate), n = loop.size();
    const std::size_t first = At(start, rate) % n;
    // Each voice swells at its own point of the cycle so the chord breathes rather than pumps.
    const double swellPhase = voiceIndex * 0.23, swellStep = 1.0 / (kSwellSeconds * rate);
    const auto level = [&](std::size_t i) {
        const double t = static_cast<double>(i) / rate;
        const float env = FadeIn(t, kPadAttack) * (t < held ? 1.0f : FadeOut(t, len, kPadRelease));
        // Read by the place in the loop, not in the note, so the swell repeats with the loop.
        const double loopPlace = static_cast<double>((first + i) % n) * swellStep;
        return static_cast<float>(gain) * env *
               (1 + static_cast<float>(kSwellDepth) * Sine(loopPlace + swellPhase));
    };
    // Two detuned triangles, their phases kept a quarter ahead so each starts at 0 and rises.
    double pa = 0.25, pb = 0.25 + 0.37;
    const double da = hz / spread / rate, db = hz * spread / rate;
    std::size_t j = first;
    float from = level(0);
    for (std::size_t block = 0; block < count; block += kControlBlock) {
        const std::size_t end = std::min(count, block + kControlBlock);
        const float to = level(end), slope = (to - from) / static_cast<float>(kControlBlock);
        float g = from;
        for (std::size_t i = block; i < end; ++i) {
            const float ta = static_cast<float>(1 - 4 * std::abs(pa - 0.5));
            const float tb = static_cast<float>(1 - 4 * std::abs(pb - 0.5));
            loop[j] += g * 0.5f * (ta + tb);
            g += slope;
            if ((pa += da) >= 1) pa -= 1;
            if ((pb += db) >= 1) pb -= 1;
            if (++j == n) j = 0;
        }
        from = to;
    }
}

// One pluck, its echoes added by the caller: a sine with a touch of octave and a third partial
// that dulls quickly. Only its first and last moments are shaped; between, it decays as a product
// per sample (an exp per sample cost more than the tone).
std::vector<float> Pluck(int rate, double held, int midi) {
    const double len = std::min(held + 0.3, kPluckRing);
    constexpr double kAttack = 0.004, kRelease = 0.25;
    std::vector<float> out(At(len, rate));
    Oscillator osc(rate);
    const double hz = Hz(midi);
    const double fall = std::exp(-1 / (kPluckDecay * rate)), dull = std::exp(-1 / (0.1 * rate));
    double decay = 1, bright = 0.12;
    for (float& sample : out) {
        const double p = osc.Next(hz);
        sample = static_cast<float>((Sine(p) + 0.25f * Sine(2 * p) + bright * Sine(3 * p)) * decay);
        decay *= fall, bright *= dull;
    }
    const std::size_t attack = std::min(out.size(), At(kAttack, rate));
    for (std::size_t i = 0; i < attack; ++i)
        out[i] *= FadeIn(static_cast<double>(i) / rate, kAttack);
    const std::size_t release = std::min(out.size(), At(kRelease, rate));
    for (std::size_t i = out.size() - release; i < out.size(); ++i)
        out[i] *= FadeOut(static_cast<double>(i) / rate, len, kRelease);
    return out;
}

} // namespace

MusicRenderer::MusicRenderer(int sampleRate) : rate_(sampleRate) {
    made_.name = "Music";
    made_.sampleRate = sampleRate;
    if (sampleRate > 0)
        loop_.assign(At(kMusicSeconds, sampleRate), 0.0f);
    else
        phase_ = Phase::Done;
}

MusicRenderer::~MusicRenderer() = default;
MusicRenderer::MusicRenderer(MusicRenderer&&) noexcept = default;
MusicRenderer& MusicRenderer::operator=(MusicRenderer&&) noexcept = default;

bool MusicRenderer::NextPiece(std::size_t& from, std::size_t& to) {
    if (index_ >= loop_.size()) {
        index_ = 0;
        return false;
    }
    from = index_;
    to = std::min(loop_.size(), from + static_cast<std::size_t>(2 * rate_));
    index_ = to;
    return true;
}

void MusicRenderer::Step() {
    const double beat = 60 / kMusicBpm;
    std::size_t from = 0, to = 0;
    switch (phase_) {
    case Phase::Pads: {
        const Chord& c = kChords[index_ / 4];
        const int v = static_cast<int>(index_ % 4);
        AddPad(loop_, rate_, c.beat * beat, c.beats * beat, c.midi[v], v == 0 ? kPadBassGain : kPadGain, v);
        if (++index_ == std::size(kChords) * 4) index_ = 0, phase_ = Phase::Notes;
        return;
    }
    case Phase::Notes: {
        const Note& note = kMelody[index_];
        const std::vector<float> pluck = Pluck(rate_, note.beats * beat, note.midi);
        AddWrapped(loop_, At(note.beat * beat, rate_), pluck, static_cast<float>(kPluckGain));
        for (int e = 0; e < 2; ++e)
            AddWrapped(loop_, At(note.beat * beat + (e + 1) * kEchoSeconds, rate_), pluck,
                       static_cast<float>(kPluckGain * kEchoGains[e]));
        if (++index_ == std::size(kMelody)) index_ = 0, phase_ = Phase::Mean;
        return;
    }
    // Triangles under envelopes leave a trace of offset; taking the mean keeps the loop periodic.
    case Phase::Mean:
        if (NextPiece(from, to)) {
            for (std::size_t i = from; i < to; ++i)
                sum_ += loop_[i];
            return;
        }
        sum_ /= static_cast<double>(loop_.size());
        phase_ = Phase::Centre;
        return;
    case Phase::Centre:
        if (NextPiece(from, to)) {
            for (std::size_t i = from; i < to; ++i)
                loop_[i] = static_cast<float>(loop_[i] - sum_);
            return;
        }
        phase_ = Phase::Measure;
        return;
    // Levelled as Normalise does, measured as heard on a later pass (the filters settled on the
    // loop's last second).
    case Phase::Measure:
        if (!meter_) {
            meter_ = std::make_unique<LoudnessMeter>(rate_);
            const std::size_t tail = std::min(loop_.size(), static_cast<std::size_t>(rate_));
            meter_->Settle(loop_.data() + loop_.size() - tail, tail);
            return;
        }
        if (NextPiece(from, to)) {
            meter_->Add(loop_.data() + from, to - from);
            for (std::size_t i = from; i < to; ++i)
                peak_ = std::max(peak_, std::abs(loop_[i]));
            return;
        }
        if (const double now = meter_->Lufs(); now > -200 && peak_ > 0)
            gain_ = std::min(std::pow(10.0, (kMusicLoudness - now) / 20),
                             static_cast<double>(kPeakCeiling) / peak_);
        meter_.reset();
        phase_ = Phase::Scale;
        return;
    case Phase::Scale:
        if (NextPiece(from, to)) {
            for (std::size_t i = from; i < to; ++i)
                loop_[i] = static_cast<float>(loop_[i] * gain_);
            return;
        }
        phase_ = Phase::Done;
        return;
    case Phase::Done:
        return;
    }
}

engine::AudioClip MusicRenderer::Take() {
    made_.samples = std::move(loop_);
    loop_.clear();
    return std::move(made_);
}

engine::AudioClip MakeMusic(int sampleRate) {
    MusicRenderer renderer(sampleRate);
    while (!renderer.Done())
        renderer.Step();
    return renderer.Take();
}

std::uint64_t MusicRecipeKey(int sampleRate) {
    std::string recipe = "music v" + std::to_string(kSynthVersion) + " rate " + std::to_string(sampleRate);
    char buffer[96];
    const auto add = [&](const char* format, auto... values) {
        std::snprintf(buffer, sizeof buffer, format, values...);
        recipe += buffer;
    };
    add(" bpm %.6g beats %d", kMusicBpm, kMusicBeats);
    for (const Chord& c : kChords)
        add(" chord %d %d %d %d %d %d", c.beat, c.beats, c.midi[0], c.midi[1], c.midi[2], c.midi[3]);
    for (const Note& n : kMelody)
        add(" note %.6g %d %.6g", n.beat, n.midi, n.beats);
    add(" pad %.6g %.6g %.6g %.6g %.6g", kPadAttack, kPadRelease, kPadDetuneCents, kPadGain, kPadBassGain);
    add(" swell %.6g %.6g", kSwellSeconds, kSwellDepth);
    add(" pluck %.6g %.6g %.6g", kPluckGain, kPluckDecay, kPluckRing);
    add(" echo %.6g %.6g %.6g", kEchoSeconds, kEchoGains[0], kEchoGains[1]);
    add(" level %.6g", kMusicLoudness);
    const std::string digest = Orvik::Common::CreateMD5(recipe);
    return std::stoull(digest.substr(0, 16), nullptr, 16);
}

} // namespace Brisvan::Sound

/*
 * Builds the shared sine table and works out the filter, envelope and reverb. The table is filled
 * once and then only read, while a Reverb carries its delay lines from sample to sample, so one
 * sound's samples must go through it in order.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brisvan::Sound {
namespace Detail {

// Filled on the first call; C++ makes that initialisation safe when several threads arrive
// together.
const std::array<float, kSineTableSize + 1>& SineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> t{};
        // Runs one entry past the cycle so that Sine can read t[i + 1] at the last index, 4095,
        // without wrapping.
        for (int i = 0; i <= kSineTableSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2 * std::numbers::pi * i / static_cast<double>(kSineTableSize)));
        return t;
    }();
    return table;
}

} // namespace Detail

namespace {

// Never shorter than one sample, since Process reads the buffer before it checks the index.
std::vector<float> DelayLine(int sampleRate, double seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::max(1L, std::lround(seconds * sampleRate))),
                              0.0f);
}

} // namespace

OnePole::OnePole(double cutoffHz, double sampleRate)
    : coeff_(static_cast<float>(1 - std::exp(-2 * std::numbers::pi * cutoffHz / sampleRate))) {}

// With attack 0.01, hold 0.02 and tau 0.1, t = 0.13 is 0.1 s into the fall and gives exp(-1),
// about 0.37. A zero attack skips the division.
float AttackHoldDecay(double t, double attack, double hold, double tau) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    t -= attack;
    if (t < hold) return 1;
    return static_cast<float>(std::exp(-(t - hold) / tau));
}

Reverb::Reverb(int sampleRate, double decaySeconds) {
    // Mutually prime-ish delays keep the combs' echoes from piling up on one beat.
    constexpr double kCombs[4] = {0.0297, 0.0371, 0.0411, 0.0437};
    constexpr double kAllpasses[2] = {0.0050, 0.0017};
    for (int i = 0; i < 4; ++i) {
        combs_[i].buffer = DelayLine(sampleRate, kCombs[i]);
        // Taken from the rounded length, so the gain fits the real delay: about 0.0297 s with a 1
        // s decay gives 0.81.
        const double delay = static_cast<double>(combs_[i].buffer.size()) / sampleRate;
        // Each pass through the comb loses 60 dB / decaySeconds of level.
        combs_[i].gain = static_cast<float>(std::pow(10.0, -3 * delay / decaySeconds));
    }
    for (int i = 0; i < 2; ++i) {
        allpasses_[i].buffer = DelayLine(sampleRate, kAllpasses[i]);
        allpasses_[i].gain = 0.7f;
    }
}

float Reverb::Process(float in) {
    float sum = 0;
    for (Line& c : combs_) {
        // Read before it is overwritten, so the sample is exactly one buffer length old.
        const float out = c.buffer[c.at];
        c.buffer[c.at] = in + out * c.gain;
        if (++c.at == c.buffer.size()) c.at = 0;
        sum += out;
    }
    float x = sum * 0.25f;
    for (Line& a : allpasses_) {
        const float delayed = a.buffer[a.at];
        const float w = x + delayed * a.gain;
        a.buffer[a.at] = w;
        if (++a.at == a.buffer.size()) a.at = 0;
        x = delayed - w * a.gain;
    }
    return x;
}

} // namespace Brisvan::Sound

// The building blocks of the game's sounds: oscillators read by phase, envelopes, a seeded noise
// source and a small room reverb. Everything is deterministic, so a sound is the same on every run
// and a cached rendering stays valid until its recipe changes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Brisvan::Sound {

namespace Detail {
inline constexpr int kSineTableSize = 4096; // read linearly it errs by under 1e-6
const std::array<float, kSineTableSize + 1>& SineTable();
// The fraction of `x` in [0, 1); by truncation, which unlike std::floor needs no library call.
inline double Fraction(double x) {
    double f = x - static_cast<double>(static_cast<std::int64_t>(x));
    if (f < 0) f += 1;
    return f < 1 ? f : 0; // a tiny negative fraction rounds up to 1
}
} // namespace Detail

// Oscillators take the phase in cycles (any real value; only the fraction counts). They are
// inline and the sine reads a table: the music sums many voices over a long loop, and calls or
// std::sin per sample would cost several times the rest of the rendering.
inline float Sine(double phase) {
    const double x = Detail::Fraction(phase) * Detail::kSineTableSize;
    const auto i = static_cast<std::size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    const auto& t = Detail::SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}
// Starts at 0 and rises, like the sine, so a note begun at phase 0 starts without a step.
inline float Triangle(double phase) {
    const double p = Detail::Fraction(phase + 0.25);
    return static_cast<float>(1 - 4 * (p < 0.5 ? 0.5 - p : p - 0.5));
}

// A phase accumulator whose frequency may change from sample to sample (glides).
class Oscillator {
public:
    explicit Oscillator(double sampleRate, double startPhase = 0)
        : step_(1.0 / sampleRate), phase_(startPhase) {}
    // The phase of this sample; the next call moves on by `hz`.
    double Next(double hz) {
        const double now = phase_;
        phase_ += hz * step_;
        if (phase_ >= 1) phase_ -= static_cast<double>(static_cast<long long>(phase_));
        return now;
    }

private:
    double step_;
    double phase_;
};

// White noise in [-1, 1) from a 32-bit linear congruential generator: tiny, and the same numbers
// on every platform's standard library.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass, for taking the hiss off noise.
class OnePole {
public:
    OnePole(double cutoffHz, double sampleRate);
    float Process(float in) { return last_ += coeff_ * (in - last_); }

private:
    float coeff_;
    float last_ = 0;
};

// Envelopes, all of time in seconds since the note began.
// A linear rise over `attack`, a flat `hold`, then an exponential fall with time constant `tau`.
float AttackHoldDecay(double t, double attack, double hold, double tau);
// 1 until `length - fade`, then a raised-cosine fall reaching 0 exactly at `length`.
inline float FadeOut(double t, double length, double fade) {
    if (t >= length) return 0;
    const double start = length - fade;
    if (t <= start) return 1;
    return 0.5f + 0.5f * Sine(0.25 + 0.5 * (t - start) / fade); // the cosine, by the table
}
// A raised-cosine rise over `attack` (0 at t = 0).
inline float FadeIn(double t, double attack) {
    if (t <= 0) return 0;
    if (t >= attack) return 1;
    return 0.5f - 0.5f * Sine(0.25 + 0.5 * t / attack);
}

// A small Schroeder room: four parallel feedback combs into two all-passes. The delays are in
// seconds so the room sounds the same at either sample rate.
class Reverb {
public:
    Reverb(int sampleRate, double decaySeconds);
    float Process(float in);

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float gain = 0;
    };
    Line combs_[4];
    Line allpasses_[2];
};

} // namespace Brisvan::Sound

/*
 * Measures loudness with K-weighting filters and a mean square, and scales samples to a target.
 * LoudnessMeter keeps its filters and running sum between calls, so a long sound can be fed in
 * consecutive pieces; for a loop, Settle must come before the first Add. Loudness wraps the meter
 * for a whole buffer, and Normalise builds on it and on Peak. The value -200 stands for silence or
 * unusable input throughout.
 */
#include "content/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace Brisvan::Sound {
namespace {

// A biquad in direct form I; double precision so a 36-second pass does not drift.
struct Biquad {
    // Coefficients are already divided by a0, so the recurrence needs no division.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values are shifted first; setting x1 before x2 would lose the previous input.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two K-weighting stages, derived for any sample rate from their analogue prototypes (the
// meters' 48 kHz coefficients are these at 48 kHz).
struct KWeighting {
    Biquad shelf, highPass;

    explicit KWeighting(int sampleRate) {
        {
            constexpr double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
            // The tangent is the bilinear transform's frequency warping, which keeps the corner at
            // f0 at any rate; at 22050 Hz k is about 0.244. The rate must exceed twice f0, about
            // 3364 Hz, for k to stay positive.
            const double k = std::tan(std::numbers::pi * f0 / sampleRate);
            const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
            const double a0 = 1 + k / q + k * k;
            // Low frequencies pass with gain 1 and the highest with vh, about 1.585 or 4 dB.
            shelf = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                     2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        }
        {
            constexpr double f0 = 38.13547087602444, q = 0.5003270373238773;
            const double k = std::tan(std::numbers::pi * f0 / sampleRate);
            const double a0 = 1 + k / q + k * k;
            // The numerator 1, -2, 1 sums to zero, so a constant offset in the samples adds
            // nothing to the loudness once the filter has settled.
            highPass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        }
    }
    double Process(float x) { return highPass.Process(shelf.Process(x)); }
};

// The threshold keeps the logarithm away from zero. A mean square of 0.01 gives -0.691 - 20 =
// -20.691.
double ToLufs(double meanSquare) {
    return meanSquare > 1e-20 ? -0.691 + 10 * std::log10(meanSquare) : -200;
}

// The K-weighted squares of a looped sound, as heard on a later pass.
std::vector<double> WeightedSquares(const std::vector<float>& samples, int sampleRate) {
    KWeighting k(sampleRate);
    // Starts one second before the end, or at the beginning for a shorter sound; the outputs are
    // dropped, as only the filters' memory matters.
    for (std::size_t i = samples.size() - std::min(samples.size(), static_cast<std::size_t>(sampleRate));
         i < samples.size(); ++i)
        k.Process(samples[i]);
    std::vector<double> squares(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double y = k.Process(samples[i]);
        squares[i] = y * y;
    }
    return squares;
}

} // namespace

struct LoudnessMeter::Filters {
    explicit Filters(int sampleRate) : k(sampleRate) {}
    KWeighting k;
};

LoudnessMeter::LoudnessMeter(int sampleRate) : filters_(std::make_unique<Filters>(sampleRate)) {}

// Defined here, where Filters is a complete type, as destroying it requires.
LoudnessMeter::~LoudnessMeter() = default;

// Moves the filters on without touching the sum or the count.
void LoudnessMeter::Settle(const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        filters_->k.Process(samples[i]);
}

// Filter memory carries over from call to call, so pieces must come in order and without gaps.
void LoudnessMeter::Add(const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const double y = filters_->k.Process(samples[i]);
        sum_ += y * y;
    }
    count_ += count;
}

double LoudnessMeter::Lufs() const {
    return count_ ? ToLufs(sum_ / static_cast<double>(count_)) : -200;
}

// A looped sound is measured as heard on a later pass: the filters first settle on its last
// second, which is what precedes its start when it repeats.
double Loudness(const std::vector<float>& samples, int sampleRate, bool looped) {
    if (samples.empty() || sampleRate <= 0) return -200;
    LoudnessMeter meter(sampleRate);
    if (looped) {
        const std::size_t tail = std::min(samples.size(), static_cast<std::size_t>(sampleRate));
        meter.Settle(samples.data() + samples.size() - tail, tail);
    }
    meter.Add(samples.data(), samples.size());
    return meter.Lufs();
}

double LoudestShortTerm(const std::vector<float>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return -200;
    const std::vector<double> squares = WeightedSquares(samples, sampleRate);
    const std::size_t n = squares.size();
    // Three seconds, or the whole sound if it is shorter, which also keeps the wrapped window from
    // counting a sample twice.
    const std::size_t window = std::min(n, static_cast<std::size_t>(3 * sampleRate));
    const std::size_t hop = static_cast<std::size_t>(sampleRate / 2);
    double loudest = -200;
    // At 22050 Hz a 36-second loop gives 72 windows half a second apart; the last starts at 35.5 s
    // and takes its final 2.5 s from the beginning.
    for (std::size_t start = 0; start < n; start += hop) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i)
            sum += squares[(start + i) % n]; // windows wrap: it loops
        loudest = std::max(loudest, ToLufs(sum / static_cast<double>(window)));
    }
    return loudest;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

Level Normalise(std::vector<float>& samples, int sampleRate, double targetLufs, bool looped) {
    const double now = Loudness(samples, sampleRate, looped);
    const float peak = Peak(samples);
    // Silence is left as it is: no gain could reach the target, and a zero peak would be divided
    // by below.
    if (now <= -200 || peak <= 0) return {now, peak};
    // From -26 to a target of -16 is 10 dB, a gain of about 3.16. The ceiling on the next line may
    // lower it, and the sound then ends up quieter than the target.
    double gain = std::pow(10.0, (targetLufs - now) / 20);
    gain = std::min(gain, static_cast<double>(kPeakCeiling) / peak);
    for (float& s : samples)
        s = static_cast<float>(s * gain);
    // The filters are linear, so the gain shifts the loudness by exactly its own decibels and no
    // second measurement is needed.
    return {now + 20 * std::log10(gain), Peak(samples)};
}

} // namespace Brisvan::Sound

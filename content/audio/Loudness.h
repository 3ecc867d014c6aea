// How loud a sound is, measured the way the game sets its levels: the K-weighting of loudness
// meters (a high shelf for the head, a high-pass for the rumble) and the mean square over the
// sound, in LUFS. There is no gating: an effect is measured over its own length, the music over
// its whole loop, and neither has silent stretches a gate would drop.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Brisvan::Sound {

inline constexpr float kPeakCeiling = 0.70794578f; // -3 dBFS

struct Level {
    double lufs = 0;
    float peak = 0;
};

// The same measure fed a piece at a time: Settle runs the filters without counting (a looped
// sound's end before its start), Add counts. Fed the same samples, it reads what Loudness does.
class LoudnessMeter {
public:
    explicit LoudnessMeter(int sampleRate);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;
    void Settle(const float* samples, std::size_t count);
    void Add(const float* samples, std::size_t count);
    double Lufs() const; // -200 before anything was added, or for silence

private:
    struct Filters;
    std::unique_ptr<Filters> filters_;
    double sum_ = 0;
    std::size_t count_ = 0;
};

// `looped`: the sound repeats, so it is measured as heard on a later pass (the filters settled on
// its end first); otherwise it is heard once from silence. Silence reads as -200.
double Loudness(const std::vector<float>& samples, int sampleRate, bool looped = false);
// The loudest 3-second window (stepped by half a second) of a looped sound.
double LoudestShortTerm(const std::vector<float>& samples, int sampleRate);
float Peak(const std::vector<float>& samples);

// Scales the sound to `targetLufs` unless that would lift its peak above kPeakCeiling, where the
// peak wins. Returns the level reached.
Level Normalise(std::vector<float>& samples, int sampleRate, double targetLufs, bool looped = false);

} // namespace Brisvan::Sound

// The seven effects. Each is a short sum of sines, triangles and filtered noise under quick
// envelopes, levelled to the effects' loudness and faded to exact silence at its end.
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/audio/Loudness.h"
#include "content/audio/Synth.h"
#include "engine/services/Log.h"

namespace Brisvan::Sound {
namespace {

struct Recipe {
    AudioSourceClip clip;
    double seconds;
};

constexpr Recipe kRecipes[] = {
    {AudioSourceClip::Pickup, 0.070}, {AudioSourceClip::Drop, 0.090},  {AudioSourceClip::Cancel, 0.140},
    {AudioSourceClip::Rotate, 0.040}, {AudioSourceClip::Clear, 1.200}, {AudioSourceClip::Notification, 0.150},
    {AudioSourceClip::Button, 0.025},
};

// Fills `seconds` of sound sample by sample; `voice(t)` gets the time in seconds.
template <class Voice> std::vector<float> Render(double seconds, int rate, Voice&& voice) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = voice(static_cast<double>(i) / rate);
    return out;
}

// A soft wooden click: a sine near 900 Hz that sinks a little as it dies, a faster second mode of
// the block and a breath of noise for the strike.
std::vector<float> Rotate(int rate, double len) {
    Oscillator body(rate), mode(rate);
    Noise noise(0x526f74u);
    OnePole soften(3000, rate);
    return Render(len, rate, [&](double t) {
        const double hz = 900 - 70 * (1 - std::exp(-t / 0.012));
        const float b = Sine(body.Next(hz)) * AttackHoldDecay(t, 0.0005, 0.002, 0.008);
        const float m = 0.25f * Sine(mode.Next(hz * 2.3)) * AttackHoldDecay(t, 0.0005, 0, 0.003);
        const float n = 0.35f * soften.Process(noise.Next()) * AttackHoldDecay(t, 0.0002, 0, 0.0015);
        return (b + m + n) * FadeOut(t, len, 0.010);
    });
}

// Drier and shorter than the rotation: higher, with no second mode to ring.
std::vector<float> Button(int rate, double len) {
    Oscillator body(rate);
    Noise noise(0x42746eu);
    OnePole soften(4500, rate);
    return Render(len, rate, [&](double t) {
        const float b = Sine(body.Next(1350)) * AttackHoldDecay(t, 0.0004, 0.002, 0.004);
        const float n = 0.25f * soften.Process(noise.Next()) * AttackHoldDecay(t, 0.0002, 0, 0.0008);
        return (b + n) * FadeOut(t, len, 0.006);
    });
}

// A tone that swells in quickly, sinks gently and is gone by `start + len`.
float SoftTone(double t, double start, double len, float sample) {
    const double local = t - start;
    if (local < 0 || local >= len) return 0;
    return sample * FadeIn(local, 0.006) * static_cast<float>(std::exp(-local / 0.09)) *
           FadeOut(local, len, 0.03);
}

// Two soft rising tones, G5 then C6.
std::vector<float> Notification(int rate, double len) {
    Oscillator low(rate), high(rate);
    return Render(len, rate, [&](double t) {
        const double pl = low.Next(783.99), ph = high.Next(1046.50);
        const float a = SoftTone(t, 0.000, 0.085, Sine(pl) + 0.15f * Sine(2 * pl));
        const float b = SoftTone(t, 0.065, 0.085, Sine(ph) + 0.15f * Sine(2 * ph));
        return a + b;
    });
}

// Two short falling tones, D5 then A4: the rising notification turned round, a little reedier.
std::vector<float> Cancel(int rate, double len) {
    Oscillator first(rate), second(rate);
    return Render(len, rate, [&](double t) {
        const double p1 = first.Next(587.33), p2 = second.Next(440.00);
        const float a = SoftTone(t, 0.000, 0.075, Sine(p1) + 0.3f * Triangle(p1));
        const float b = SoftTone(t, 0.060, 0.080, Sine(p2) + 0.3f * Triangle(p2));
        return a + b;
    });
}

// A short blip gliding up, as if lifting something.
std::vector<float> Pickup(int rate, double len) {
    Oscillator tone(rate), under(rate);
    return Render(len, rate, [&](double t) {
        const double hz = 520 * std::pow(880.0 / 520, std::min(t / 0.055, 1.0));
        const float s = Sine(tone.Next(hz)) + 0.2f * Triangle(under.Next(hz / 2));
        return s * FadeIn(t, 0.004) * FadeOut(t, len, 0.045);
    });
}

// A soft thump gliding down, with a puff of low noise as it lands.
std::vector<float> Drop(int rate, double len) {
    Oscillator tone(rate);
    Noise noise(0x44726fu);
    OnePole soften(700, rate), again(700, rate); // two poles: a thud, not a hiss
    return Render(len, rate, [&](double t) {
        const double hz = 200 + 130 * std::exp(-t / 0.02);
        const float s = Sine(tone.Next(hz)) * AttackHoldDecay(t, 0.002, 0.006, 0.025);
        const float n = 1.2f * again.Process(soften.Process(noise.Next())) * AttackHoldDecay(t, 0.001, 0, 0.006);
        return (s + n) * FadeOut(t, len, 0.020);
    });
}

// A bright bell-like arpeggio, C6 E6 G6 C7 over 0.6 s, in a small room whose tail dies out by
// the end of the clip. The decays are products per sample: exp per sample and note made this
// effect cost more than all the others together.
std::vector<float> Clear(int rate, double len) {
    constexpr double kOnsets[4] = {0.00, 0.15, 0.30, 0.45};
    constexpr double kHz[4] = {1046.50, 1318.51, 1567.98, 2093.00};
    constexpr double kDecay[4] = {0.20, 0.20, 0.22, 0.35}; // the top note rings on
    std::vector<float> dry(static_cast<std::size_t>(std::lround(len * rate)), 0.0f);
    for (int n = 0; n < 4; ++n) {
        Oscillator osc(rate);
        const double fall = std::exp(-1 / (kDecay[n] * rate));
        const double fall2 = std::exp(-1 / (0.08 * rate)), fall3 = std::exp(-1 / (0.05 * rate));
        double body = 1, second = 0.35, third = 0.12;
        for (auto i = static_cast<std::size_t>(std::lround(kOnsets[n] * rate)); i < dry.size(); ++i) {
            const double local = static_cast<double>(i) / rate - kOnsets[n];
            const double p = osc.Next(kHz[n]);
            const double bell = Sine(p) + second * Sine(2 * p) + third * Sine(3 * p);
            dry[i] += static_cast<float>(bell * body) * FadeIn(local, 0.003);
            body *= fall, second *= fall2, third *= fall3;
        }
    }
    Reverb room(rate, 0.8);
    for (std::size_t i = 0; i < dry.size(); ++i)
        dry[i] = (dry[i] + 0.3f * room.Process(dry[i])) * FadeOut(static_cast<double>(i) / rate, len, 0.25);
    return dry;
}

std::vector<float> RenderSamples(AudioSourceClip clip, int rate, double len) {
    switch (clip) {
    case AudioSourceClip::Pickup:
        return Pickup(rate, len);
    case AudioSourceClip::Drop:
        return Drop(rate, len);
    case AudioSourceClip::Cancel:
        return Cancel(rate, len);
    case AudioSourceClip::Rotate:
        return Rotate(rate, len);
    case AudioSourceClip::Clear:
        return Clear(rate, len);
    case AudioSourceClip::Notification:
        return Notification(rate, len);
    case AudioSourceClip::Button:
        return Button(rate, len);
    }
    return {};
}

} // namespace

double EffectSeconds(AudioSourceClip clip) {
    for (const Recipe& r : kRecipes)
        if (r.clip == clip) return r.seconds;
    return 0;
}

engine::AudioClip MakeEffect(AudioSourceClip clip, int sampleRate) {
    engine::AudioClip made;
    made.name = std::string(AudioSourceClipName(clip));
    made.sampleRate = sampleRate;
    const double len = EffectSeconds(clip);
    if (len <= 0 || sampleRate <= 0) {
        engine::Log::Warning("Sound: no effect " + std::to_string(static_cast<int>(clip)) + " at " +
                             std::to_string(sampleRate) + " Hz; the clip is silent");
        return made;
    }
    made.samples = RenderSamples(clip, sampleRate, len);
    Normalise(made.samples, sampleRate, kEffectLoudness);
    return made;
}

} // namespace Brisvan::Sound

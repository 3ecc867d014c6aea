// A sound: mono float samples (-1..1) at a sample rate. Clips are shared and never change once made.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;

    double LengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

} // namespace engine

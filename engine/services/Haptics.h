// The haptics engine of the device: started and released, and playing one of the preset patterns
// phones offer (impacts and notifications). NullHaptics is the form for a device without one.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class HapticPreset {
    Selection = 0,
    LightImpact = 1,
    MediumImpact = 2,
    HeavyImpact = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
};

// The one table of names: "MediumImpact", ...; "Unknown" for a value outside it.
std::string_view HapticPresetName(HapticPreset preset);
std::optional<HapticPreset> HapticPresetFromName(std::string_view name);

class IHaptics {
public:
    virtual ~IHaptics() = default;

    // False when the device has no haptics engine to start.
    virtual bool Initialize() = 0;
    virtual void Release() = 0;
    // What a preset does while the engine is not started is the device's business.
    virtual void Play(HapticPreset preset) = 0;
};

class NullHaptics : public IHaptics {
public:
    bool Initialize() override { return false; }
    void Release() override {}
    void Play(HapticPreset) override {}
};

} // namespace engine

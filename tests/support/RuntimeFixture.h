// The fixture every engine and game test builds on: a runtime stepped by hand at 60 frames per
// second, with its log lines captured.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace testing_support {

class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    RuntimeFixture();
    // Destroys every object while the derived fixture's members still live.
    void TearDown() override;
    // Runs n frames of 1/60 s.
    void Step(int frames = 1);
    // Runs frames until `seconds` of game time have passed.
    void StepSeconds(double seconds);

    engine::LogCapture log;
    engine::Runtime rt;
};

} // namespace testing_support

/*
 * Steps a runtime by whole frames, rounding partial ones up: 0.51 s is 30.6 frames, so 31 run.
 */
#include "tests/support/RuntimeFixture.h"

#include <cmath>

namespace testing_support {

RuntimeFixture::RuntimeFixture() { engine::Log::SetQuiet(true); }

void RuntimeFixture::TearDown() { rt.Clear(); }

void RuntimeFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
}

void RuntimeFixture::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

} // namespace testing_support

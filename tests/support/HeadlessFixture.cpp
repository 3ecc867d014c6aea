/*
 * Builds a runtime on the backend's services, then links them both ways: screen size to the
 * runtime, main-thread queue to the leaderboard.
 */
#include "tests/support/HeadlessFixture.h"

#include <cmath>

namespace testing_support {

HeadlessFixture::HeadlessFixture(platform::HeadlessBackend::Options options)
    : backend(std::move(options)), rt(backend.Services()) {
    engine::Log::SetQuiet(true);
    rt.SetScreenSize(backend.GetOptions().screenSize);
    backend.Leaderboard().SetMainThread(&rt.GetMainThreadQueue());
}

platform::HeadlessBackend::Options HeadlessFixture::DefaultOptions() {
    platform::HeadlessBackend::Options o;
    o.resourceRoot = SourceDir();
    o.screenSize = {540, 960};
    return o;
}

void HeadlessFixture::TearDown() { rt.Clear(); }

void HeadlessFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
}

// Partial frames round up, so 0.51 s runs 31; the 1e-9 stops floating-point noise adding one.
void HeadlessFixture::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

} // namespace testing_support

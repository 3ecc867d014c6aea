// A runtime on the whole headless backend (platform, audio, preferences, resources from the
// source tree, renderer, the local leaderboard answering through the runtime's main-thread
// queue), stepped by hand at 60 frames per second.
#pragma once

#include <filesystem>

#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RuntimeFixture.h"

namespace testing_support {

class HeadlessFixture : public ::testing::Test {
public:
    static platform::HeadlessBackend::Options DefaultOptions();

protected:
    static constexpr double kFrame = 1.0 / 60;

    explicit HeadlessFixture(platform::HeadlessBackend::Options options = DefaultOptions());
    void TearDown() override;

    static std::filesystem::path SourceDir() { return BRISVAN_SOURCE_DIR; }

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    engine::LogCapture log;
    platform::HeadlessBackend backend;
    engine::Runtime rt;
};

} // namespace testing_support

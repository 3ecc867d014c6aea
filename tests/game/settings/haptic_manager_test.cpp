// The haptics manager over the recording headless engine: the preset table under the switch, the
// delayed start, the switch turned over within a second, and the desktop's log-line engine.
#include "engine/services/Log.h"
#include "game/settings/HapticManager.h"
#include "game/settings/OptionManager.h"
#include "platform/common/LogHaptics.h"
#include "tests/game/settings/SettingsFixture.h"
#include "utility/save/SaveData.h"

namespace {

using namespace Brisvan;
using engine::HapticPreset;
using Op = platform::HeadlessHaptics::Op;

// Unlike the audio fixture this one does not call Initialize, so a test can set the stored switch
// first and then choose how the engine is started.
class HapticManagerTest : public settings_test::SettingsFixture {
protected:
    HapticManager& haptics() { return *managers.haptics; }
    OptionManager& options() { return *managers.options; }
    platform::HeadlessHaptics& device() { return backend.Haptics(); }
    // Reduces the recorded calls to their kinds, in order, so a test can compare the whole
    // sequence and catch an extra call as well as a missing one.
    std::vector<Op> Ops() {
        std::vector<Op> ops;
        for (const auto& c : device().Calls())
            ops.push_back(c.op);
        return ops;
    }
};

TEST_F(HapticManagerTest, EachEventPlaysItsPresetOnlyWithTheSwitchOn) {
    options().SetHapticOn(false);
    // Switching off releases the engine, and that call would spoil the empty check below.
    device().ClearCalls();
    for (int t = 0; t <= 3; ++t)
        haptics().PlayHaptic(static_cast<HapticType>(t));
    EXPECT_TRUE(device().Calls().empty());

    // Goes to the store directly, so no delayed start is queued and the plays are judged by the
    // stored switch alone.
    Orvik::Save::SaveData::SetBool(Orvik::Save::kOptionHaptic, true);
    haptics().PlayHaptic(HapticType::UIPOPUP);
    haptics().PlayHaptic(HapticType::CLEAR);
    haptics().PlayHaptic(HapticType::MATCH);
    // The value 3 has no preset: four calls, three presets played.
    haptics().PlayHaptic(static_cast<HapticType>(3));
    EXPECT_EQ(device().Played(), (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::Failure,
                                                            HapticPreset::Success}));
}

TEST_F(HapticManagerTest, InitializeWithTheSwitchOnStartsTheEngineASecondLater) {
    haptics().Initialize();
    EXPECT_TRUE(log.Contains("Initialize HapticManager..."));
    haptics().PlayHaptic(HapticType::MATCH); // in the first second: the engine is not started yet
    ASSERT_EQ(device().Calls().size(), 1u);
    EXPECT_FALSE(device().Calls()[0].started);
    // Stopping one frame short and then stepping once pins the start to the exact frame, not
    // merely to somewhere near a second.
    StepSeconds(1 - kFrame);
    EXPECT_FALSE(device().IsStarted());
    Step();
    EXPECT_TRUE(device().IsStarted());
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Play, Op::Initialize}));
}

TEST_F(HapticManagerTest, InitializeWithTheSwitchOffReleasesAtOnce) {
    Orvik::Save::SaveData::SetBool(Orvik::Save::kOptionHaptic, false);
    haptics().Initialize();
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Release}));
    // Twice the start delay, long enough for a wrongly queued start to show up.
    StepSeconds(2);
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Release}));
}

TEST_F(HapticManagerTest, OffAndOnWithinASecondReleasesNowAndStartsASecondAfterTheSecondWrite) {
    haptics().DelayStartHaptic();
    // The sequence checked below begins at the switch-off, without the calls that set up the
    // running engine.
    device().ClearCalls();
    options().SetHapticOn(false);
    EXPECT_FALSE(device().IsStarted());
    StepSeconds(0.5);
    options().SetHapticOn(true);
    // The switch came on at 0.5 s, so the start is due at 1.5 s; this stops a frame before it.
    StepSeconds(1 - kFrame);
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Release}));
    Step();
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Release, Op::Initialize}));
    EXPECT_TRUE(device().IsStarted());
}

// Turning the switch off releases at once but leaves the queued start in place, so the engine
// comes up with the switch off. PlayHaptic still stays silent because it looks at the stored
// switch, not at the engine.
TEST_F(HapticManagerTest, OnAndOffWithinASecondIsStartedByThePendingCallButPlaysNothing) {
    Orvik::Save::SaveData::SetBool(Orvik::Save::kOptionHaptic, false);
    options().SetHapticOn(true);
    StepSeconds(0.5);
    options().SetHapticOn(false);
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Release}));
    StepSeconds(0.5); // one second after the first write
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Release, Op::Initialize}));
    EXPECT_TRUE(device().IsStarted());
    haptics().PlayHaptic(HapticType::CLEAR);
    EXPECT_TRUE(device().Played().empty());
}

TEST_F(HapticManagerTest, StopCanWaitASecondToo) {
    haptics().StopHaptic(true);
    StepSeconds(1 - kFrame);
    EXPECT_TRUE(device().Calls().empty());
    Step();
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Release}));
    // With false there is no wait: the engine is started before another frame runs.
    haptics().StartHaptic(false);
    EXPECT_TRUE(device().IsStarted());
}

TEST_F(HapticManagerTest, WithoutAHapticsDeviceEverythingDoesNothing) {
    // Taken away after the managers were built, so the device has to be looked up when it is used.
    rt.GetServices().SetHaptics(nullptr);
    haptics().Initialize();
    haptics().PlayHaptic(HapticType::UIPOPUP);
    haptics().StartHaptic(false);
    // Runs past the one-second delay, so a start queued by Initialize would also meet the missing
    // device.
    StepSeconds(1.5);
    EXPECT_TRUE(log.Contains("No haptics"));
    EXPECT_TRUE(device().Calls().empty());
}

// Covers the values 0 to 6 both ways. An unknown value gets a printable name, while an unknown
// name gives an empty optional rather than some default preset.
TEST(HapticPresetTest, NamesRoundTripAndUnknownsAreNamedSo) {
    for (int p = 0; p <= 6; ++p) {
        const auto preset = static_cast<HapticPreset>(p);
        EXPECT_EQ(engine::HapticPresetFromName(engine::HapticPresetName(preset)), preset);
    }
    EXPECT_EQ(engine::HapticPresetName(static_cast<HapticPreset>(40)), "Unknown");
    EXPECT_EQ(engine::HapticPresetFromName("Rumble"), std::nullopt);
    EXPECT_EQ(HapticTypeName(HapticType::CLEAR), "CLEAR");
}

// Four calls give two lines: Initialize and Release write none, and a play before Initialize is
// still logged, with a note.
TEST(LogHapticsTest, OneLinePerPresetPlayed) {
    engine::LogCapture log;
    platform::LogHaptics haptics;
    haptics.Play(HapticPreset::Success);
    haptics.Initialize();
    haptics.Play(HapticPreset::MediumImpact);
    haptics.Release();
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Haptics: Success (engine not started)", "Haptics: MediumImpact"}));
}

} // namespace

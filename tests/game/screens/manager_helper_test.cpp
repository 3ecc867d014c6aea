// The start-up sequence: every manager once, in its order, the cover and dialogs last; a missing
// manager stops it at its step.
#include "game/core/ManagerHelper.h"

#include "content/GameSettings.h"
#include "content/scenes/Managers.h"
#include "game/levels/GameServiceManager.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Runs the start-up with no window and reads the log to learn which steps ran and in what order,
// so the wording of the log lines is part of what these tests check.
class ManagerHelperTest : public testing_support::HeadlessFixture {
protected:
    // Drains after the base teardown, so work still queued by then runs before the fixture itself
    // is destroyed.
    void TearDown() override {
        HeadlessFixture::TearDown();
        rt.GetMainThreadQueue().Drain();
    }
    std::vector<std::string> InitLines() const {
        std::vector<std::string> out;
        // The trailing space leaves out words such as "Initialized"; lines holding "Ad:" are
        // dropped, while "Orv:: Initialize AdMobManager..." passes.
        for (const std::string& l : log.Lines())
            if (l.find("Initialize ") != std::string::npos && l.find("Ad:") == std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(ManagerHelperTest, RunsEveryStepOnceInItsOrder) {
    Brisvan::BuildManagers(rt, {Brisvan::GameSettings{}, {}});
    // Starts from 30 so that the 60 read afterwards can only have been set by Initialize.
    rt.GetTime().SetTargetFrameRate(30);
    auto* helper = Brisvan::ManagerHelper::Instance();
    ASSERT_NE(helper, nullptr);
    log.Clear();
    EXPECT_TRUE(helper->Initialize());
    EXPECT_EQ(rt.GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(InitLines(), (std::vector<std::string>{
                               "Orv:: Initialize AdMobManager...", "Initialize AdManager...",
                               "Initialize GameServiceManager...", "Initialize ThemeManager...",
                               "Initialize OptionManager...", "Initialize AudioManager...",
                               "Initialize HapticManager...", "Initialize LevelManager...",
                               "Initialize GameManager..."}));
    EXPECT_FALSE(helper->Initialize()); // once per run
    // The log was not cleared between the two calls, so nine lines still means the refused call
    // ran no step again.
    EXPECT_EQ(InitLines().size(), 9u);
}

TEST_F(ManagerHelperTest, AMissingManagerStopsTheSequenceAtItsStep) {
    engine::Object* managers = Brisvan::BuildManagers(rt, {Brisvan::GameSettings{}, {}});
    // Third in the order, so the sequence has to stop before ThemeManager, the fourth.
    rt.Destroy(managers->GetComponent<Brisvan::GameServiceManager>());
    log.Clear();
    EXPECT_FALSE(Brisvan::ManagerHelper::Instance()->Initialize());
    EXPECT_TRUE(log.Contains("Start-up stopped: no GameServiceManager"));
    EXPECT_FALSE(log.Contains("Initialize ThemeManager..."));
}

} // namespace

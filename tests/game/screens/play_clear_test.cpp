// What the play screen does when the board reports its clear: progress stored and reported, the
// camera pulled back, the next button and the clear elements after it, the music ducked, the
// clear sound and the vibration.
#include "content/settings/SettingsManagers.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/levels/GameManager.h"
#include "game/levels/GameServiceManager.h"
#include "game/levels/LevelManager.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/FakeGameServices.h"
#include "utility/save/SaveData.h"

namespace {

// At 1000 samples a second the length in seconds times 1000 is the sample count: 0.04 s gives 40
// samples. The name matters, since the tests count plays by it.
std::shared_ptr<const engine::AudioClip> Tone(const char* name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.1f);
    return clip;
}

class PlayClearTest : public testing_support::BoardFixture {
protected:
    PlayClearTest() {
        rt.GetServices().SetGameServices(&services);
        engine::Object* managerObject = rt.CreateObject("Managers");
        managers = Brisvan::AddSettingsManagers(*managerObject, 2);
        managers.audio->musicClip = Tone("music", 30);
        managers.audio->clearClip = Tone("clear", 0.6);
        managers.audio->rotateClip = Tone("rotate", 0.04);
        managers.audio->Initialize();
        managers.haptics->Initialize();
        game = managerObject->AddComponent<Brisvan::GameManager>();
        levels = managerObject->AddComponent<Brisvan::LevelManager>();
        managerObject->AddComponent<Brisvan::GameServiceManager>();
        game->SelectedMode = Brisvan::GameMode::Classic;
        levels->SelectedClassicLevel = 3;
        Orvik::Save::SaveData::SetInt(Orvik::Save::kSavedLevelClassic, 2);

        // Starts hidden, and the clear elements start at scale zero, so finding them shown later
        // proves that the clear brought them in.
        nextButton = rt.CreateObject("ClearNextButton");
        nextButton->SetActive(false);
        play->ClearNextButton = nextButton->GetHandle();
        for (int i = 0; i < 2; ++i) {
            engine::Object* e = rt.CreateObject("ClearElement");
            e->transform.localScale = {0, 0, 0};
            play->ClearElements.push_back(e->GetHandle());
        }
    }
    // The runtime belongs to the base fixture and outlives the services member, so the pointer to
    // it is taken back here.
    ~PlayClearTest() override { rt.GetServices().SetGameServices(nullptr); }

    // The ring with one loose corner, tapped home.
    void ClearTheBoard() {
        // The three corners with "s":true are fixed; only the one at (1,1) answers a tap.
        Place(R"({"h":2,"v":2,"s":1,"sl":[
            {"x":0,"y":0,"t":3,"s":true,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"s":true,"cu":true,"cl":true},
            {"x":0,"y":1,"t":3,"s":true,"cd":true,"cr":true},{"x":1,"y":1,"t":3,"cd":true,"cl":true}]})");
        Step();
        // A corner has four orientations, so four taps at most bring it home from whichever way it
        // faces. The loop ends at the clear, because the callers measure their times from that
        // moment.
        for (int i = 0; i < 4 && !play->IsCleared; ++i) {
            Tap(Slot(1, 1));
            Step(11); // the 0.2 s turn has completed: the check ran, nothing later
        }
        // ASSERT returns from the function it stands in, so this helper has to stay void, and a
        // failure here ends the helper but not the test that called it.
        ASSERT_TRUE(play->IsCleared);
    }

    testing_support::FakeGameServices services;
    Brisvan::SettingsManagers managers;
    Brisvan::GameManager* game = nullptr;
    Brisvan::LevelManager* levels = nullptr;
    engine::Object* nextButton = nullptr;
};

TEST_F(PlayClearTest, TheClearStoresReportsAndStagesTheCelebration) {
    managers.audio->PlayMusic();
    // Differs from the fitted size, so the 6 expected at the end (5.5 + 0.5) shows that the
    // pull-back starts from the board's fit and not from this value.
    camera->orthographicSize = 3;
    ClearTheBoard();
    const float cameraAtClear = 5.5f; // fitted to the 2 x 2 board: 5 and a margin of 0.5
    EXPECT_EQ(levels->SavedClassicLevel(), 3);
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(services.Reports().empty());
    EXPECT_EQ(services.Reports().back().second, 3);
    EXPECT_EQ(backend.Audio().PlayCount("clear"), 1);
    ASSERT_FALSE(backend.Haptics().Played().empty());
    EXPECT_EQ(backend.Haptics().Played().back(), engine::HapticPreset::Failure); // the stronger pattern marks a clear

    // The checks fall 0.35, 1.95, 2.05 and 2.55 s after the clear. The button has to appear and
    // the camera to arrive between the second and the third; the elements and the music have until
    // the fourth.
    StepSeconds(0.35);
    EXPECT_NEAR(managers.audio->musicSource->GetVolume(), 0.2f, 0.01f); // ducked
    EXPECT_FALSE(nextButton->ActiveSelf());
    StepSeconds(1.6); // 1.95 s after the clear
    EXPECT_FALSE(nextButton->ActiveSelf());
    EXPECT_LT(camera->orthographicSize, cameraAtClear + 0.5f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, cameraAtClear + 0.5f);
    EXPECT_TRUE(nextButton->ActiveSelf());
    StepSeconds(0.5);
    for (auto& e : play->ClearElements) EXPECT_FLOAT_EQ(e->transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(managers.audio->musicSource->GetVolume(), 1); // back up after the duck
}

// Level 3 is cleared with 7 stored: the lower number must not overwrite the higher, and the report
// carries the stored 7, not the level just played.
TEST_F(PlayClearTest, ClearingAnEarlierLevelKeepsAndReportsTheStoredProgress) {
    Orvik::Save::SaveData::SetInt(Orvik::Save::kSavedLevelClassic, 7);
    ClearTheBoard();
    EXPECT_EQ(levels->SavedClassicLevel(), 7);
    EXPECT_EQ(services.Reports().back().second, 7);
}

} // namespace

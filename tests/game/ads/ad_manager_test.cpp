// The advertising facade: a rewarded video offered by kind, the music paused and resumed around
// it, the not-ready message, and one delivery per event across deactivation.
#include "game/ads/AdManager.h"

#include "content/settings/SettingsManagers.h"
#include "content/ui/MessageBoxTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/settings/AudioManager.h"
#include "game/settings/OptionManager.h"
#include "game/ui/MessageController.h"
#include "game/ui/MessageDialog.h"
#include "engine/services/PreferenceStore.h"
#include "utility/save/SaveData.h"
#include "tests/utility/admob/AdMobTestKit.h"

namespace {

using namespace Orvik::AdMob;

std::shared_ptr<const engine::AudioClip> Tone() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "music";
    clip->sampleRate = 1000;
    clip->samples.assign(60000, 0.1f);
    return clip;
}

class AdManagerTest : public admob_test::AdMobFixture {
protected:
    AdManagerTest() {
        rt.GetServices().SetPrefs(&prefs);
        engine::Object* managers = rt.CreateObject("Managers");
        settings = Brisvan::AddSettingsManagers(*managers, 1);
        settings.audio->musicClip = Tone();
        settings.audio->Initialize();
        Brisvan::BuildMessageController(rt)->Init();
        facade = managers->AddComponent<Brisvan::AdManager>();
    }
    // A registry with the rewarded video "None", started, before the facade subscribes.
    void WithRegistry(bool withUnitNone = true) {
        AdMobSettings s;
        s.IsAutoLoad = false;
        if (withUnitNone) s.RewardVideoList = {admob_test::Unit<RewardVideoData>("None", "id-none")};
        facade->GetObject().SetActive(false);
        Started(s);
        facade->GetObject().SetActive(true);
    }
    bool MusicPlaying() const { return settings.audio->musicSource->IsPlaying(); }
    std::string Message() const {
        auto* m = Brisvan::MessageController::Instance();
        return m && m->CurrentMessage && m->CurrentMessage->comment ? m->CurrentMessage->comment->text : "";
    }

    engine::MemoryPreferenceStore prefs;
    Brisvan::SettingsManagers settings;
    Brisvan::AdManager* facade = nullptr;
};

TEST_F(AdManagerTest, NoUnitNamedNoneShowsTheNotReadyMessageAndTheMusicPlaysOn) {
    WithRegistry(false);
    settings.audio->PlayMusic();
    facade->ShowRewardAd(Brisvan::ItemType::None);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Message(), "Comment_NotReadyAd"); // no string table in this fixture: the key shows
}

TEST_F(AdManagerTest, AVideoPlayedToTheEndPausesThenResumesAtRewardAndClose) {
    testing_support::FakeAds::Script script;
    script.playToEnd = false;
    fake.SetDefaultScript(script);
    WithRegistry();
    settings.audio->PlayMusic();
    facade->ShowRewardAd(Brisvan::ItemType::None);
    EXPECT_FALSE(MusicPlaying()); // paused while it plays
    fake.RaiseEarned("id-none", 10);
    Step(2); // the registry hands SDK events on in the next frame
    EXPECT_TRUE(MusicPlaying());
    settings.audio->PauseMusic();
    fake.RaiseClosed("id-none");
    Step(2);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Message(), "");
}

TEST_F(AdManagerTest, WithTheMusicOffTheHandlersLeaveItPaused) {
    testing_support::FakeAds::Script script;
    script.playToEnd = false;
    fake.SetDefaultScript(script);
    WithRegistry();
    settings.audio->PlayMusic();
    facade->ShowRewardAd(Brisvan::ItemType::None);
    Orvik::Save::SaveData::SetBool(Orvik::Save::kOptionMusic, false); // the switch is off when the ad ends
    fake.RaiseClosed("id-none");
    Step(2);
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(AdManagerTest, AFailedShowResumesAndSaysSoAndReactivationDeliversEachEventOnce) {
    testing_support::FakeAds::Script script;
    script.playToEnd = false;
    fake.SetDefaultScript(script);
    WithRegistry();
    facade->GetObject().SetActive(false);
    facade->GetObject().SetActive(true);
    settings.audio->PlayMusic();
    facade->ShowRewardAd(Brisvan::ItemType::None);
    fake.RaiseShowFailed("id-none", "expired");
    Step(2);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Message(), "Comment_NotReadyAd");
    // One handler ran: one box, not a box and the one it replaced.
    EXPECT_EQ(rt.FindObjectsOfType<Brisvan::MessageDialog>().size(), 1u);
}

} // namespace

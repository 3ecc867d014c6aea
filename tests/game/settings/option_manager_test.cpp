// The option switches: defaults on a fresh install, every read and write going to the store,
// and the side effect of each setter.
#include <string_view>

#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"
#include "tests/game/settings/SettingsFixture.h"
#include "utility/save/SaveData.h"

namespace {

using namespace Brisvan;
namespace Keys = Orvik::Save;

class OptionManagerTest : public settings_test::SettingsFixture {
protected:
    OptionManager& options() { return *managers.options; }
};

struct Switch {
    std::string_view key;
    bool freshValue;
    bool (OptionManager::*get)() const;
    void (OptionManager::*set)(bool);
};
const Switch kSwitches[] = {
    {Keys::kOptionMusic, true, &OptionManager::IsMusicOn, &OptionManager::SetMusicOn},
    {Keys::kOptionSound, true, &OptionManager::IsSoundOn, &OptionManager::SetSoundOn},
    {Keys::kOptionHaptic, true, &OptionManager::IsHapticOn, &OptionManager::SetHapticOn},
    {Keys::kOptionDark, false, &OptionManager::IsDarkModeOn, &OptionManager::SetDarkModeOn},
};

TEST_F(OptionManagerTest, InitializeWritesItsLineOnly) {
    log.Clear();
    options().Initialize();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Initialize OptionManager..."});
}

TEST_F(OptionManagerTest, FreshInstallReadsTheDefaultsAndEveryReadGoesToTheStore) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(std::string(s.key));
        EXPECT_EQ((options().*s.get)(), s.freshValue);
        EXPECT_FALSE(backend.Prefs().HasKey(s.key)); // reading creates nothing

        (options().*s.set)(!s.freshValue);
        EXPECT_EQ(backend.Prefs().GetInt(s.key, -1), s.freshValue ? 0 : 1);
        EXPECT_EQ((options().*s.get)(), !s.freshValue);

        // Nothing cached: a value written behind the manager's back is what it reads.
        backend.Prefs().SetInt(s.key, s.freshValue ? 1 : 0);
        EXPECT_EQ((options().*s.get)(), s.freshValue);
        backend.Prefs().SetInt(s.key, 7); // only a stored 1 reads as true
        EXPECT_FALSE((options().*s.get)());
    }
}

TEST_F(OptionManagerTest, DarkModeIsStoredBeforeTheEventAndRaisesItEvenUnchanged) {
    std::vector<bool> seen;
    managers.theme->OnUpdateTheme.Add([&] { seen.push_back(options().IsDarkModeOn()); });
    options().SetDarkModeOn(true);
    options().SetDarkModeOn(true);
    options().SetDarkModeOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST_F(OptionManagerTest, DarkModeWithoutSubscribersOrThemeManagerStillStores) {
    options().SetDarkModeOn(true); // no handler: nothing to raise
    EXPECT_TRUE(options().IsDarkModeOn());
    rt.Destroy(managers.theme);
    options().SetDarkModeOn(false);
    EXPECT_FALSE(options().IsDarkModeOn());
    EXPECT_TRUE(log.Contains("No ThemeManager instance"));
}

} // namespace

// The tiles' colours with the theme in place: the other theme's default colour while the board is
// unsolved, this theme's clear colour once cleared, and both following a switch of the theme.
#include "content/Palette.h"
#include "content/settings/SettingsManagers.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/settings/SettingsFixture.h"

namespace {

using settings_test::ColorNear;

class SlotColourTest : public testing_support::BoardFixture {
protected:
    SlotColourTest() { managers = Brisvan::AddSettingsManagers(*rt.CreateObject("Managers"), 1); }
    Brisvan::SettingsManagers managers;
};

constexpr const char* kOneLoose = R"({"h":2,"v":1,"s":1,"sl":[
    {"x":0,"y":0,"t":3,"s":true,"cr":true,"cu":true},{"x":1,"y":0,"t":3,"cl":true,"cu":true}]})";

TEST_F(SlotColourTest, UnsolvedTilesTakeTheOtherThemesDefaultAndFollowASwitch) {
    Place(kOneLoose);
    StepSeconds(0.6);
    for (const auto& s : board->Slots) EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::DefaultDark));
    managers.options->SetDarkModeOn(true);
    StepSeconds(0.6);
    for (const auto& s : board->Slots) EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::DefaultLight));
}

TEST_F(SlotColourTest, ClearedTilesTakeThisThemesClearColour) {
    // A ring with one loose corner: tapping it home clears the board.
    Place(R"({"h":2,"v":2,"s":1,"sl":[
        {"x":0,"y":0,"t":3,"s":true,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"s":true,"cu":true,"cl":true},
        {"x":0,"y":1,"t":3,"s":true,"cd":true,"cr":true},{"x":1,"y":1,"t":3,"cd":true,"cl":true}]})");
    StepSeconds(0.6);
    for (int i = 0; i < 4 && !play->IsCleared; ++i) {
        Tap(Slot(1, 1));
        StepSeconds(0.25);
    }
    ASSERT_TRUE(play->IsCleared);
    StepSeconds(0.6);
    for (const auto& s : board->Slots) EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::ClearLight));
    managers.options->SetDarkModeOn(true);
    StepSeconds(0.6);
    for (const auto& s : board->Slots) EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::ClearDark));
}

} // namespace

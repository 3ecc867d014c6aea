// The tiles' colours with the theme in place: the other theme's default colour while the board is
// unsolved, leaning toward the clear colour on a closed shape, this theme's clear colour once
// cleared, and all following a switch of the theme; the goal count follows the closed shapes.
#include "content/Palette.h"
#include "content/settings/SettingsManagers.h"
#include "engine/ui/Text.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/settings/SettingsFixture.h"

namespace {

using settings_test::ColorNear;

class SlotColourTest : public testing_support::BoardFixture {
protected:
    SlotColourTest() {
        managers = Brisvan::AddSettingsManagers(*rt.CreateObject("Managers"), 1);
        goalText = rt.CreateObject("GoalCountText")->AddComponent<engine::Text>();
        play->GoalCountText = engine::HandleTo(goalText);
        ringFill = rt.CreateObject("RingFill");
        ringFill->SetActive(false);
        play->GoalRingFill = ringFill->GetHandle();
    }
    Brisvan::SettingsManagers managers;
    engine::Text* goalText = nullptr;
    engine::Object* ringFill = nullptr;
};

constexpr const char* kOneLoose = R"({"h":2,"v":1,"s":1,"sl":[
    {"x":0,"y":0,"t":3,"s":true,"cr":true,"cu":true},{"x":1,"y":0,"t":3,"cl":true,"cu":true}]})";

TEST_F(SlotColourTest, UnsolvedTilesTakeTheOtherThemesDefaultAndFollowASwitch) {
    Place(kOneLoose);
    StepSeconds(0.6);
    for (const auto& s : board->Slots)
        EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::DefaultDark));
    managers.options->SetDarkModeOn(true);
    StepSeconds(0.6);
    for (const auto& s : board->Slots)
        EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::DefaultLight));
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
    for (const auto& s : board->Slots)
        EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::ClearLight));
    EXPECT_EQ(goalText->text, "1 / 1");
    EXPECT_TRUE(ringFill->ActiveSelf());
    managers.options->SetDarkModeOn(true);
    StepSeconds(0.6);
    for (const auto& s : board->Slots)
        EXPECT_TRUE(ColorNear(s->GetBase()->color, Brisvan::Palette::ClearDark));
}

TEST_F(SlotColourTest, AClosedShapeLeansTowardTheClearColourInEitherThemeUntilItOpens) {
    // The ring, all fixed but (1,1), and a lone fixed line that never closes, so no clear.
    Place(R"({"h":4,"v":2,"s":2,"sl":[
        {"x":0,"y":0,"t":3,"s":true,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"s":true,"cu":true,"cl":true},
        {"x":0,"y":1,"t":3,"s":true,"cd":true,"cr":true},{"x":1,"y":1,"t":3,"cd":true,"cl":true},
        {"x":3,"y":0,"t":3,"s":true,"cl":true,"cr":true}]})");
    StepSeconds(0.6);
    EXPECT_EQ(board->ClosedShapeCount(), 0); // the shuffle always turns a corner away, by any seed
    EXPECT_EQ(goalText->text, "0 / 2");
    const auto closedColour = [](engine::Color line, engine::Color clear) {
        return engine::Lerp(line, clear, Brisvan::ClassicSlot::kClosedClearShare);
    };
    const auto expectRing = [&](engine::Color ring, engine::Color lone) {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(ColorNear(board->Slots[static_cast<std::size_t>(i)]->GetBase()->color, ring)) << i;
        EXPECT_TRUE(ColorNear(Slot(3, 0)->GetBase()->color, lone));
    };

    for (int i = 0; i < 4 && board->ClosedShapeCount() == 0; ++i) {
        Tap(Slot(1, 1));
        StepSeconds(0.25);
    }
    ASSERT_EQ(board->ClosedShapeCount(), 1);
    EXPECT_FALSE(play->IsCleared);
    StepSeconds(0.3);
    expectRing(closedColour(Brisvan::Palette::DefaultDark, Brisvan::Palette::ClearLight),
               Brisvan::Palette::DefaultDark);
    EXPECT_EQ(goalText->text, "1 / 2");
    EXPECT_FALSE(ringFill->ActiveSelf());

    managers.options->SetDarkModeOn(true);
    StepSeconds(0.6);
    expectRing(closedColour(Brisvan::Palette::DefaultLight, Brisvan::Palette::ClearDark),
               Brisvan::Palette::DefaultLight);

    // One more tap opens it again.
    Tap(Slot(1, 1));
    StepSeconds(0.25);
    EXPECT_EQ(board->ClosedShapeCount(), 0);
    StepSeconds(0.3);
    expectRing(Brisvan::Palette::DefaultLight, Brisvan::Palette::DefaultLight);
    EXPECT_EQ(goalText->text, "0 / 2");
}

// The count's total is the level's `s`, whatever the board holds; and only the clear reads all of
// them: here a document whose `s` is below its shapes, so closing the ring alone is not the clear.
TEST_F(SlotColourTest, TheTotalIsTheLevelsShapesAndOnlyTheClearReadsAll) {
    Place(R"({"h":4,"v":2,"s":1,"sl":[
        {"x":0,"y":0,"t":3,"s":true,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"s":true,"cu":true,"cl":true},
        {"x":0,"y":1,"t":3,"s":true,"cd":true,"cr":true},{"x":1,"y":1,"t":3,"cd":true,"cl":true},
        {"x":3,"y":0,"t":3,"s":true,"cl":true,"cr":true}]})");
    StepSeconds(0.6);
    EXPECT_EQ(goalText->text, "0 / 1");
    const auto home = Brisvan::SlotFlags::Of({Brisvan::Direction::Down, Brisvan::Direction::Left});
    for (int i = 0; i < 4 && Slot(1, 1)->Flags() != home; ++i) {
        Tap(Slot(1, 1));
        StepSeconds(0.25);
        EXPECT_EQ(goalText->text, "0 / 1");
    }
    ASSERT_EQ(Slot(1, 1)->Flags(), home) << "the ring is closed";
    StepSeconds(0.3);
    EXPECT_EQ(goalText->text, "0 / 1");
    EXPECT_EQ(board->ClosedShapeCount(), 0);
    EXPECT_FALSE(play->IsCleared);
    EXPECT_FALSE(ringFill->ActiveSelf());
}

} // namespace

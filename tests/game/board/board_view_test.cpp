// The board on screen: layout and camera fit, the shuffle, taps turning slots, the clear check
// after a completed turn, and the presses a board must ignore.
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/settings/ThemeManager.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using Brisvan::SlotFlags;
using Direction = Brisvan::Direction;

class BoardViewTest : public testing_support::BoardFixture {};

// The solved 2 x 2 ring: (0,0) Up+Right, (1,0) Up+Left, (0,1) Down+Right, (1,1) Down+Left.
constexpr const char* kRing = R"({"h":2,"v":2,"s":1,"sl":[
    {"x":0,"y":0,"t":3,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"cu":true,"cl":true},
    {"x":0,"y":1,"t":3,"cd":true,"cr":true},{"x":1,"y":1,"t":3,"cd":true,"cl":true}]})";

// The ring with every slot fixed but (1,1), which the shuffle turns away from its solved place.
constexpr const char* kRingOneLoose = R"({"h":2,"v":2,"s":1,"sl":[
    {"x":0,"y":0,"t":3,"s":true,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"s":true,"cu":true,"cl":true},
    {"x":0,"y":1,"t":3,"s":true,"cd":true,"cr":true},{"x":1,"y":1,"t":3,"cd":true,"cl":true}]})";

std::string Board(int h, int v) {
    std::string json = "{\"h\":" + std::to_string(h) + ",\"v\":" + std::to_string(v) + ",\"sl\":[";
    for (int y = 0; y < v; ++y)
        for (int x = 0; x < h; ++x)
            json += std::string(x + y ? "," : "") + "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                    ",\"t\":3,\"cu\":true,\"cd\":true}";
    return json + "]}";
}

TEST_F(BoardViewTest, CameraFitsTheLargerSide) {
    const struct {
        int h, v;
        float before, after;
    } cases[] = {{4, 4, 3, 5.5f}, {5, 3, 3, 6.5f}, {3, 6, 3, 7.5f}, {7, 7, 3, 8.75f},
                 // whatever the camera held: the scene's first size, a cleared 4 x 4 board's pull-back
                 {4, 4, 5, 5.5f}, {4, 5, 6, 6.5f}, {7, 7, 8.25f, 8.75f}};
    for (const auto& c : cases) {
        camera->orthographicSize = c.before;
        Place(Board(c.h, c.v));
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.after) << c.h << "x" << c.v;
        rt.Destroy(&board->GetObject());
    }
}

TEST_F(BoardViewTest, SlotsSitOneUnitApartAroundTheOrigin) {
    Place(Board(4, 3));
    EXPECT_EQ(Slot(0, 0)->GetTransform().Position(), (engine::Vec3{-1.5f, -1, 0}));
    EXPECT_EQ(Slot(3, 2)->GetTransform().Position(), (engine::Vec3{1.5f, 1, 0}));
    EXPECT_EQ(Slot(0, 0)->OriginPos, (engine::Vec3{-1.5f, -1, 0}));
    EXPECT_FLOAT_EQ(Slot(0, 0)->GetTransform().localScale.x, 1.035f);
}

TEST_F(BoardViewTest, ShuffleTurnsAStraightLineExactlyOnceAndLeavesStaticSlots) {
    Place(R"({"h":2,"v":1,"sl":[{"x":0,"y":0,"t":3,"cu":true,"cd":true},
                                {"x":1,"y":0,"t":3,"s":true,"cu":true,"cr":true}]})");
    Step();
    EXPECT_EQ(Slot(0, 0)->Flags(), SlotFlags::Of({Direction::Left, Direction::Right}));
    EXPECT_EQ(Slot(1, 0)->Flags(), SlotFlags::Of({Direction::Up, Direction::Right}));
    EXPECT_FALSE(Slot(0, 0)->IsMoving);
    EXPECT_FLOAT_EQ(Slot(0, 0)->GetTransform().localEulerAngles.z, 0); // upright again
}

TEST_F(BoardViewTest, ATapTurnsTheSlotAndFlagsChangeOnlyWhenTheTurnCompletes) {
    Place(kRingOneLoose);
    Step();
    Brisvan::ClassicSlot* loose = Slot(1, 1);
    const SlotFlags before = loose->Flags();
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, ScreenOf(loose)});
    Step();
    EXPECT_TRUE(loose->IsMoving);
    EXPECT_EQ(loose->Flags(), before);
    EXPECT_LT(loose->GetTransform().localEulerAngles.z, 0); // turning clockwise on screen
    StepSeconds(0.2);
    EXPECT_FALSE(loose->IsMoving);
    EXPECT_EQ(loose->Flags(), Brisvan::RotateFlags(before, 1));
    EXPECT_FLOAT_EQ(loose->GetTransform().localEulerAngles.z, 0);
    EXPECT_EQ(loose->GetBase()->sprite, lines->Sprite(*Brisvan::ChooseLineSprite(loose->Flags())));
}

TEST_F(BoardViewTest, TurningTheLastSlotHomeClearsTheBoard) {
    Place(kRingOneLoose);
    Step();
    const SlotFlags solved = SlotFlags::Of({Direction::Down, Direction::Left});
    for (int taps = 0; taps < 4 && !play->IsCleared; ++taps) {
        EXPECT_NE(Slot(1, 1)->Flags(), solved);
        Tap(Slot(1, 1));
        StepSeconds(0.25);
    }
    EXPECT_TRUE(play->IsCleared);
    EXPECT_EQ(Slot(1, 1)->Flags(), solved);
    for (const auto& s : board->Slots) EXPECT_EQ(s->ConnectCount(), 2);
    // A cleared board ignores taps.
    Tap(Slot(1, 1));
    StepSeconds(0.25);
    EXPECT_EQ(Slot(1, 1)->Flags(), solved);
}

TEST_F(BoardViewTest, PressesThatMustNotTurnASlot) {
    Place(R"({"h":3,"v":1,"sl":[{"x":0,"y":0,"t":3,"s":true,"cu":true,"cr":true},
                                {"x":1,"y":0,"t":4,"cu":true,"cr":true},
                                {"x":2,"y":0,"t":3,"cu":true,"cr":true}]})");
    Step();
    const auto flagsNow = [&] { return std::vector{Slot(0, 0)->Flags(), Slot(1, 0)->Flags(), Slot(2, 0)->Flags()}; };
    const auto before = flagsNow();
    Tap(Slot(0, 0)); // static
    Tap(Slot(1, 0)); // obstacle
    Tap({5, 5});     // empty space
    StepSeconds(0.3);
    EXPECT_EQ(flagsNow(), before);

    // A UI element that catches touches over the tile takes the press.
    engine::Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* overlay = rt.CreateObject("Overlay", canvas);
    overlay->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    overlay->GetComponent<engine::RectTransform>()->sizeDelta = {0, 0};
    overlay->AddComponent<engine::Image>()->raycastTarget = true;
    Step();
    Tap(Slot(2, 0));
    StepSeconds(0.3);
    EXPECT_EQ(flagsNow(), before);
    overlay->SetActive(false);
    Tap(Slot(2, 0));
    StepSeconds(0.3);
    EXPECT_EQ(Slot(2, 0)->Flags(), Brisvan::RotateFlags(before[2], 1));
}

TEST_F(BoardViewTest, PressesOnTwoSlotsEachRunTheirOwnCheck) {
    Place(R"({"h":2,"v":1,"sl":[{"x":0,"y":0,"t":3,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"cu":true,"cl":true}]})");
    Step();
    const auto a = Slot(0, 0), b = Slot(1, 0);
    const SlotFlags a0 = a->Flags(), b0 = b->Flags();
    const auto countsWith = [](SlotFlags fa, SlotFlags fb) {
        Brisvan::BoardState r(std::vector<Brisvan::SlotRecord>{{0, 0, Brisvan::SlotType::Default, false, fa, 0},
                                                              {1, 0, Brisvan::SlotType::Default, false, fb, 0}});
        Brisvan::UpdateConnectCount(r);
        return std::pair{r[0].ConnectCount, r[1].ConnectCount};
    };
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, ScreenOf(a)});
    Step();
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, ScreenOf(a)});
    Step(2);
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, ScreenOf(b)});
    Step(); // a pressed at frame 1, b at frame 4
    Step(9); // frame 13: a's turn (12 frames) is over and checked, b's is not
    EXPECT_EQ(std::pair(a->ConnectCount(), b->ConnectCount()), countsWith(Brisvan::RotateFlags(a0), b0));
    Step(3);
    EXPECT_EQ(std::pair(a->ConnectCount(), b->ConnectCount()),
              countsWith(Brisvan::RotateFlags(a0), Brisvan::RotateFlags(b0)));
}

TEST_F(BoardViewTest, ABoardTurnedTwiceShowsUpsideDownAndClearsAlike) {
    std::string json = kRingOneLoose;
    json.insert(1, "\"r\":2,");
    Place(json);
    Step();
    EXPECT_FLOAT_EQ(board->GetTransform().localEulerAngles.z, -180);
    // (1,1) now shows at the lower left of the screen.
    EXPECT_LT(Slot(1, 1)->GetTransform().Position().x, 0);
    for (int taps = 0; taps < 4 && !play->IsCleared; ++taps) {
        Tap(Slot(1, 1));
        StepSeconds(0.25);
    }
    EXPECT_TRUE(play->IsCleared);
}

TEST_F(BoardViewTest, OverConnectionShowsTheAlertOnlyWhenTheFirstUnmetSlotHasTooMany) {
    engine::Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* alertObject = rt.CreateObject("Alert", canvas);
    alertObject->AddComponent<engine::RectTransform>();
    auto* alert = alertObject->AddComponent<engine::Text>();
    play->ConnectAlertText = engine::HandleTo(alert);
    // A static cross with one more diagonal stub meets five partners where it needs four; the
    // loose tile beside it holds all eight stubs, so no turn changes anything, but a tap on it
    // runs the check.
    const std::string overConnected = R"({"x":1,"y":1,"t":3,"s":true,"cu":true,"cd":true,"cl":true,"cr":true,"cur":true},
        {"x":1,"y":2,"t":3,"s":true,"cd":true},{"x":1,"y":0,"t":3,"s":true,"cu":true},
        {"x":0,"y":1,"t":3,"s":true,"cr":true},
        {"x":2,"y":1,"t":3,"cu":true,"cd":true,"cl":true,"cr":true,"cul":true,"cur":true,"cdl":true,"cdr":true})";
    const std::string lonelyFirst = R"({"x":9,"y":9,"t":3,"s":true,"cu":true},)";
    const struct {
        std::string slots;
        bool alerts;
    } cases[] = {{overConnected, true}, {lonelyFirst + overConnected, false}};
    for (const auto& c : cases) {
        alert->color.a = 0;
        Place("{\"h\":3,\"v\":3,\"sl\":[" + c.slots + "]}");
        Step();
        Tap(Slot(2, 1));
        StepSeconds(0.6);
        EXPECT_EQ(alert->color.a > 0.9f, c.alerts) << c.slots;
        EXPECT_FALSE(play->IsCleared);
        rt.Destroy(&board->GetObject());
        Step();
    }
}

TEST_F(BoardViewTest, TheAlertGoesOnceNoTileIsOverConnectedAndTheOverConnectedTilesPulse) {
    auto* theme = rt.CreateObject("Theme")->AddComponent<Brisvan::ThemeManager>();
    theme->ClearLight = {1, 0, 0, 1}; // the alert colour, apart from the tiles' own
    engine::Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* alertObject = rt.CreateObject("Alert", canvas);
    alertObject->AddComponent<engine::RectTransform>();
    auto* alert = alertObject->AddComponent<engine::Text>();
    alert->color.a = 0;
    play->ConnectAlertText = engine::HandleTo(alert);
    // A fixed cross with one more diagonal stub, first in the list. The loose tile beside it meets
    // both its right stub and its extra one while it faces Left + UpLeft (five where four are
    // needed); a quarter turn on, to Up + UpRight, it meets neither and no tile has too many.
    Place(R"({"h":3,"v":3,"sl":[
        {"x":1,"y":1,"t":3,"s":true,"cu":true,"cd":true,"cl":true,"cr":true,"cur":true},
        {"x":1,"y":2,"t":3,"s":true,"cd":true},{"x":1,"y":0,"t":3,"s":true,"cu":true},
        {"x":0,"y":1,"t":3,"s":true,"cr":true},{"x":2,"y":1,"t":3,"cl":true,"cul":true}]})");
    Step();
    const SlotFlags over = SlotFlags::Of({Direction::Left, Direction::UpLeft});
    for (int taps = 0; taps < 4 && Slot(2, 1)->Flags() != over; ++taps) {
        Tap(Slot(2, 1));
        StepSeconds(0.25);
    }
    ASSERT_EQ(Slot(2, 1)->Flags(), over);
    StepSeconds(0.35);
    EXPECT_GT(alert->color.a, 0.9f);
    EXPECT_EQ(board->State()[0].ConnectCount, 5);

    // Each check that finds the cross over-connected pulses it: red for a moment, then its own colour.
    const engine::Color own = Slot(1, 1)->GetBase()->color;
    Tap(Slot(2, 1));
    for (int turn = 0; turn < 3; ++turn) { // three more quarter turns come back to Left + UpLeft
        StepSeconds(0.25);
        Tap(Slot(2, 1));
    }
    StepSeconds(0.21); // the last turn is over and checked; the pulse is on its way to red
    StepSeconds(0.1);
    EXPECT_GT(Slot(1, 1)->GetBase()->color.r, own.r + 0.5f);
    StepSeconds(1.0);
    EXPECT_EQ(Slot(1, 1)->GetBase()->color, own);
    EXPECT_EQ(Slot(2, 1)->GetBase()->color, own) << "a tile met exactly is not marked";
    EXPECT_GT(alert->color.a, 0.9f);

    // Mended: the alert stays through its pause, then fades out.
    Tap(Slot(2, 1));
    StepSeconds(0.25);
    ASSERT_TRUE(Brisvan::OverConnectedSlots(board->State()).empty());
    StepSeconds(1.0);
    EXPECT_GT(alert->color.a, 0.9f);
    StepSeconds(1.0);
    EXPECT_EQ(alert->color.a, 0.0f);
    EXPECT_FALSE(play->IsCleared);
}

} // namespace

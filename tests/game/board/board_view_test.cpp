// The board on screen: layout and camera fit, the shuffle, taps turning slots, the clear check
// after a completed turn, and the presses a board must ignore.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/levels/LevelDocuments.h"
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
            json += std::string(x + y ? "," : "") + "{\"x\":" + std::to_string(x) +
                    ",\"y\":" + std::to_string(y) + ",\"t\":3,\"cu\":true,\"cd\":true}";
    return json + "]}";
}

TEST_F(BoardViewTest, CameraFitsTheLargerSide) {
    const struct {
        int h, v;
        float before, after;
    } cases[] = {{4, 4, 3, 5.5f},
                 {5, 3, 3, 6.5f},
                 {3, 6, 3, 7.5f},
                 {7, 7, 3, 8.75f},
                 // whatever the camera held: the scene's first size, a cleared 4 x 4 board's pull-back
                 {4, 4, 5, 5.5f},
                 {4, 5, 6, 6.5f},
                 {7, 7, 8.25f, 8.75f}};
    for (const auto& c : cases) {
        camera->orthographicSize = c.before;
        Place(Board(c.h, c.v));
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.after) << c.h << "x" << c.v;
        rt.Destroy(&board->GetObject());
    }
}

// One level of each board shape in the pack, by its sides and turns.
std::map<std::tuple<int, int, int>, std::string> PackShapes(const std::filesystem::path& source) {
    std::map<std::tuple<int, int, int>, std::string> shapes;
    for (const auto& entry : std::filesystem::directory_iterator(source / "LevelData/Classic")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto data = Brisvan::ReadBoard(text.str());
        EXPECT_TRUE(data.ok()) << entry.path();
        if (data.ok()) shapes.try_emplace({data.value().h, data.value().v, data.value().r}, text.str());
    }
    return shapes;
}

// A tile's drawn rectangle on screen, in pixels.
engine::Rect TileOnScreen(const engine::Camera& camera, const Brisvan::SlotBase& slot) {
    const engine::SpriteRenderer* base = slot.GetBase();
    const engine::Vec2 size = base->sprite->WorldSize();
    const engine::Vec2 pivot = base->sprite->pivot;
    const engine::Affine toWorld = slot.GetTransform().LocalToWorld();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const float u : {0.0f, 1.0f})
        for (const float v : {0.0f, 1.0f}) {
            const engine::Vec2 world = toWorld.Apply({(u - pivot.x) * size.x, (v - pivot.y) * size.y});
            const engine::Vec3 screen = camera.WorldToScreenPoint({world.x, world.y, 0});
            x0 = std::min(x0, screen.x), y0 = std::min(y0, screen.y);
            x1 = std::max(x1, screen.x), y1 = std::max(y1, screen.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(BoardViewTest, EveryBoardOfThePackFitsTheScreensWidthWithAMargin) {
    const auto shapes = PackShapes(SourceDir());
    ASSERT_GT(shapes.size(), 5u);
    const auto tableSize = [](int n) { return n < 5 ? 5.5f : n == 5 ? 6.5f : n == 6 ? 7.5f : 8.75f; };
    // 9:16 (and the desktop's 9:16 view at any size), 9:19.5, 9:22 and two tall phones.
    const engine::Vec2 screens[] = {{540, 960},  {1080, 1920}, {540, 1170},
                                    {540, 1320}, {390, 858},   {1080, 2376}};
    const auto expectInside = [&](const engine::Vec2& screen, const std::string& what) {
        const float margin = 0.03f * screen.x;
        for (const auto& handle : board->Slots) {
            const engine::Rect r = TileOnScreen(*camera, *handle.Get());
            EXPECT_TRUE(r.x >= margin && r.x + r.width <= screen.x - margin && r.y >= margin &&
                        r.y + r.height <= screen.y - margin)
                << what << ": tile " << handle->X() << "," << handle->Y() << " at x " << r.x << " .. "
                << r.x + r.width << " of " << screen.x;
        }
    };
    for (const auto& [shape, json] : shapes) {
        const auto [h, v, r] = shape;
        const std::string name = std::to_string(h) + "x" + std::to_string(v) + " turned " + std::to_string(r);
        for (const engine::Vec2& screen : screens) {
            rt.SetScreenSize(screen);
            Place(json);
            Step();
            const std::string what = name + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                                     std::to_string(static_cast<int>(screen.y));
            expectInside(screen, what);
            if (screen.x * 16 == screen.y * 9) {
                EXPECT_FLOAT_EQ(camera->orthographicSize, tableSize(std::max(h, v))) << what;
            }
            rt.Destroy(&board->GetObject());
            Step();
        }
        // A board placed at 9:16 and then shown on a tall phone (a browser's bar going away).
        rt.SetScreenSize({540, 960});
        Place(json);
        Step();
        rt.SetScreenSize({390, 858});
        Step();
        expectInside({390, 858}, name + " after the screen grew taller");
        rt.Destroy(&board->GetObject());
        Step();
    }
}

TEST_F(BoardViewTest, SlotsSitOneUnitApartAroundTheOrigin) {
    Place(Board(4, 3));
    EXPECT_EQ(Slot(0, 0)->GetTransform().Position(), (engine::Vec3{-1.5f, -1, 0}));
    EXPECT_EQ(Slot(3, 2)->GetTransform().Position(), (engine::Vec3{1.5f, 1, 0}));
    EXPECT_EQ(Slot(0, 0)->RestPosition(), (engine::Vec3{-1.5f, -1, 0}));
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

// Across seeds the shuffle turns a corner by each of one, two and three steps and never leaves
// it as placed (solved): a board shuffled by any seed cannot load cleared.
TEST_F(BoardViewTest, TheShuffleTurnsACornerOneToThreeStepsWhateverTheSeed) {
    const SlotFlags solved = SlotFlags::Of({Direction::Up, Direction::Right});
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        rt.GetRandom().Seed(seed);
        Place(R"({"h":2,"v":1,"sl":[{"x":0,"y":0,"t":3,"cu":true,"cr":true},
                                    {"x":1,"y":0,"t":3,"s":true,"cu":true,"cl":true}]})");
        Step();
        int steps = 0;
        while (steps < 4 && Brisvan::RotateFlags(solved, steps) != Slot(0, 0)->Flags())
            ++steps;
        EXPECT_GE(steps, 1) << "seed " << seed << " left the corner as placed";
        EXPECT_LE(steps, 3) << "seed " << seed;
        seen.insert(steps);
        rt.Destroy(&board->GetObject());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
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
    // The picture of its new stubs; the turn closed the ring, so the one whose lines run on.
    const Brisvan::LineSprite shown = *Brisvan::ChooseLineSprite(loose->Flags());
    ASSERT_TRUE(play->IsCleared);
    EXPECT_EQ(loose->GetBase()->sprite, lines->joined(shown, lines->Sprite(shown)->pixelsPerUnit));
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
    for (const auto& s : board->Slots)
        EXPECT_EQ(s->ConnectCount(), 2);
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
    const auto flagsNow = [&] {
        return std::vector{Slot(0, 0)->Flags(), Slot(1, 0)->Flags(), Slot(2, 0)->Flags()};
    };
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
    Place(
        R"({"h":2,"v":1,"sl":[{"x":0,"y":0,"t":3,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"cu":true,"cl":true}]})");
    Step();
    const auto a = Slot(0, 0), b = Slot(1, 0);
    const SlotFlags a0 = a->Flags(), b0 = b->Flags();
    const auto countsWith = [](SlotFlags fa, SlotFlags fb) {
        Brisvan::BoardState r(
            std::vector<Brisvan::SlotRecord>{{0, 0, Brisvan::SlotType::Default, false, fa, 0},
                                             {1, 0, Brisvan::SlotType::Default, false, fb, 0}});
        Brisvan::UpdateConnectCount(r);
        return std::pair{r[0].ConnectCount, r[1].ConnectCount};
    };
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, ScreenOf(a)});
    Step();
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, ScreenOf(a)});
    Step(2);
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, ScreenOf(b)});
    Step();  // a pressed at frame 1, b at frame 4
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

TEST_F(BoardViewTest, OverConnectionShowsTheAlertWhereverTheOverConnectedTileLies) {
    auto* theme = rt.CreateObject("Theme")->AddComponent<Brisvan::ThemeManager>();
    theme->AlertLight = {1, 0, 0, 1}; // apart from the tiles' own colour
    theme->ClearLight = {0, 1, 0, 1}; // and from the clear colour: the alert has its own
    engine::Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* alertObject = rt.CreateObject("Alert", canvas);
    alertObject->AddComponent<engine::RectTransform>();
    auto* alert = alertObject->AddComponent<engine::Text>();
    play->ConnectAlertText = engine::HandleTo(alert);
    // A static cross with one more diagonal stub meets five partners where it needs four; the
    // loose tile beside it holds all eight stubs, so no turn changes anything, but a tap on it
    // runs the check.
    const std::string overConnected =
        R"({"x":1,"y":1,"t":3,"s":true,"cu":true,"cd":true,"cl":true,"cr":true,"cur":true},
        {"x":1,"y":2,"t":3,"s":true,"cd":true},{"x":1,"y":0,"t":3,"s":true,"cu":true},
        {"x":0,"y":1,"t":3,"s":true,"cr":true},
        {"x":2,"y":1,"t":3,"cu":true,"cd":true,"cl":true,"cr":true,"cul":true,"cur":true,"cdl":true,"cdr":true})";
    // First in the list, a tile with too few partners: the first tile not exactly met has too
    // few, a later one too many.
    const std::string lonelyFirst = R"({"x":9,"y":9,"t":3,"s":true,"cu":true},)";
    // The cross without its extra stub is met exactly: with the lonely tile, nothing to alert about.
    std::string metExactly = overConnected;
    metExactly.erase(metExactly.find(R"(,"cur":true)"), 11);
    const struct {
        std::string slots;
        bool alerts;
    } cases[] = {
        {overConnected, true}, {lonelyFirst + overConnected, true}, {lonelyFirst + metExactly, false}};
    for (const auto& c : cases) {
        alert->color.a = 0;
        Place("{\"h\":3,\"v\":3,\"sl\":[" + c.slots + "]}");
        Step();
        const engine::Color own = Slot(2, 1)->GetBase()->color;
        Tap(Slot(2, 1));
        StepSeconds(0.25); // the turn is over and checked; the pulse is on its way to red
        EXPECT_EQ(Slot(1, 1)->GetBase()->color.r > own.r + 0.5f, c.alerts) << c.slots;
        StepSeconds(0.35);
        EXPECT_EQ(alert->color.a > 0.9f, c.alerts) << c.slots;
        EXPECT_EQ(Brisvan::OverConnectedSlots(board->State()).empty(), !c.alerts) << c.slots;
        EXPECT_FALSE(play->IsCleared);
        rt.Destroy(&board->GetObject());
        Step();
    }
}

TEST_F(BoardViewTest, TheAlertGoesOnceNoTileIsOverConnectedAndTheOverConnectedTilesPulse) {
    auto* theme = rt.CreateObject("Theme")->AddComponent<Brisvan::ThemeManager>();
    theme->AlertLight = {1, 0, 0, 1}; // apart from the tiles' own colour
    theme->ClearLight = {0, 1, 0, 1}; // and from the clear colour: the alert has its own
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

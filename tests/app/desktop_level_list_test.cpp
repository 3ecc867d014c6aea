// The level list in the real window, moved with the X tools as a player would: a flick glides on
// as far as the headless game's after the same flick, and stops there for good; the arrow keys
// bring the cursor's cell into view as the headless game does; a wheel notch moves a row. The
// window's loop sleeps between inputs, so each motion has to keep its own frames coming.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <utility>

#include "tests/app/DesktopSession.h"
#include "tests/e2e/GameFixture.h"

namespace {

using namespace app_testing;

bool Close(const std::uint8_t* p, const std::uint8_t* q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <= 30;
}

// The vertical shift that lays rows [top, bottom) of `a` best onto `b` (a's row y on b's row
// y + shift), tried from -range to range, and the share of those pixels that still differ there.
std::pair<int, double> BestShift(const engine::Bitmap& a, const engine::Bitmap& b, int top, int bottom,
                                 int range) {
    std::pair<int, double> best{0, 1.0};
    if (a.width != b.width || a.height != b.height) return best;
    for (int shift = -range; shift <= range; ++shift) {
        if (top + shift < 0 || bottom + shift > b.height) continue;
        long differing = 0, seen = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < a.width; x += 2, ++seen)
                if (!Close(a.Pixel(x, y), b.Pixel(x, y + shift))) ++differing;
        const double share = double(differing) / double(seen);
        if (share < best.second) best = {shift, share};
    }
    return best;
}

// Dark pixels (lines, text, the bar's buttons) in a band of rows, as fractions of the height.
long Ink(const engine::Bitmap& shot, double top, double bottom) {
    long ink = 0;
    for (int y = int(top * shot.height); y < int(bottom * shot.height); ++y)
        for (int x = 0; x < shot.width; ++x)
            if (const std::uint8_t* p = shot.Pixel(x, y); p[0] + p[1] + p[2] < 200) ++ink;
    return ink;
}

double ShareDiffering(const engine::Bitmap& a, const engine::Bitmap& b) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return 1;
    long differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!Close(a.Pixel(x, y), b.Pixel(x, y))) ++differing;
    return double(differing) / (double(a.width) * a.height);
}

// The same steps in the headless game at the window's size: its pictures, and how far level 1's
// cell went up the screen through the flick, in window pixels.
struct Headless {
    engine::Bitmap flicked, cursor;
    double glide = 0;
};

Headless HeadlessRun() {
    Headless out;
    testing_support::TempFolder data;
    e2e::Game game(data.Path());
    auto levelY = [&game] {
        const nlohmann::json state = game.State();
        for (const auto& cell : state["levels"])
            if (cell["level"] == 1) return cell["y"].get<double>();
        return std::numeric_limits<double>::quiet_NaN();
    };
    auto shot = [&game] { return game.Backend().Renderer().Capture(game.Runtime()); };
    if (!game.WaitFor(
            [](const nlohmann::json& s) { return e2e::Button(s, "LevelsButton")["visible"] == true; }) ||
        !game.Run("press LevelsButton") || !game.WaitFor([](const nlohmann::json& s) {
            return e2e::Button(s, "BackButton")["visible"] == true;
        }) ||
        !game.Run("wait 1"))
        return out;
    const double before = levelY();
    // Reference pixels: twice the window's. Five moves a frame apart, then a frame still and up.
    if (!game.Run("drag 540 620 540 320 0.083\nwait 4")) return out;
    out.glide = (before - levelY()) / 2;
    out.flicked = shot();
    if (!game.Run("key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nwait 3"))
        return out;
    out.cursor = shot();
    return out;
}

class DesktopLevelListTest : public DesktopSession {
protected:
    void X(const std::string& args) const { Capture("DISPLAY=" + xvfb.Display() + " xdotool " + args); }
    engine::Bitmap ShotAtRest() const {
        EXPECT_TRUE(WaitUntilIdle()) << "still moving\n" << Log();
        return Shot();
    }
};

TEST_F(DesktopLevelListTest, AFlickGlidesAsFarAsHeadlessAndTheCursorAndTheWheelGoAllTheWay) {
    const Headless headless = HeadlessRun();
    ASSERT_GT(headless.glide, 400) << "the headless flick should glide well past the finger";
    ASSERT_GT(headless.flicked.width, 0);

    Launch({BRISVAN2_BINARY});
    // The title once it is up (the start-up mark goes first), then the list, each at rest.
    ShotWhen([](const engine::Bitmap& b) { return Ink(b, 0.15, 0.30) > 2000; }, 10000ms);
    ASSERT_TRUE(WaitUntilIdle()) << Log();
    X("key --window " + window + " l");
    ShotWhen([](const engine::Bitmap& b) { return Ink(b, 0.0, 0.1) > 2000; }, 10000ms);
    const engine::Bitmap list = ShotAtRest();
    ASSERT_GT(Ink(list, 0.0, 0.1), 2000) << "no level list";

    // The flick, as the headless one: press, five moves 16 ms apart, a moment still, let go.
    std::string flick = "mousemove --window " + window + " 270 310 mousedown 1";
    for (int y = 280; y >= 160; y -= 30)
        flick += " sleep 0.016 mousemove --window " + window + " 270 " + std::to_string(y);
    X(flick + " sleep 0.016 mouseup 1");
    const engine::Bitmap flicked = ShotAtRest();
    // The list's rows from the top bar down to the bottom, matched against the headless picture:
    // the same place give or take 60 % of the glide. The real moves' timing varies, and more so
    // on a loaded machine; a list that stops dead lies a whole glide away.
    const int range = int(headless.glide * 0.6);
    const auto [shift, differing] = BestShift(flicked, headless.flicked, 420, 700, range);
    EXPECT_LT(differing, 0.02) << "no place within " << range << " px of the headless glide of "
                               << headless.glide << " px matches the window's list";
    EXPECT_LE(std::abs(shift), range);

    // The mouse moved over the list afterwards: nothing more moves (a glide left hanging would
    // take these frames to go on).
    X("mousemove --window " + window + " 100 500 sleep 0.05 mousemove --window " + window +
      " 400 700 sleep 0.05 mousemove --window " + window + " 300 400");
    EXPECT_LT(ShareDiffering(ShotAtRest(), flicked), 0.001) << "the list moved after its glide ended";

    // Eight Downs: the cursor shows on level 1, goes down the list, and the list follows until its
    // cell is in view, as in the headless game.
    X("key --window " + window + " --delay 60 Down Down Down Down Down Down Down Down");
    EXPECT_LT(ShareDiffering(ShotAtRest(), headless.cursor), 0.005);

    // A wheel notch down the list: the rows go up by a row's pitch (95 px at this size).
    const engine::Bitmap notched = ShotAtRest();
    X("click --window " + window + " 5");
    const auto [row, rowDiffering] = BestShift(ShotAtRest(), notched, 420, 700, 150);
    EXPECT_LT(rowDiffering, 0.02);
    EXPECT_NEAR(row, 95, 1);
}

} // namespace

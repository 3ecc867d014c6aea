// A player's taps on tiles: taps on a turning tile are kept (up to three waiting) and each turns
// it once more with its sound, the check waits for the last; a tile that never turns shakes and
// plays the cancel sound instead, and changes nothing.
#include <cmath>
#include <string>
#include <vector>

#include "content/settings/SettingsManagers.h"
#include "engine/audio/AudioClip.h"
#include "game/board/Rotation.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using Brisvan::ClassicSlot;
using Brisvan::SlotFlags;

std::shared_ptr<const engine::AudioClip> Tone(const char* name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(40, 0.1f);
    return clip;
}

// The solved 2 x 2 ring with every slot fixed but (1,1), beside a straight obstacle at (2,0).
constexpr const char* kRingAndObstacle = R"({"h":3,"v":2,"s":2,"sl":[
    {"x":0,"y":0,"t":3,"s":true,"cu":true,"cr":true},{"x":1,"y":0,"t":3,"s":true,"cu":true,"cl":true},
    {"x":0,"y":1,"t":3,"s":true,"cd":true,"cr":true},{"x":1,"y":1,"t":3,"cd":true,"cl":true},
    {"x":2,"y":0,"t":4,"cu":true,"cd":true}]})";

class SlotTapTest : public testing_support::BoardFixture {
protected:
    SlotTapTest() {
        managers = Brisvan::AddSettingsManagers(*rt.CreateObject("Managers"), 2);
        managers.audio->rotateClip = Tone("rotate");
        managers.audio->cancelClip = Tone("cancel");
        managers.audio->Initialize();
        managers.haptics->Initialize();
        Place(kRingAndObstacle);
        Step();
    }
    // Presses `n` times in a row, a frame down and a frame up each, well inside one turn.
    void QuickTaps(const Brisvan::SlotBase* slot, int n) {
        for (int i = 0; i < n; ++i)
            Tap(slot);
    }
    // Runs frames until the tile rests, counting the times its stubs changed; at most 2 s.
    int TurnsUntilStill(const ClassicSlot* slot) {
        int turns = 0;
        SlotFlags last = slot->Flags();
        for (int frame = 0; frame < 120 && (slot->IsMoving || slot->QueuedTurns() > 0); ++frame) {
            Step();
            if (slot->Flags() != last) ++turns;
            last = slot->Flags();
        }
        EXPECT_FALSE(slot->IsMoving);
        return turns;
    }

    Brisvan::SettingsManagers managers;
};

TEST_F(SlotTapTest, ThreeQuickTapsGiveThreeTurnsEachWithItsSoundAndOneCheckAfterTheLast) {
    ClassicSlot* loose = Slot(1, 1);
    const SlotFlags before = loose->Flags();
    QuickTaps(loose, 3);
    EXPECT_EQ(loose->QueuedTurns(), 2);
    StepSeconds(0.25); // the first turn is over, the second runs
    EXPECT_EQ(loose->Flags(), Brisvan::RotateFlags(before, 1));
    // No check yet: the count of a fixed corner, met by its fixed neighbours, is still unread.
    EXPECT_EQ(Slot(0, 0)->ConnectCount(), 0);
    EXPECT_EQ(TurnsUntilStill(loose), 2);
    EXPECT_EQ(loose->Flags(), Brisvan::RotateFlags(before, 3));
    EXPECT_EQ(Slot(0, 0)->ConnectCount(), 2); // the check ran after the last turn
    EXPECT_EQ(backend.Audio().PlayCount("rotate"), 3);
}

TEST_F(SlotTapTest, AFourthWaitingTapIsDropped) {
    ClassicSlot* loose = Slot(1, 1);
    const SlotFlags before = loose->Flags();
    QuickTaps(loose, 5); // one turning, three waiting, one too many: 10 frames, inside the first turn
    EXPECT_EQ(loose->QueuedTurns(), ClassicSlot::kMaxQueuedTurns);
    EXPECT_EQ(TurnsUntilStill(loose), 4);
    EXPECT_EQ(loose->Flags(), before); // a whole turn round
    EXPECT_EQ(backend.Audio().PlayCount("rotate"), 4);
    // Once still, a tap starts afresh.
    Tap(loose);
    EXPECT_EQ(TurnsUntilStill(loose), 1);
}

// On an upright board and on each turn of it (a level's `r`): the board turns after its tiles are
// placed, and a shake must come back to where the tile is shown, not to its unturned place.
TEST_F(SlotTapTest, ATileThatNeverTurnsShakesAndSaysNoWithoutTurning) {
    const std::size_t haptics = backend.Haptics().Played().size();
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE("r " + std::to_string(turns));
        rt.Destroy(&board->GetObject());
        Step();
        std::string document = kRingAndObstacle;
        document.insert(1, "\"r\":" + std::to_string(turns) + ",");
        Place(document);
        Step();
        for (ClassicSlot* fixed : {Slot(0, 0), Slot(2, 0)}) { // a fixed tile, an obstacle
            SCOPED_TRACE(fixed->Type() == Brisvan::SlotType::Obstacle ? "obstacle" : "fixed");
            const SlotFlags before = fixed->Flags();
            const engine::Vec3 rest = fixed->GetTransform().Position();
            EXPECT_EQ(fixed->RestPosition(), rest);
            const int cancels = backend.Audio().PlayCount("cancel");
            Tap(fixed);
            EXPECT_EQ(backend.Audio().PlayCount("cancel"), cancels + 1);
            Step(2); // mid-shake: sideways on screen only, never beyond the shake's reach
            const engine::Vec3 at = fixed->GetTransform().Position();
            EXPECT_GT(std::abs(at.x - rest.x), 0.001f);
            EXPECT_LE(std::abs(at.x - rest.x), ClassicSlot::kShakeDistance + 1e-4f);
            EXPECT_NEAR(at.y, rest.y, 1e-5f);
            StepSeconds(ClassicSlot::kShakeSeconds + 0.05);
            const engine::Vec3 back = fixed->GetTransform().Position();
            EXPECT_NEAR(back.x, rest.x, 1e-5f);
            EXPECT_NEAR(back.y, rest.y, 1e-5f);
            EXPECT_EQ(fixed->Flags(), before);
            EXPECT_FALSE(fixed->IsMoving);
        }
    }
    EXPECT_EQ(backend.Audio().PlayCount("rotate"), 0);
    EXPECT_EQ(backend.Haptics().Played().size(), haptics);
    EXPECT_EQ(Slot(0, 0)->ConnectCount(), 0); // no check either
}

// The shake is two whole swings to each side, seen for all of its 0.15 s: frame by frame from the
// press, the tile is well off its place in most frames, reaches the shake's distance both ways,
// twice each, and rests only once the time is up.
TEST_F(SlotTapTest, TheShakeSwingsTwiceEachWayForItsWholeTime) {
    ClassicSlot* fixed = Slot(0, 0);
    const engine::Vec3 rest = fixed->RestPosition();
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, ScreenOf(fixed)});
    std::vector<float> offsets; // in cells, a frame apart
    for (double t = 0; t < ClassicSlot::kShakeSeconds + 0.05; t += kFrame) {
        Step();
        offsets.push_back((fixed->GetTransform().Position().x - rest.x) / ClassicSlot::kShakeDistance);
    }
    const int shakeFrames = static_cast<int>(std::lround(ClassicSlot::kShakeSeconds / kFrame));
    int wellOff = 0, lastWellOff = -1, swings = 0;
    float right = 0, left = 0;
    for (int i = 0; i < static_cast<int>(offsets.size()); ++i) {
        const float o = offsets[static_cast<std::size_t>(i)];
        if (std::abs(o) >= 0.3f) ++wellOff, lastWellOff = i;
        if (i > 0 && std::abs(o) >= 0.3f && std::abs(offsets[static_cast<std::size_t>(i - 1)]) >= 0.3f &&
            (o > 0) != (offsets[static_cast<std::size_t>(i - 1)] > 0))
            ++swings;
        right = std::max(right, o), left = std::min(left, o);
        EXPECT_LE(std::abs(o), 1.0f + 1e-3f) << "frame " << i;
    }
    EXPECT_GE(wellOff, shakeFrames * 2 / 3) << "seen through the shake, not for a few frames";
    EXPECT_GE(lastWellOff, shakeFrames - 3) << "still swinging near its end";
    EXPECT_GE(swings, 3) << "right, left, right, left";
    EXPECT_GT(right, 0.8f);
    EXPECT_LT(left, -0.8f);
    EXPECT_EQ(fixed->GetTransform().Position(), rest);
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, ScreenOf(fixed)});
    Step();
}

TEST_F(SlotTapTest, OnlyTilesThatNeverTurnShowAMarkAndAnObstacleItsOwn) {
    for (const auto& handle : board->Slots) {
        auto* slot = dynamic_cast<ClassicSlot*>(handle.Get());
        ASSERT_NE(slot->GetMark(), nullptr);
        EXPECT_EQ(slot->GetMark()->GetObject().ActiveInHierarchy(), !slot->CanTurn())
            << slot->X() << slot->Y();
        EXPECT_EQ(slot->GetMark()->sprite,
                  slot->Type() == Brisvan::SlotType::Obstacle ? lines->obstacleMark : lines->fixedMark);
        EXPECT_LT(slot->GetMark()->sortingOrder, slot->GetBase()->sortingOrder); // under the lines
    }
    EXPECT_NE(lines->obstacleMark, lines->fixedMark);
}

} // namespace

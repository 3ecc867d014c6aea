// Raw pointer events become per-frame input state; a quick click spans two frames.
#include "engine/input/Input.h"

#include <vector>

#include <gtest/gtest.h>

using engine::Input;
using engine::PointerEvent;
using engine::TouchPhase;
using Kind = engine::PointerEvent::Kind;

namespace {

// Three readings of button 0 from one frame, kept together so that a check can rule out a press
// and a release showing at once.
struct MouseFrame {
    bool down, up, held;
};

// Reads only, so BeginFrame must have run since the last Push for new events to show.
MouseFrame Read(const Input& in) {
    return {in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), in.GetMouseButton(0)};
}

TEST(Input, PressAndReleaseWithinOneFrameAreReportedInTwoFrames) {
    Input in;
    in.Push({Kind::MouseDown, {10, 20}});
    in.Push({Kind::MouseUp, {10, 20}});
    // Both events are queued by now. This call takes the press and stops before the release, which
    // the next call delivers; the third finds nothing queued, so the release has lasted one frame.
    in.BeginFrame();
    MouseFrame f = Read(in);
    EXPECT_TRUE(f.down && f.held && !f.up);
    in.BeginFrame();
    f = Read(in);
    EXPECT_TRUE(!f.down && !f.held && f.up);
    in.BeginFrame();
    f = Read(in);
    EXPECT_TRUE(!f.down && !f.held && !f.up);
}

TEST(Input, MovesBeforeAReleaseArriveWithTheirFrame) {
    Input in;
    in.Push({Kind::MouseDown, {0, 0}});
    in.BeginFrame();
    in.Push({Kind::MouseMove, {5, 5}});
    in.Push({Kind::MouseUp, {6, 6}});
    // The press at {7, 7} follows the release in the queue, so it waits a frame. The position then
    // stays at the release's {6, 6}, having passed through {5, 5}, and does not run ahead to {7,
    // 7}.
    in.Push({Kind::MouseDown, {7, 7}});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.MousePosition(), (engine::Vec2{6, 6}));
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.MousePosition(), (engine::Vec2{7, 7}));
}

TEST(Input, TouchPhasesAcrossFrames) {
    Input in;
    // The last value is the finger's id. Ids 3 and 4 differ from indices 0 and 1, so mixing the
    // two up would fail.
    in.Push({Kind::TouchDown, {1, 1}, 3});
    in.Push({Kind::TouchDown, {9, 9}, 4});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3); // first finger down is index 0
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.Push({Kind::TouchMove, {2, 1}, 3});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, (engine::Vec2{2, 1}));
    in.Push({Kind::TouchUp, {2, 1}, 3});
    in.Push({Kind::TouchCancel, {9, 9}, 4});
    // Lifted and cancelled touches keep their indices for this one frame so their last phase can
    // be read; the next BeginFrame drops them.
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(Input, QuickTapIsBeganThenEnded) {
    Input in;
    in.Push({Kind::TouchDown, {1, 1}, 0});
    in.Push({Kind::TouchUp, {1, 1}, 0});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
}

// Two quick taps of one finger inside a frame (a fast double tap) are two taps, a frame apart
// each, the second never lost on the first one's finger.
TEST(Input, TwoQuickTapsOfOneFingerAreBothSeen) {
    Input in;
    for (int i = 0; i < 2; ++i) {
        in.Push({Kind::TouchDown, {1, 1}, 0});
        in.Push({Kind::TouchUp, {1, 1}, 0});
    }
    std::vector<TouchPhase> seen;
    // Four queued events take four frames, one phase each. The fifth frame would catch a phase too
    // many, and a frame without a touch adds nothing to the list.
    for (int frame = 0; frame < 5; ++frame) {
        in.BeginFrame();
        if (in.TouchCount() > 0) seen.push_back(in.GetTouch(0).phase);
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                             TouchPhase::Ended}));
}

} // namespace

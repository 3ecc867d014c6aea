// The place of a voice in its clip: what the browser's sound output starts each source from, and
// what it answers while it waits for the page to allow sound.
#include "platform/common/VoiceClock.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::VoiceClock;

// One call on the clock, as data, so that a whole history fits in a table row. Times are plain
// numbers handed in, and no test has to wait.
struct Op {
    enum Kind { Start, StartLooping, Stop, Pause, Resume, Loop, Unloop } kind;
    double at;
    double length = 0; // for the starts
};

void Apply(VoiceClock& clock, const Op& op) {
    switch (op.kind) {
    case Op::Start:
        clock.Start(op.at, op.length, false);
        break;
    case Op::StartLooping:
        clock.Start(op.at, op.length, true);
        break;
    case Op::Stop:
        // A stop needs no time, so the one in the row is not used.
        clock.Stop();
        break;
    case Op::Pause:
        clock.Pause(op.at);
        break;
    case Op::Resume:
        clock.Resume(op.at);
        break;
    case Op::Loop:
        clock.SetLoop(op.at, true);
        break;
    case Op::Unloop:
        clock.SetLoop(op.at, false);
        break;
    }
}

TEST(VoiceClock, ThePlaceAndWhetherItPlays) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        double at;
        bool playing;
        // The place is 0 once a voice has ended or been stopped. A paused voice does not play
        // either, but keeps its place.
        double place;
    };
    // Some rows worked through: a loop of length 2 started at 1 has run 5.5 by 6.5, which is two
    // passes and 1.5. A clip paused at 0.5 and resumed at 10 is at 0.5 + 1.4 = 1.9 by 11.4 and
    // over at 11.5. A loop of length 2 started at 0 is in its third pass at 5, so leaving it then
    // lets it play until 6. The end itself no longer counts as playing.
    const Case cases[] = {
        {"a clip once, before its end", {{Op::Start, 0, 2}}, 1.9, true, 1.9},
        {"a clip once, at its end", {{Op::Start, 0, 2}}, 2.0, false, 0},
        {"a clip once, long after", {{Op::Start, 3, 2}}, 60, false, 0},
        {"a loop keeps its place across passes", {{Op::StartLooping, 1, 2}}, 6.5, true, 1.5},
        {"a pause holds the place", {{Op::Start, 0, 2}, {Op::Pause, 0.5}}, 10, false, 0.5},
        {"a resume goes on from the place",
         {{Op::Start, 0, 2}, {Op::Pause, 0.5}, {Op::Resume, 10}},
         11.4,
         true,
         1.9},
        {"a resumed clip ends after what was left",
         {{Op::Start, 0, 2}, {Op::Pause, 0.5}, {Op::Resume, 10}},
         11.5,
         false,
         0},
        {"a paused loop holds its place in the pass",
         {{Op::StartLooping, 0, 2}, {Op::Pause, 5}, {Op::Resume, 9}},
         9.25,
         true,
         1.25},
        {"leaving a loop plays the pass under way out",
         {{Op::StartLooping, 0, 2}, {Op::Unloop, 5}},
         5.9,
         true,
         1.9},
        {"leaving a loop ends it at the end of that pass",
         {{Op::StartLooping, 0, 2}, {Op::Unloop, 5}},
         6.0,
         false,
         0},
        {"looping a clip still playing carries it on",
         {{Op::Start, 0, 1}, {Op::Loop, 0.5}},
         3.25,
         true,
         0.25},
        {"looping a clip that ended does not bring it back",
         {{Op::Start, 0, 1}, {Op::Loop, 3}},
         3.5,
         false,
         0},
        {"pausing a clip that ended holds nothing",
         {{Op::Start, 0, 1}, {Op::Pause, 2}, {Op::Resume, 3}},
         3.1,
         false,
         0},
        {"a stop", {{Op::StartLooping, 0, 2}, {Op::Stop, 1}}, 1, false, 0},
        {"a new start begins again",
         {{Op::StartLooping, 0, 2}, {Op::Pause, 1.5}, {Op::Start, 4, 3}},
         5,
         true,
         1},
        {"a clip of no length never plays", {{Op::StartLooping, 0, 0}}, 0, false, 0},
        {"a clock that steps back is not before the start", {{Op::Start, 5, 2}}, 4.5, true, 0},
    };
    for (const Case& c : cases) {
        // Each row gets a new clock, so no history leaks into the next one.
        VoiceClock clock;
        for (const Op& op : c.ops)
            Apply(clock, op);
        EXPECT_EQ(clock.Playing(c.at), c.playing) << c.name;
        // Times such as 11.4 - 10 are not exact in binary, hence the small tolerance.
        EXPECT_NEAR(clock.Place(c.at), c.place, 1e-9) << c.name;
    }
}

// The output stops a source on a pause and starts one on a resume only when these say so.
TEST(VoiceClock, PauseAndResumeSayWhetherTheyChangedAnything) {
    // One clock is carried through all the steps, so their order and times matter: each answer
    // depends on the calls before it.
    VoiceClock clock;
    EXPECT_FALSE(clock.Pause(0)) << "nothing plays";
    EXPECT_FALSE(clock.Resume(0)) << "nothing is paused";
    clock.Start(0, 2, false);
    EXPECT_FALSE(clock.Resume(0.5)) << "playing, not paused";
    EXPECT_TRUE(clock.Pause(1));
    EXPECT_TRUE(clock.Paused());
    EXPECT_FALSE(clock.Pause(1.5)) << "paused already";
    EXPECT_TRUE(clock.Resume(2));
    EXPECT_FALSE(clock.Paused());
    // The pause at 1 left half of the clip, and the resume at 2 played it out by 3. At 3.5 there
    // is nothing left to pause, though no call has told the clock so.
    EXPECT_FALSE(clock.Pause(3.5)) << "ended meanwhile";
}

} // namespace

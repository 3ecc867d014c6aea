// The clear celebration: staggered growth, the callback's moment, and the last call winning.
#include "game/board/ClearEvent.h"

#include "engine/core/Object.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Brisvan::ClearElement;
using Brisvan::ClearEvent;

// Three child pieces sit under one root. Each gets its ClearElement before the root gets its
// ClearEvent, so the event is added to a finished tree.
class CelebrationTest : public testing_support::RuntimeFixture {
protected:
    CelebrationTest() {
        engine::Object* root = rt.CreateObject("ClearEffect");
        for (int i = 0; i < 3; ++i) pieces.push_back(rt.CreateObject("piece", root));
        for (engine::Object* p : pieces) p->AddComponent<ClearElement>();
        show = root->AddComponent<ClearEvent>();
    }
    float ScaleOf(int i) const { return pieces[static_cast<std::size_t>(i)]->transform.localScale.x; }

    // Kept in creation order, which is also the order the growth is expected in.
    std::vector<engine::Object*> pieces;
    ClearEvent* show = nullptr;
};

TEST_F(CelebrationTest, PiecesGrowOneAfterAnotherAndTheCallbackComesEarly) {
    ASSERT_EQ(show->ElementCount(), 3u);
    EXPECT_EQ(ScaleOf(0), 0); // hidden from creation
    int called = 0;
    double calledAt = -1;
    show->Show([&] {
        ++called;
        calledAt = rt.GetTime().Now();
    });
    // The checks at 0.1 s and 0.3 s bracket the stagger: the second piece must start between them
    // and the third after both.
    StepSeconds(0.1);
    EXPECT_GT(ScaleOf(0), 0);
    EXPECT_EQ(ScaleOf(1), 0);
    StepSeconds(0.2); // 0.3 s
    EXPECT_GT(ScaleOf(1), 0);
    EXPECT_EQ(ScaleOf(2), 0);
    StepSeconds(0.85); // 1.15 s
    EXPECT_EQ(called, 1);
    // This compares the runtime's clock, not the time since Show, so no frames may run before
    // Show. The tolerance is one and a half frames, 0.025 s.
    EXPECT_NEAR(calledAt, 1.1, 1.5 / 60);
    StepSeconds(2.25); // 3.4 s
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleOf(i), 1);
}

TEST_F(CelebrationTest, HideRightAfterShowKeepsAPieceAtZero) {
    auto* piece = pieces[0]->GetComponent<ClearElement>();
    piece->Show(0.6f);
    piece->Hide(true);
    // Long enough for a growth left pending by Show to reveal itself.
    StepSeconds(4);
    EXPECT_EQ(ScaleOf(0), 0);
}

TEST_F(CelebrationTest, HideDuringGrowthShrinksFromWhereItIs) {
    show->Show(nullptr);
    StepSeconds(1);
    const float grown = ScaleOf(0);
    // The piece needs enough size here that a single frame of shrinking cannot reach zero, or the
    // check after Step would prove nothing.
    ASSERT_GT(grown, 0.3f);
    show->Hide(false);
    Step();
    EXPECT_LT(ScaleOf(0), grown);
    EXPECT_GT(ScaleOf(0), 0);
    StepSeconds(0.5);
    EXPECT_EQ(ScaleOf(0), 0);
}

TEST(CelebrationEmpty, OnlyWaitsHalfASecond) {
    engine::Runtime rt;
    auto* show = rt.CreateObject("e")->AddComponent<ClearEvent>();
    bool called = false;
    show->Show([&] { called = true; });
    // 29 frames come to about 0.483 s; the thirtieth reaches 0.5 s.
    for (int i = 0; i < 29; ++i) rt.Frame(1.0 / 60);
    EXPECT_FALSE(called);
    rt.Frame(1.0 / 60);
    EXPECT_TRUE(called);
}

} // namespace

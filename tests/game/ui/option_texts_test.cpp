// The texts the options dialog hands to the platform: the feedback mail on a phone and the shared text.
#include "game/ui/OptionController.h"

#include <gtest/gtest.h>

namespace {

using Brisvan::OptionController;

TEST(OptionTexts, FeedbackMailEscapesOnlyTheSubjectAndTheBody) {
    EXPECT_EQ(OptionController::FeedbackMail("feedback@example.org", "Brisvan 2", "Pixel 9", "Android 15"),
              "mailto:feedback@example.org?subject=%5BBrisvan%202%5D%20Feedback"
              "&body=%0A%0A%0A%0APixel%209(Android%2015)"); // parentheses are kept by the escaping
}

TEST(OptionTexts, ShareReplacesEveryMarkAndAddsTheLink) {
    const std::pair<const char*, const char*> cases[] = {
        {"Play [0]! [0] is fun", "Play Brisvan 2! Brisvan 2 is fun\nhttps://example.org/brisvan2"},
        {"No mark here", "No mark here\nhttps://example.org/brisvan2"},
        {"[0][0]", "Brisvan 2Brisvan 2\nhttps://example.org/brisvan2"},
    };
    for (auto [text, shared] : cases)
        EXPECT_EQ(OptionController::ShareText(text, "Brisvan 2", "https://example.org/brisvan2"), shared) << text;
}

} // namespace

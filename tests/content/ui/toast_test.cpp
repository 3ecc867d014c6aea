// The toast as the kept-alive managers build it: its fade in, stay and fade out, a second notice
// replacing the first, presses reaching what lies under it, the theme, and the options dialog's
// share telling the player where the text went.
#include <limits>

#include "content/ui/ButtonTemplates.h"
#include "content/ui/ToastTemplate.h"
#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/settings/OptionManager.h"
#include "game/ui/OptionController.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/Toast.h"
#include "platform/common/FilePreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "utility/save/SaveData.h"
#include "tests/content/ui/WidgetFixture.h"

namespace {

using namespace Brisvan;
using Orvik::Save::SaveData;
namespace fs = std::filesystem;
using widgets_test::ColorNear;

// Builds the toast on an object of its own, apart from the screen, and reads its state from the
// colours of its panel and text. The share and save notice fixtures below derive from it, so their
// notices appear in this same toast.
class ToastTest : public widgets_test::WidgetFixture {
protected:
    ToastTest() {
        toast = Build(ToastTemplate(), rt.CreateObject("Managers"))->GetComponent<Toast>();
        Step();
    }
    // At full visibility the text's alpha is 1 but the panel's is only panelAlpha, so the two
    // can't be compared with each other directly.
    float PanelAlpha() const { return toast->panel->color.a; }
    float TextAlpha() const { return toast->text->color.a; }

    Toast* toast = nullptr;
};

TEST_F(ToastTest, FadesInStaysAndFadesOut) {
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_EQ(PanelAlpha(), 0) << "hidden until a notice comes";
    toast->Show("Copied");
    EXPECT_EQ(toast->Message(), "Copied");

    const float fadeIn = Toast::kFadeInSeconds, hold = Toast::kHoldSeconds, out = Toast::kFadeOutSeconds;
    // Each row is a moment and the range visibility must lie in. The rows must stay in rising
    // order of time, as the loop steps only the difference from the row before. Halfway through a
    // fade the range is 0.05 to 0.95, which leaves the shape of the curve free; the 0.05 s offsets
    // keep the other samples clear of the instant where one phase turns into the next.
    const struct {
        double at; // seconds since Show
        float lowest, highest;
        bool showing;
    } timeline[] = {
        {fadeIn / 2, 0.05f, 0.95f, true},          {fadeIn + 0.05, 1, 1, true},
        {fadeIn + hold - 0.05, 1, 1, true},        {fadeIn + hold + out / 2, 0.05f, 0.95f, true},
        {fadeIn + hold + out + 0.05, 0, 0, false},
    };
    double now = 0;
    for (const auto& t : timeline) {
        StepSeconds(t.at - now);
        now = t.at;
        SCOPED_TRACE(t.at);
        EXPECT_GE(toast->Visibility(), t.lowest - 1e-5f);
        EXPECT_LE(toast->Visibility(), t.highest + 1e-5f);
        EXPECT_NEAR(TextAlpha(), toast->Visibility(), 1e-6);
        EXPECT_NEAR(PanelAlpha(), toast->Visibility() * toast->panelAlpha, 1e-6);
        EXPECT_EQ(toast->IsShowing(), t.showing);
    }
    // The text is emptied once the toast has gone, not merely faded to nothing.
    EXPECT_EQ(toast->Message(), "");
}

TEST_F(ToastTest, ASecondNoticeReplacesTheTextAndStartsTheStayAgain) {
    toast->Show("First");
    // With First at 0 s and Second at 1.5 s, the check at 3.0 s finds Second 1.5 s old and fully
    // visible, and the one at 4.1 s finds it 2.6 s old and gone. Longer toast times would need
    // other steps here.
    StepSeconds(1.5);
    toast->Show("Second");
    EXPECT_EQ(toast->Message(), "Second");
    StepSeconds(1.5); // past the end of the first notice's stay
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_NEAR(toast->Visibility(), 1, 1e-5);
    StepSeconds(1.1);
    EXPECT_FALSE(toast->IsShowing());

    // One that comes while the last fades out takes it up from there, without a flash to nothing.
    toast->Show("Third");
    StepSeconds(Toast::kFadeInSeconds + Toast::kHoldSeconds + Toast::kFadeOutSeconds / 2);
    const float fading = toast->Visibility();
    ASSERT_GT(fading, 0);
    ASSERT_LT(fading, 1);
    toast->Show("Fourth");
    float lowest = std::numeric_limits<float>::max();
    // Twelve frames must be enough to climb from the half faded level back to 1. The minimum is
    // taken over each of them, so a single frame that dropped lower would show.
    for (int i = 0; i < 12; ++i) {
        Step();
        lowest = std::min(lowest, toast->Visibility());
    }
    EXPECT_GE(lowest, fading);
    EXPECT_NEAR(toast->Visibility(), 1, 1e-5);
    EXPECT_EQ(toast->Message(), "Fourth");
}

TEST_F(ToastTest, APressOnItReachesWhatIsUnderIt) {
    // A button of the screen right where the notice appears.
    engine::Object* under = Build(PillButtonTemplate({"Under", "Button_OK", {600, 140}}));
    auto* rect = under->GetComponent<engine::RectTransform>();
    // Anchored to the middle of the bottom edge and raised by the toast's own bottom gap and half
    // its height, so a tap on the panel lands on the button too.
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->anchoredPosition = {0, ToastLayout::kBottom + ToastLayout::kHeight / 2};
    int clicks = 0;
    under->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });
    toast->Show("Copied");
    StepSeconds(0.5);
    Tap(*toast->panel->GetComponent<engine::RectTransform>());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToastTest, TakesTheThemeEvenWhenItChangedWhileNothingWasShown) {
    managers.options->SetDarkModeOn(true);
    // The change of theme has a second to run its course before Show, so the notice has to come up
    // in the new colours by itself.
    StepSeconds(1);
    toast->Show("Copied");
    StepSeconds(0.5);
    // The pill in the other theme's colour, the text in this theme's, as on the buttons.
    EXPECT_TRUE(ColorNear(toast->panel->color, Palette::DefaultLight.WithAlpha(toast->panelAlpha)));
    EXPECT_TRUE(ColorNear(toast->text->color, Palette::DefaultDark));
    // Back while it is up: the colours change and the fade carries on.
    managers.options->SetDarkModeOn(false);
    // Half a second has passed since Show, so this ends at the hold time plus 0.5 s, when both
    // fades are over as well. Had the theme change started the notice again, it would still be in
    // its stay here.
    StepSeconds(Toast::kHoldSeconds);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_TRUE(ColorNear(toast->panel->color, Palette::DefaultDark.WithAlpha(0)));
    EXPECT_TRUE(ColorNear(toast->text->color, Palette::DefaultLight.WithAlpha(0)));
}

class ShareToastTest : public ToastTest {
protected:
    ShareToastTest() {
        engine::Object* o = rt.CreateObject("OptionController");
        // The address set here comes back as the second line of the shared text.
        o->AddComponent<GameManager>()->gameURL = "https://example.org/brisvan2";
        options = o->AddComponent<OptionController>();
        Step();
    }
    OptionController* options = nullptr;
};

TEST_F(ShareToastTest, SaysWhereTheTextWentUnlessAShareSheetShowsIt) {
    const struct {
        engine::ShareOutcome outcome;
        const char* key; // none: no notice
    } cases[] = {
        {engine::ShareOutcome::Offered, nullptr},
        {engine::ShareOutcome::Copied, OptionController::kShareCopiedKey},
        {engine::ShareOutcome::Failed, OptionController::kShareFailedKey},
    };
    // The backend's count runs on over the cases, so it is expected to be 1, 2 and then 3.
    std::size_t shares = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        backend.Platform().GetSettings().shareOutcome = c.outcome;
        options->Share();
        // An assertion that ends the test, since back() on the next line needs at least one shared
        // text.
        ASSERT_EQ(backend.Platform().ShareCount(), ++shares);
        EXPECT_EQ(backend.Platform().SharedTexts().back(),
                  "Turn the tiles and close every shape in Brisvan 2!\nhttps://example.org/brisvan2");
        StepSeconds(0.5);
        if (!c.key) {
            EXPECT_FALSE(toast->IsShowing());
            continue;
        }
        const std::string text = backend.Texts().Get(c.key);
        // A missing text comes back as its own key, and comparing the message with it would then
        // prove nothing.
        EXPECT_NE(text, c.key) << "missing from the English table";
        EXPECT_TRUE(toast->IsShowing());
        EXPECT_EQ(toast->Message(), text);
        // Lets this notice run out, so that the next case doesn't find it still showing.
        StepSeconds(3);
    }
}

} // namespace

// Saving that fails is told once a run through the toast: a preference file that could not be
// read (a folder where it should be fails its read, even for root), or writes that fail.
class SaveNoticeTest : public ToastTest {
protected:
    SaveNoticeTest() { managers = rt.CreateObject("Managers"); }
    void Watch(engine::IPreferenceStore& store) {
        // The store is put in place before SaveNotice is added, so the component never exists
        // without it.
        rt.GetServices().SetPrefs(&store);
        notice = managers->AddComponent<SaveNotice>();
    }
    fs::path Folder() const { return tmp.Path() / "brisvan2"; }

    testing_support::TempFolder tmp;
    // In this class and its tests the name hides the fixture's managers, through which the theme
    // test reaches the options.
    engine::Object* managers = nullptr;
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, AFileThatCannotBeReadIsToldAtTheStart) {
    // A folder takes the preference file's own name before the store is built, so there is no file
    // to read.
    fs::create_directories(Folder() / platform::FilePreferenceStore::kFileName);
    platform::FilePreferenceStore store(Folder());
    Watch(store);
    Step();
    EXPECT_EQ(toast->Message(), backend.Texts().Get(SaveNotice::kTextKey));
    // The literal text guards the line above, which would also hold if both sides were just the
    // key.
    EXPECT_EQ(toast->Message(), "Progress can't be saved right now");
}

TEST_F(SaveNoticeTest, AFailingWriteIsToldOnceARunAndWritingGoesOn) {
    platform::FilePreferenceStore store(Folder());
    Watch(store);
    Step();
    EXPECT_FALSE(toast->IsShowing()) << "nothing to tell while saving works";

    // A folder stands at the name of the temporary file, so it can't be opened for writing. The x
    // inside keeps it from being empty, and a plain remove doesn't delete a folder with something
    // in it.
    const fs::path blocker = Folder() / (std::string(platform::FilePreferenceStore::kFileName) +
                                         platform::FilePreferenceStore::kTempSuffix + "/x");
    fs::create_directories(blocker);
    // The new value is returned even though writing it fails.
    EXPECT_EQ(SaveData::SetInt(Orvik::Save::kSavedLevelClassic, 4), 4);
    Step();
    EXPECT_EQ(toast->Message(), backend.Texts().Get(SaveNotice::kTextKey));

    // The first notice has to be gone before the next failing write, or it would be mistaken for a
    // second one.
    StepSeconds(Toast::kFadeInSeconds + Toast::kHoldSeconds + Toast::kFadeOutSeconds + 0.1);
    ASSERT_FALSE(toast->IsShowing());
    SaveData::SetInt(Orvik::Save::kSavedLevelClassic, 5);
    Step(5);
    EXPECT_FALSE(toast->IsShowing()) << "once a run";

    // The parent is the folder that blocks the temporary file; removing only x would leave it in
    // the way.
    fs::remove_all(blocker.parent_path());
    SaveData::SetInt(Orvik::Save::kSavedLevelClassic, 6);
    EXPECT_TRUE(store.CanSave());
    // A second store on the same folder has to get the 6 from disk, not from the first one's
    // memory; the default 0 would mean nothing was written.
    EXPECT_EQ(platform::FilePreferenceStore(Folder()).GetInt(Orvik::Save::kSavedLevelClassic, 0), 6);
}

#include "content/ui/OptionsDialog.h"

#include "content/ui/ButtonTemplates.h"
#include "content/ui/MessageBoxTemplates.h"
#include "content/ui/SceneBuild.h"
#include "content/ui/Sideways.h"
#include "content/ui/ToastTemplate.h"
#include "content/ui/ToggleTemplate.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/levels/GameManager.h"
#include "game/screens/ButtonNames.h"
#include "game/ui/OptionController.h"
#include "game/ui/ToggleButton.h"

namespace Brisvan {
namespace {

using engine::Vec2;

constexpr Vec2 kCard{864, 1360};
// Sideways: a wide card under its title, the switches in the left half, the rest in the right.
constexpr Vec2 kSideCard{1640, 840};
constexpr float kSideHalfX = 400, kSideFirstRow = 220, kSideRowHeight = 150;
constexpr float kSideIconY = -260, kSideAreaY = -450, kSideCloseY = 110;
constexpr float kRowHeight = Ui::kTouchTarget, kFirstRow = 220; // from the card's top: a touch target a row
// The restore pill holds the longest words of the dialog on one line: nearly the card's width.
constexpr float kRestoreWidth = 720;
// The close button's centre above the card's lower edge: high enough that on the shortest screen
// (9:16, the card's edge 280 above the screen's) it stays clear of the share notice's band, with
// some air over it, as the notice shows while the dialog is open.
constexpr float kCloseHeight = 130;
// The last term turns a height above the screen's edge into one above the card's: the centred card
// starts (1920 - 1360) / 2 = 280 up. With half the button's height that gives kBandTop + 16 + 65 -
// 280, or kBandTop - 199, so a change to the card's or the button's height carries through.
constexpr float kCloseY = ToastLayout::kBandTop + 16 + kCloseHeight / 2 - (Ui::kReference.y - kCard.y) / 2;

// Runs an operation of the dialog, found through its accessor when the press comes.
std::function<void()> Do(void (OptionController::*op)()) {
    // Only the member pointer is captured, so a button that outlives the controller is not left
    // holding a dangling pointer to it.
    return [op] { WithInstance<OptionController>([op](OptionController& o) { (o.*op)(); }); };
}

} // namespace

OptionController* BuildOptionsDialog(engine::Runtime& rt, engine::Object* parent) {
    engine::Object* root = Scene::MakeCanvas(rt, "OptionController", kOptionsSortingOrder, parent);
    auto* controller = root->AddComponent<OptionController>();
    engine::Object* window = rt.CreateObject("Window", root);
    controller->window = engine::HandleTo(Ui::Stretch(window));
    rt.Instantiate(*MakeOverlayTemplate(), window);

    engine::Image* card = Scene::Card(rt, window, "Dialog", kCard, 40);
    engine::Object* panel = &card->GetObject();
    controller->dialog = engine::HandleTo(panel->GetComponent<engine::RectTransform>());
    // Sideways: a wide card, the switches in its left half and the rest in its right half.
    Ui::Sideways(panel, {0.5f, 0.5f}, {0, 0}, kSideCard);
    const Vec2 top{0.5f, 1};
    Scene::Label(rt, panel, "Title", Ui::Localized(rt, "Option_Title"), 60, true, top, {0, -110}, {700, 90});

    const struct {
        const char* name;
        const char* key;
        engine::Handle<ToggleButton> OptionController::*field;
        void (OptionController::*toggle)();
    } switches[] = {
        {"MusicToggle", "Option_Music", &OptionController::bgm, &OptionController::ToggleMusic},
        {"SoundToggle", "Option_Sound", &OptionController::sfx, &OptionController::ToggleAudio},
        {"HapticToggle", "Option_Haptic", &OptionController::vib, &OptionController::ToggleVibration},
        {"DarkToggle", "Option_Dark", &OptionController::dark, &OptionController::ToggleDarkMode},
    };
    for (int i = 0; i < 4; ++i) {
        const auto& s = switches[i];
        const float y = -(kFirstRow + i * kRowHeight);
        engine::Text* label =
            Scene::Label(rt, panel, s.key, Ui::Localized(rt, s.key), 44, false, top, {-150, y}, {420, 80});
        label->alignment = engine::TextAlign::Left;
        engine::Object* toggle =
            Scene::PlaceButton(rt, ToggleTemplate({s.name}), panel, top, {250, y}, Do(s.toggle));
        const float sideY = -(kSideFirstRow + static_cast<float>(i) * kSideRowHeight);
        Ui::Sideways(&label->GetObject(), top, {-kSideHalfX - 150, sideY});
        Ui::Sideways(toggle, top, {-kSideHalfX + 250, sideY});
        if (toggle) controller->*s.field = engine::HandleTo(toggle->GetComponent<ToggleButton>());
    }

    // The icon row: leaderboard, feedback, share, other apps, centred; the last three only where
    // their links are set.
    const float iconY = -(kFirstRow + 4 * kRowHeight + 30);
    struct IconButton {
        const char* name;
        Icon icon;
        void (OptionController::*op)();
    };
    const GameManager* game = GameManager::Instance();
    const engine::PlatformKind kind = rt.GetServices().Platform().Kind();
    std::vector<IconButton> icons = {
        {"LeaderboardButton", Icon::Leaderboard, &OptionController::ShowLeaderboard}};
    if (game && game->CanSendFeedback(kind))
        icons.push_back({"FeedbackButton", Icon::Feedback, &OptionController::Feedback});
    if (game && game->CanShare())
        icons.push_back({"ShareOptionButton", Icon::Share, &OptionController::Share});
    if (game && game->CanShowMore())
        icons.push_back({"MoreAppsButton", Icon::MoreApps, &OptionController::Moreapps});
    constexpr float kIconPitch = 180;
    const float firstX = -kIconPitch * static_cast<float>(icons.size() - 1) / 2;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const float x = firstX + kIconPitch * static_cast<float>(i);
        Ui::Sideways(Scene::PlaceButton(rt, IconButtonTemplate({icons[i].name, icons[i].icon, 120}), panel,
                                        top, {x, iconY}, Do(icons[i].op)),
                     top, {kSideHalfX + x, kSideIconY});
    }

    // The rows that depend on the screen the dialog opens on, at the same place.
    const float areaY = iconY - 200;
    engine::Object* playOnly = rt.CreateObject("PlayOnlyArea", panel);
    Ui::Stretch(playOnly);
    Ui::Sideways(
        Scene::PlaceButton(
            rt, PillButtonTemplate({ButtonNames::kRetry, "Option_Retry", {340, 120}, PillStyle::Secondary}),
            playOnly, top, {-185, areaY}, Do(&OptionController::RetryLevel)),
        top, {kSideHalfX - 185, kSideAreaY});
    Ui::Sideways(Scene::PlaceButton(
                     rt,
                     PillButtonTemplate({"ExitButton", "Option_ExitMain", {340, 120}, PillStyle::Secondary}),
                     playOnly, top, {185, areaY}, Do(&OptionController::ExitToMainMenu)),
                 top, {kSideHalfX + 185, kSideAreaY});
    engine::Object* mainOnly = rt.CreateObject("MainOnlyArea", panel);
    Ui::Stretch(mainOnly);
    Ui::Sideways(
        Scene::PlaceButton(
            rt, PillButtonTemplate({"RestoreButton", "Option_Restore", {kRestoreWidth, 120}, PillStyle::Secondary}),
            mainOnly, top, {0, areaY}, Do(&OptionController::RestoreCloud)),
        top, {kSideHalfX, kSideAreaY});
    controller->playOnlyArea = {playOnly->GetHandle()};
    controller->mainOnlyArea = {mainOnly->GetHandle()};

    Ui::Sideways(Scene::PlaceButton(
                     rt,
                     PillButtonTemplate(
                         {ButtonNames::kClose, "Button_Close", {420, kCloseHeight}, PillStyle::Primary}),
                     panel, {0.5f, 0}, {0, kCloseY},
                     [] { WithInstance<OptionController>([](OptionController& o) { o.Close(); }); }),
                 {0.5f, 0}, {kSideHalfX, kSideCloseY});
    return controller;
}

} // namespace Brisvan

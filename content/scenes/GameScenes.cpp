#include "content/scenes/GameScenes.h"

#include <algorithm>
#include <memory>

#include "content/art/LineArt.h"
#include "content/art/Shapes.h"
#include "content/board/BoardTemplates.h"
#include "content/board/LineTable.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/Managers.h"
#include "content/ui/ButtonTemplates.h"
#include "content/ui/CalendarPanel.h"
#include "content/ui/CardPanel.h"
#include "content/ui/DailyResultPanel.h"
#include "content/ui/DimWhenInactive.h"
#include "content/ui/GrowFade.h"
#include "content/ui/LogoArt.h"
#include "content/ui/PressScale.h"
#include "content/ui/SceneBuild.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/Sideways.h"
#include "content/ui/TileRowTemplate.h"
#include "content/ui/TitleTemplate.h"
#include "content/ui/ToastTemplate.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ClearElement.h"
#include "game/board/ClearEvent.h"
#include "game/board/LineController.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/ButtonNames.h"
#include "game/screens/KeyboardControls.h"
#include "game/screens/MainController.h"
#include "game/screens/PlayController.h"
#include "game/screens/SplashController.h"
#include "game/screens/TutorialController.h"
#include "game/settings/ThemeManager.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/CommonButton.h"
#include "game/ui/Title.h"

namespace Brisvan {
namespace {

using engine::Object;
using engine::Runtime;
using engine::Vec2;

using Scene::MakeCamera;
namespace SideLayout = Ui::SideLayout;

// A picture made of the game's own tiles: one line picture per cell, in the ink of the board;
// `framed` tiles carry the frame of a fixed tile, under their lines.
Object* TilePicture(Runtime& rt, Object* parent, const char* name, Vec2 anchor, Vec2 position, float cell,
                    std::initializer_list<std::pair<Vec2, LineSprite>> tiles, bool framed = false) {
    Object* group = rt.CreateObject(name, parent);
    Ui::Place(group, anchor, {0.5f, 0.5f}, position, {cell, cell});
    std::vector<std::pair<engine::Handle<engine::Image>, LineSprite>> pictures;
    std::vector<engine::Handle<engine::Image>> frames;
    for (const auto& [at, sprite] : tiles) {
        if (framed) { // first, so it lies under the lines
            Object* frame = rt.CreateObject("Frame", group);
            Ui::Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {at.x * cell, at.y * cell}, {cell, cell});
            auto* image = frame->AddComponent<engine::Image>();
            image->color = Ui::CurrentColours().ink;
            frame->AddComponent<ImageColor>()->IsReverse = true;
            frames.push_back(engine::HandleTo(image));
        }
        Object* tile = rt.CreateObject("Tile", group);
        Ui::Place(tile, {0.5f, 0.5f}, {0.5f, 0.5f}, {at.x * cell, at.y * cell}, {cell, cell});
        auto* image = tile->AddComponent<engine::Image>();
        image->color = Ui::CurrentColours().ink;
        tile->AddComponent<ImageColor>()->IsReverse = true;
        pictures.emplace_back(engine::HandleTo(image), sprite);
    }
    DrawForScreen(*group, [pictures = std::move(pictures), frames = std::move(frames), cell](float scale) {
        const int pixels = static_cast<int>(cell * scale) + 1;
        // The picture reaches past its cell by the caps' margin, which rounds to whole pixels.
        const float size =
            cell * (1 + 2 * static_cast<float>(Art::LineMargin(pixels)) / static_cast<float>(pixels));
        for (const auto& [handle, sprite] : pictures) {
            engine::Image* image = handle.Get();
            if (!image) continue;
            image->sprite = Art::MakeLineSprite(sprite, pixels);
            if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->sizeDelta = {size, size};
        }
        for (const auto& handle : frames) {
            engine::Image* image = handle.Get();
            if (!image) continue;
            image->sprite = Art::MakeMarkSprite(Art::Mark::Fixed, pixels);
            const float side =
                cell * static_cast<float>(image->sprite->bitmap->width) / static_cast<float>(pixels);
            if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->sizeDelta = {side, side};
        }
    });
    return group;
}

// ---- start-up ----

void BuildStartScene(Runtime& rt, const SceneSetup& setup) {
    // Built once per run: everything on it lives for the whole run.
    if (!rt.Find("Managers")) BuildManagers(rt, setup);
    MakeCamera(rt);
    Object* canvas = Scene::MakeCanvas(rt, "StartCanvas", 0);
    // The app icon's mark, in the clear colour on the paper, as the icon shows it.
    Object* mark = rt.CreateObject("Mark", canvas);
    Ui::Place(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kStartMarkSize, kStartMarkSize});
    auto* markImage = mark->AddComponent<engine::Image>();
    markImage->color = Ui::CurrentColours().accent;
    mark->AddComponent<ImageClearColor>();
    DrawForScreen(*mark, [image = engine::HandleTo(markImage)](float scale) {
        if (engine::Image* i = image.Get()) i->sprite = MakeNumberMark(kStartMarkSize, scale);
    });
    rt.CreateObject("SplashController")->AddComponent<SplashController>();
}

// ---- title ----

void BuildMainScene(Runtime& rt, const SceneSetup&) {
    MakeCamera(rt);
    rt.Instantiate(TileRowTemplate());
    Object* canvas = Scene::MakeCanvas(rt, "TitleCanvas", 0);
    Object* titleObject = rt.Instantiate(TitleTemplate(), canvas);
    auto* main = rt.CreateObject("MainController")->AddComponent<MainController>();
    rt.CreateObject("KeyboardControls")->AddComponent<KeyboardControls>();
    main->title = engine::HandleTo(titleObject ? titleObject->GetComponent<Title>() : nullptr);

    const Vec2 middle{0.5f, 0.5f};
    auto call = [](void (MainController::*op)()) {
        return [op] { WithInstance<MainController>([op](MainController& m) { (m.*op)(); }); };
    };
    Object* start = Scene::PlaceButton(
        rt,
        PillButtonTemplate(
            {"StartButton", "Button_Start", {TitleLayout::kStartWidth, TitleLayout::kStartHeight}}),
        canvas, middle, {0, TitleLayout::FromMiddle(TitleLayout::kStartY)},
        call(&MainController::DoStartClassic));
    // The daily and the endless run under Start: each pill tells its state in a caption.
    const engine::Vec2 modeSize{TitleLayout::kModeButtonWidth, TitleLayout::kModeButtonHeight};
    const float modeX = (TitleLayout::kModeButtonWidth + TitleLayout::kModeButtonGap) / 2;
    const float modeY = TitleLayout::FromMiddle(TitleLayout::kModeButtonsY);
    Object* daily = Scene::PlaceButton(
        rt, PillButtonTemplate({ButtonNames::kDaily, "Button_Daily", modeSize, PillStyle::Secondary, true}),
        canvas, middle, {-modeX, modeY}, call(&MainController::DoStartDaily));
    Object* endless = Scene::PlaceButton(
        rt,
        PillButtonTemplate({ButtonNames::kEndless, "Button_Endless", modeSize, PillStyle::Secondary, true}),
        canvas, middle, {modeX, modeY}, call(&MainController::DoStartEndless));
    const auto caption = [](Object* pill) {
        Object* found = pill ? pill->FindChild("Body/Caption") : nullptr;
        return engine::HandleTo(found ? found->GetComponent<engine::Text>() : nullptr);
    };
    main->DailyCaption = caption(daily);
    main->EndlessCaption = caption(endless);
    if (Object* mark = daily ? daily->FindChild("Body/Mark") : nullptr) main->DailyMark = mark->GetHandle();
    // Options, levels and more apps side by side, the row centred; more only with its link set.
    const bool withMore =
        WithInstanceOr<GameManager, bool>(false, [](GameManager& g) { return g.CanShowMore(); });
    const float pitch = TitleLayout::kSmallButtonGap + 136;
    const float rowY = TitleLayout::FromMiddle(TitleLayout::kSmallButtonsY);
    const float rowLeft = withMore ? -pitch : -pitch / 2;
    Object* options = Scene::PlaceButton(rt, IconButtonTemplate({ButtonNames::kOption, Icon::Options}),
                                         canvas, middle, {rowLeft, rowY}, call(&MainController::DoOption));
    Object* levels =
        Scene::PlaceButton(rt, IconButtonTemplate({ButtonNames::kLevels, Icon::Levels}), canvas, middle,
                           {rowLeft + pitch, rowY}, call(&MainController::DoLevelSelect));
    Object* more =
        withMore ? Scene::PlaceButton(rt, IconButtonTemplate({"MoreButton", Icon::MoreApps}), canvas, middle,
                                      {rowLeft + 2 * pitch, rowY}, call(&MainController::DoMore))
                 : nullptr;
    // Sideways: the same block in the right half.
    using namespace TitleLayout;
    Ui::Sideways(start, middle, {kSidewaysButtonsX, kSidewaysStartY});
    Ui::Sideways(daily, middle, {kSidewaysButtonsX - modeX, kSidewaysModeButtonsY});
    Ui::Sideways(endless, middle, {kSidewaysButtonsX + modeX, kSidewaysModeButtonsY});
    Ui::Sideways(options, middle, {kSidewaysButtonsX + rowLeft, kSidewaysSmallButtonsY});
    Ui::Sideways(levels, middle, {kSidewaysButtonsX + rowLeft + pitch, kSidewaysSmallButtonsY});
    Ui::Sideways(more, middle, {kSidewaysButtonsX + rowLeft + 2 * pitch, kSidewaysSmallButtonsY});
    for (Object* b : {start, daily, endless, options, levels, more})
        if (b) main->buttons.push_back(b->GetHandle());
}

// ---- play ----

// The bands under the top bar, in reference pixels from the top: the level number, the goal
// count, the over-connection alert and a tutorial page. Each has its own band and all hang from
// the top, so no text covers another on any screen; the boards sit below the last band.
namespace TopLayout {
inline constexpr float kAlertY = -386;
inline constexpr engine::Vec2 kAlertSize{900, 56};
inline constexpr float kPageY = -498;
inline constexpr engine::Vec2 kPageSize{720, 160};
// The greeting of a clear, when the alert is gone and the board pulled back.
inline constexpr float kGreetingY = -470;
} // namespace TopLayout

struct Page {
    int level;
    const char* key;
    std::initializer_list<std::pair<Vec2, LineSprite>> tiles;
    bool framed = false;
};

void BuildTutorial(Runtime& rt, Object* canvas) {
    Object* host = rt.CreateObject("Tutorial", canvas);
    Ui::Stretch(host);
    host->AddComponent<TutorialController>(); // one page a level: no page buttons
    // Between the alert and the board; the tutorial levels' boards stay below it.
    const Vec2 top{0.5f, 1};
    const Page pages[] = {
        {1, "Tutorial_Tap", {{{0, 0}, LineSprite::up_right}}},
        {2,
         "Tutorial_Cleared",
         {{{-0.5f, 0.5f}, LineSprite::down_right},
          {{0.5f, 0.5f}, LineSprite::down_left},
          {{-0.5f, -0.5f}, LineSprite::up_right},
          {{0.5f, -0.5f}, LineSprite::up_left}}},
        {13,
         "Tutorial_Diagonal",
         {{{-0.5f, -0.5f}, LineSprite::upright_downleft}, {{0.5f, 0.5f}, LineSprite::upright_downleft}}},
        {26, "Tutorial_Junction", {{{-0.6f, 0}, LineSprite::horizontal_up}, {{0.6f, 0}, LineSprite::cross}}},
        {51, "Tutorial_Fixed", {{{0, 0}, LineSprite::vertical}}, true}, // no junction dot over the square
        {76, "Tutorial_Mixed", {{{0, 0}, LineSprite::left_upright}}},
        {101, "Tutorial_Chain", {{{-0.5f, 0}, LineSprite::horizontal}, {{0.5f, 0}, LineSprite::horizontal}}},
    };
    for (const Page& p : pages) {
        engine::Text* text = Scene::Label(rt, host, p.key, Ui::Localized(rt, p.key), 42, false, top,
                                          {110, TopLayout::kPageY}, TopLayout::kPageSize);
        text->alignment = engine::TextAlign::Left;
        Object* picture =
            TilePicture(rt, &text->GetObject(), "Picture", {0, 0.5f}, {-110, 0}, 90, p.tiles, p.framed);
        // Sideways: at the foot of the left column, the picture over its text.
        Ui::Sideways(&text->GetObject(), {0, 0}, {SideLayout::kColumnX, 130},
                     Vec2{SideLayout::kColumn - 40, 200});
        Ui::Sideways(picture, {0.5f, 1}, {0, 110});
        auto* element = text->GetObject().AddComponent<TutorialElement>();
        element->TargetLevel = p.level;
        element->Page = 0;
    }
    // The greeting at every clear.
    engine::Text* greeting = Scene::Label(rt, host, "Greeting", Ui::Localized(rt, "Tutorial_Greeting"), 72,
                                          true, top, {0, TopLayout::kGreetingY}, {900, 120});
    greeting->GetObject().AddComponent<TextClearColor>();
    Ui::Sideways(&greeting->GetObject(), {0, 1}, {SideLayout::kColumnX, -650},
                 Vec2{SideLayout::kColumn - 40, 120});
    auto* element = greeting->GetObject().AddComponent<TutorialElement>();
    element->IsClear = true;
}

// The play screen's layout after a clear, in reference pixels.
namespace ClearLayout {
// The next button: a touch target's height, a touch gap above the bottom bar (the share
// notice's band between them). The largest boards reach down close to its top.
inline constexpr engine::Vec2 kNextSize{560, 48 * Ui::kDp};
inline constexpr float kNextBottom = std::max(Ui::BottomBar::kTop + Ui::kTouchGap, ToastLayout::kBandTop);
inline constexpr float kNextY = kNextBottom + kNextSize.y / 2;
// The celebration: ripples from the board's centre, the first the widest. The widest stays
// inside the space between the greeting (under the top bar) and the next button at the
// shortest screen (9:16), so no ripple ever crosses a text or a button.
inline constexpr float kRipples[] = {760, 600, 440};
inline constexpr float kRippleStroke = 18; // at full size
// The caption takes the goal count's place under the level number (the goal count hides at the
// clear): over the next button it would cover the largest boards.
inline constexpr float kCaptionY = -285;
} // namespace ClearLayout

void BuildClearPieces(Runtime& rt, Object* canvas, PlayController& play) {
    Object* effect = rt.CreateObject("ClearEffect", canvas);
    Ui::Stretch(effect);
    std::vector<std::pair<engine::Handle<engine::Image>, float>> rings;
    for (const float diameter : ClearLayout::kRipples) {
        Object* piece = rt.CreateObject("Piece", effect);
        Ui::Place(piece, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {diameter, diameter});
        auto* ring = piece->AddComponent<engine::Image>();
        ring->color = Ui::CurrentColours().accent;
        piece->AddComponent<ImageClearColor>();
        piece->AddComponent<ClearElement>();
        piece->AddComponent<GrowFade>(); // gone by the time it has grown: nothing stays behind
        rings.emplace_back(engine::HandleTo(ring), diameter);
    }
    // The rings are large and seen only at a clear: drawn when the celebration starts (and again
    // for a new screen size while they are held), let go when the next level comes.
    struct Rings {
        std::vector<std::pair<engine::Handle<engine::Image>, float>> images;
        float scale = 0;
        bool drawn = false;
        void Draw() {
            for (const auto& [handle, diameter] : images)
                if (engine::Image* image = handle.Get()) {
                    image->sprite = Art::MakeRing(diameter, ClearLayout::kRippleStroke, scale);
                    image->SetEnabled(true);
                }
            drawn = true;
        }
        void Release() {
            for (const auto& [handle, diameter] : images)
                if (engine::Image* image = handle.Get()) {
                    image->sprite = nullptr;
                    image->SetEnabled(false); // no flat square in its place
                }
            drawn = false;
        }
    };
    auto held = std::make_shared<Rings>();
    held->images = std::move(rings);
    held->Release();
    DrawForScreen(*effect, [held](float scale) {
        held->scale = scale;
        if (held->drawn) held->Draw();
    });
    auto* clear = effect->AddComponent<ClearEvent>();
    clear->Prepare = [held] {
        if (!held->drawn) held->Draw();
    };
    clear->Release = [held] { held->Release(); };
    play.ClearEffect = engine::HandleTo(clear);
    // After the pull-back, under the level number.
    engine::Text* caption = Scene::Label(rt, canvas, "ClearCaption", Ui::Localized(rt, "Play_Cleared"), 56,
                                         true, {0.5f, 1}, {0, ClearLayout::kCaptionY}, {800, 90});
    caption->GetObject().transform.localScale = {0, 0, 0};
    play.ClearCaptionText = engine::HandleTo(caption);
    Ui::Sideways(&caption->GetObject(), {0, 1}, {SideLayout::kColumnX, -440},
                 Vec2{SideLayout::kColumn - 40, 90});
    play.ClearElements.push_back(caption->GetObject().GetHandle());
}

void BuildPlayScene(Runtime& rt, const SceneSetup&) {
    MakeCamera(rt);
    auto* lines = rt.CreateObject("LineController")->AddComponent<LineController>();
    KeepLineSpritesDrawn(*lines);

    Object* canvas = Scene::MakeCanvas(rt, "PlayCanvas", 0);
    Object* screen = rt.CreateObject("PlayScreen");
    auto* play = screen->AddComponent<PlayController>();
    rt.CreateObject("KeyboardControls")->AddComponent<KeyboardControls>();
    const auto call = [](void (PlayController::*op)()) {
        return [op] { WithInstance<PlayController>([op](PlayController& p) { (p.*op)(); }); };
    };
    const Vec2 top{0.5f, 1}, bottom{0.5f, 0};

    // Top bar: previous (the daily's and the run's back), the level number (the daily's date), next
    // (the daily's calendar); the
    // streak or the mode's name under the number, and the goal count under that.
    Object* prev = Scene::PlaceButton(rt, IconButtonTemplate({ButtonNames::kPrev, Icon::Previous}), canvas,
                                      top, {-330, -170}, call(&PlayController::DoPrevLevel));
    // The level number opens the level select: an unseen button under it, the number its face.
    Object* levelsButton = rt.CreateObject(ButtonNames::kLevels, canvas);
    Ui::Place(levelsButton, top, {0.5f, 0.5f}, {0, -170}, Ui::TouchTarget({500, 130}));
    auto* hit = levelsButton->AddComponent<engine::Image>();
    hit->color = {1, 1, 1, 0};
    hit->raycastTarget = true;
    auto* levelsClick = levelsButton->AddComponent<engine::Button>();
    levelsClick->AddListener(call(&PlayController::DoLevelSelect));
    levelsButton->AddComponent<CommonButton>();
    engine::Text* levelInfo = Scene::Label(rt, levelsButton, "LevelInfo", "", PlayController::kLevelFontSize,
                                           true, {0.5f, 0.5f}, {0, 0}, {500, 130});
    levelInfo->GetObject().AddComponent<PressScale>()->button = engine::HandleTo(levelsClick);
    play->LevelInfoText = engine::HandleTo(levelInfo);
    Object* nextLevel = Scene::PlaceButton(rt, IconButtonTemplate({ButtonNames::kNext, Icon::Next}), canvas,
                                           top, {330, -170}, call(&PlayController::DoNextLevel));
    Object* calendar = Scene::PlaceButton(rt, IconButtonTemplate({ButtonNames::kCalendar, Icon::Calendar}),
                                          canvas, top, {330, -170}, call(&PlayController::DoCalendar));
    // The daily and the endless run have no previous level: their way back to the title, where
    // the level select has its own, in the same place.
    Object* back = Scene::PlaceButton(rt, IconButtonTemplate({ButtonNames::kBack, Icon::Previous}), canvas,
                                      top, {-330, -170}, call(&PlayController::DoExitMain));
    if (back) {
        play->BackButton = back->GetHandle();
        back->SetActive(false);
    }
    // Sideways, the left column from its top: the number, the mode under it, previous and next
    // (or the calendar) side by side, then the counts and the alert.
    const Vec2 topLeft{0, 1};
    constexpr float kColumnX = SideLayout::kColumnX, kColumnBox = SideLayout::kColumn - 40;
    Ui::Sideways(levelsButton, topLeft, {kColumnX, -130});
    for (Object* o : {nextLevel, calendar})
        Ui::Sideways(o, topLeft, {kColumnX + 150, -320});
    Ui::Sideways(prev, topLeft, {kColumnX - 150, -320});
    Ui::Sideways(back, topLeft, {kColumnX - 150, -320});
    if (prev) play->PrevButton = prev->GetHandle();
    if (nextLevel) play->NextButton = nextLevel->GetHandle();
    if (calendar) {
        play->CalendarButton = calendar->GetHandle();
        calendar->SetActive(false);
    }
    engine::Text* modeInfo = Scene::Label(rt, canvas, "ModeInfo", "", 34, false, top, {0, -232}, {500, 40});
    modeInfo->color.a = 0.7f;
    Ui::Sideways(&modeInfo->GetObject(), topLeft, {kColumnX, -215}, Vec2{kColumnBox, 40});
    play->ModeInfoText = engine::HandleTo(modeInfo);
    Object* goal = rt.CreateObject("GoalCount", canvas);
    Ui::Place(goal, top, {0.5f, 0.5f}, {0, -285}, {400, 70});
    Ui::Sideways(goal, topLeft, {kColumnX, -440});
    Object* ring = rt.CreateObject("Ring", goal);
    Ui::Place(ring, {0.5f, 0.5f}, {0.5f, 0.5f}, {-75, 0}, {44, 44});
    auto* ringImage = ring->AddComponent<engine::Image>();
    ringImage->color = Ui::CurrentColours().ink;
    ring->AddComponent<ImageColor>()->IsReverse = true;
    // Filled once every shape is closed.
    Object* fill = rt.CreateObject("RingFill", ring);
    Ui::Place(fill, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = Ui::CurrentColours().ink;
    fill->AddComponent<ImageColor>()->IsReverse = true;
    fill->SetActive(false);
    DrawForScreen(*ring,
                  [image = engine::HandleTo(ringImage), disc = engine::HandleTo(fillImage)](float scale) {
                      if (engine::Image* i = image.Get()) i->sprite = Art::MakeRing(44, 8, scale);
                      if (engine::Image* d = disc.Get()) d->sprite = Art::MakeDisc(44, scale);
                  });
    // "2 / 5": closed shapes of all the level's shapes.
    engine::Text* count =
        Scene::Label(rt, goal, "GoalCountText", "", 48, true, {0.5f, 0.5f}, {100, 0}, {260, 70});
    count->alignment = engine::TextAlign::Left;
    play->GoalCountText = engine::HandleTo(count);
    play->GoalCountGroup = goal->GetHandle();
    // This try's moves under the goal count, in caption size; after a clear the record takes their
    // place, under the clear caption.
    engine::Text* moves = Scene::Label(rt, canvas, "MovesText", "", 34, false, top, {0, -336}, {900, 36});
    moves->color.a = 0.7f;
    Ui::Sideways(&moves->GetObject(), topLeft, {kColumnX, -515}, Vec2{kColumnBox, 76});
    play->MovesText = engine::HandleTo(moves);
    play->GoalRingFill = fill->GetHandle();

    // The alert under the goal count, above any tutorial page.
    engine::Text* alert = Scene::Label(rt, canvas, "ConnectAlert", Ui::Localized(rt, "Comment_ConnectAlert"),
                                       44, true, top, {0, TopLayout::kAlertY}, TopLayout::kAlertSize);
    alert->color.a = 0;
    // Its own colour alone: the label's ink would pull the other way.
    alert->GetObject().GetComponent<TextColor>()->SetEnabled(false);
    alert->color = Ui::CurrentColours().alert.WithAlpha(0);
    alert->GetObject().AddComponent<TextAlertColor>();
    Ui::Sideways(&alert->GetObject(), topLeft, {kColumnX, -580}, Vec2{kColumnBox, 110});
    play->ConnectAlertText = engine::HandleTo(alert);

    BuildTutorial(rt, canvas);
    BuildClearPieces(rt, canvas, *play);

    // Bottom bar: undo, hint, options, share, more, evenly spaced over the same width whichever
    // are there (share and more only with their links set); the next button of a cleared level
    // above it.
    const float barY = Ui::BottomBar::kCentreY, barButton = Ui::BottomBar::kButton, barWidth = 800;
    struct BarButton {
        const char* name;
        Icon icon;
        void (PlayController::*op)();
    };
    std::vector<BarButton> bar = {{ButtonNames::kUndo, Icon::Undo, &PlayController::DoUndo},
                                  {ButtonNames::kHint, Icon::Hint, &PlayController::DoHint},
                                  {ButtonNames::kOption, Icon::Options, &PlayController::DoOption}};
    if (WithInstanceOr<GameManager, bool>(false, [](GameManager& g) { return g.CanShare(); }))
        bar.push_back({"ShareButton", Icon::Share, &PlayController::DoShare});
    if (WithInstanceOr<GameManager, bool>(false, [](GameManager& g) { return g.CanShowMore(); }))
        bar.push_back({"MoreButton", Icon::MoreApps, &PlayController::DoMore});
    const float barGap = barWidth / static_cast<float>(bar.size() - 1);
    const int barCount = static_cast<int>(bar.size());
    for (std::size_t i = 0; i < bar.size(); ++i) {
        const float x = -barWidth / 2 + barGap * static_cast<float>(i);
        Object* b = Scene::PlaceButton(rt, IconButtonTemplate({bar[i].name, bar[i].icon, barButton}), canvas,
                                       bottom, {x, barY}, call(bar[i].op));
        if (!b) continue;
        // Sideways: rows of three in the right column, the first row at the bottom, each centred.
        const int row = static_cast<int>(i) / SideLayout::kBarRowLength;
        const int inRow = std::min(SideLayout::kBarRowLength, barCount - row * SideLayout::kBarRowLength);
        const float along = static_cast<float>(static_cast<int>(i) % SideLayout::kBarRowLength) -
                            static_cast<float>(inRow - 1) / 2;
        Ui::Sideways(b, {1, 0},
                     {-SideLayout::kColumnX + along * SideLayout::kBarPitch,
                      barY + SideLayout::kBarRowPitch * static_cast<float>(row)});
        if (bar[i].op == &PlayController::DoUndo || bar[i].op == &PlayController::DoHint) {
            DimWhenInactive::Attach(*b);
            (bar[i].op == &PlayController::DoUndo ? play->UndoButton : play->HintButton) =
                engine::HandleTo(b->GetComponent<engine::Button>());
        }
    }
    Object* next = Scene::PlaceButton(
        rt, PillButtonTemplate({ButtonNames::kClearNext, "Button_Next", ClearLayout::kNextSize}), canvas,
        bottom, {0, ClearLayout::kNextY}, call(&PlayController::DoNextLevel));
    // Sideways: over the bar in the right column, a touch gap above its upper row.
    const Vec2 sideNext{-SideLayout::kColumnX,
                        SideLayout::BarTop(barCount) + Ui::kTouchGap + ClearLayout::kNextSize.y / 2};
    const Vec2 sideNextSize{SideLayout::kColumn - 60, ClearLayout::kNextSize.y};
    Ui::Sideways(next, {1, 0}, sideNext, sideNextSize);
    if (next) play->ClearNextButton = next->GetHandle();
    // The daily has no next board: its clear offers the share of the result in the same place.
    Object* share = Scene::PlaceButton(
        rt, PillButtonTemplate({ButtonNames::kClearShare, "Button_ShareResult", ClearLayout::kNextSize}),
        canvas, bottom, {0, ClearLayout::kNextY}, call(&PlayController::DoShareResult));
    Ui::Sideways(share, {1, 0}, sideNext, sideNextSize);
    if (share) {
        play->ClearShareButton = share->GetHandle();
        share->SetActive(false);
    }
    play->ShowResult = [&rt](const DailyResult& result) {
        const LevelManager* levels = LevelManager::Instance();
        const bool today = levels && levels->Daily.IsTodaySelected();
        CardPanel* card = OpenDailyResult(rt, result, today ? levels->Daily.CurrentStreak() : -1, [] {
            WithInstance<PlayController>([](PlayController& p) { p.DoShareResult(); });
        });
        const auto showShare = [] {
            WithInstance<PlayController>([](PlayController& p) { p.ResultClosed(); });
        };
        if (card)
            card->OnClose = showShare;
        else
            showShare();
    };
    play->ShowCalendar = [&rt] {
        const LevelManager* levels = LevelManager::Instance();
        if (!levels) return;
        std::vector<CalendarCell> cells;
        for (const Date day : levels->Daily.CalendarDays())
            cells.push_back({day, levels->Daily.IsDayCleared(day)});
        OpenCalendar(rt, cells, [](Date day) {
            WithInstance<PlayController>([day](PlayController& p) { p.DoLoadDay(day); });
        });
    };
}

} // namespace

void RegisterGameScenes(Runtime& runtime, SceneSetup setup) {
    auto shared = std::make_shared<const SceneSetup>(std::move(setup));
    runtime.RegisterScene(kStartScene, [shared](Runtime& rt) { BuildStartScene(rt, *shared); });
    runtime.RegisterScene(kMainScene, [shared](Runtime& rt) { BuildMainScene(rt, *shared); });
    runtime.RegisterScene(kPlayScene, [shared](Runtime& rt) { BuildPlayScene(rt, *shared); });
    runtime.RegisterScene(kLevelScene, [](Runtime& rt) { BuildLevelScene(rt); });
}

} // namespace Brisvan

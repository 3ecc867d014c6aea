#include "content/scenes/LevelScene.h"

#include <algorithm>
#include <cmath>

#include "content/Palette.h"
#include "content/ui/ButtonTemplates.h"
#include "content/ui/Icons.h"
#include "content/ui/RecordPanelTemplate.h"
#include "content/ui/SceneBuild.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "content/ui/VectorArt.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TextFormat.h"
#include "game/levels/LevelManager.h"
#include "game/levels/PlayerRecord.h"
#include "game/screens/KeyboardControls.h"
#include "game/screens/LevelSelectController.h"
#include "game/settings/ThemedComponents.h"

namespace Brisvan {
namespace {

using engine::Object;
using engine::Vec2;

// Reference pixels from the top: the bar the list scrolls under, and its buttons' row (the play
// screen's top bar).
constexpr float kBarHeight = 290;
constexpr float kBarButtonsY = -170;
constexpr float kBarButtonX = 416;
constexpr float kCellRadius = 36;
constexpr float kCellLine = 6;
constexpr float kCursorGrow = 36, kCursorLine = 8;
constexpr float kLockedAlpha = Palette::QuietAlpha;
constexpr float kRuleAlpha = 0.15f;

// The chapter's name from the string tables; a chapter the tables do not name is numbered.
std::string ChapterName(const engine::Runtime& rt, const LevelChapter& chapter) {
    const engine::Services& texts = rt.GetServices();
    // Number 0 marks a chapter without a name of its own and is settled before a key is made, so
    // "Chapter_0" is never looked up.
    if (chapter.Number == 0) return texts.Text("Chapter_Untitled");
    const std::string key = "Chapter_" + std::to_string(chapter.Number);
    const std::string name = texts.Text(key);
    // Getting the key itself back counts as having no entry: chapter 7 without a "Chapter_7" text
    // falls through to the numbered pattern with 7 put in.
    return name != key ? name : FormatNumbers(texts.Text("Chapter_Numbered"), {chapter.Number});
}

// The four looks of a cell's body. Their pictures carry the theme's colours rather than being
// tinted: a tinted copy is several times slower in the software renderer, and a moving list
// copies a screenful of cells every frame.
enum class CellBody { Line, DimLine, Fill, ClearFill };

CellBody BodyOf(LevelMark mark) {
    switch (mark) {
    case LevelMark::Locked:
        return CellBody::DimLine;
    case LevelMark::Open:
        return CellBody::Line;
    case LevelMark::Cleared:
        return CellBody::Fill;
    case LevelMark::Perfect:
        return CellBody::ClearFill;
    }
    return CellBody::Line;
}

struct CellLook {
    engine::Image* body;
    CellBody kind;
    engine::Image* tick; // a perfect level's, else null
};

// A perfect level carries a tick in its corner besides the clear colour, so it is told from a
// cleared one without seeing colour.
constexpr float kTickSize = 40, kTickInset = 14;

// A white picture in `colour`, its coverage times the colour's alpha.
engine::SpriteRef Coloured(const engine::SpriteRef& white, engine::Color colour) {
    auto bitmap = std::make_shared<engine::Bitmap>(*white->bitmap);
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (std::size_t i = 0; i + 3 < bitmap->rgba.size(); i += 4) {
        bitmap->rgba[i] = channel(colour.r);
        bitmap->rgba[i + 1] = channel(colour.g);
        bitmap->rgba[i + 2] = channel(colour.b);
        bitmap->rgba[i + 3] =
            static_cast<std::uint8_t>(std::lround(bitmap->rgba[i + 3] * std::clamp(colour.a, 0.0f, 1.0f)));
    }
    auto sprite = std::make_shared<engine::Sprite>(*white);
    sprite->bitmap = std::move(bitmap);
    return sprite;
}

Object* BuildCell(engine::Runtime& rt, Object* content, const GridCell& cell, LevelMark mark,
                  std::vector<CellLook>& looks) {
    Object* o = rt.CreateObject("Level" + std::to_string(cell.Level), content);
    Ui::Place(o, {0.5f, 1}, {0.5f, 0.5f}, {cell.X, -cell.Y}, {LevelGrid::kCell, LevelGrid::kCell});
    const Ui::ThemeColours theme = Ui::CurrentColours();
    const bool filled = mark == LevelMark::Cleared || mark == LevelMark::Perfect;
    const float alpha = mark == LevelMark::Locked ? kLockedAlpha : 1.0f;
    auto* body = o->AddComponent<engine::Image>(); // white: the picture has the colour
    Object* number = rt.CreateObject("Number", o);
    Ui::Stretch(number);
    Ui::AddLabel(number, std::to_string(cell.Level), 56, true,
                 (filled ? theme.paper : theme.ink).WithAlpha(alpha));
    number->AddComponent<TextColor>()->IsReverse = !filled; // the dimming stays: it keeps its alpha
    engine::Image* tick = nullptr;
    if (mark == LevelMark::Perfect) {
        Object* corner = rt.CreateObject("PerfectTick", o);
        const float at = LevelGrid::kCell / 2 - kTickInset - kTickSize / 2;
        Ui::Place(corner, {0.5f, 0.5f}, {0.5f, 0.5f}, {at, at}, {kTickSize, kTickSize});
        tick = corner->AddComponent<engine::Image>(); // white: the picture has the colour
    }
    looks.push_back({body, BodyOf(mark), tick});
    return o;
}

Object* BuildHeading(engine::Runtime& rt, Object* content, const GridHeading& heading,
                     const LevelChapter& chapter, const std::string& name,
                     const std::vector<LevelMark>& marks) {
    Object* o = rt.CreateObject("Chapter" + std::to_string(heading.Chapter + 1), content);
    const float width = LevelGrid::kPitch * (LevelGrid::kColumns - 1) + LevelGrid::kCell;
    Ui::Place(o, {0.5f, 1}, {0.5f, 0.5f}, {0, -heading.Y}, {width, LevelGrid::kHeading});
    const Vec2 middle{0.5f, 0.5f};
    engine::Text* title =
        Scene::Label(rt, o, "Name", name, 44, true, middle, {-width * 0.15f, -8}, {width * 0.7f, 64});
    title->alignment = engine::TextAlign::Left;
    const std::vector<LevelMark> own(marks.begin() + (chapter.First - 1), marks.begin() + chapter.Last());
    const MarkTotals totals = TotalsOf(own);
    engine::Text* count = Scene::Label(
        rt, o, "Count", FormatNumbers(Ui::Localized(rt, "Record_OfAll"), {totals.Cleared, totals.Levels}), 36,
        false, middle, {width * 0.35f, -8}, {width * 0.3f, 64});
    count->alignment = engine::TextAlign::Right;
    count->color.a = Palette::SecondaryTextAlpha;
    return o;
}

} // namespace

void BuildLevelScene(engine::Runtime& rt) {
    Scene::MakeCamera(rt);
    LevelManager* levels = LevelManager::Instance();
    const std::vector<LData> none;
    const std::vector<LData>& catalogue = levels && levels->ClassicInfos ? *levels->ClassicInfos : none;
    const int saved = levels ? levels->SavedClassicLevel() : 0;

    Object* canvas = Scene::MakeCanvas(rt, "LevelCanvas", 0);
    auto* select = rt.CreateObject("LevelSelect")->AddComponent<LevelSelectController>();
    rt.CreateObject("KeyboardControls")->AddComponent<KeyboardControls>();
    select->Chapters = ChaptersOf(catalogue);
    select->Layout = LayOutGrid(select->Chapters);
    select->Marks = MarksOf(saved, ReadLevelRecords(static_cast<int>(catalogue.size())));
    select->RecordTemplate = RecordPanelTemplate();
    for (const LevelChapter& chapter : select->Chapters)
        select->ChapterNames.push_back(ChapterName(rt, chapter));

    // The list's window: everything under the bar. A press on it is the list's.
    Object* view = rt.CreateObject("LevelList", canvas);
    auto* viewRect = Ui::Stretch(view);
    viewRect->pivot = {0.5f, 1};
    viewRect->anchoredPosition = {0, -kBarHeight};
    viewRect->sizeDelta = {0, -kBarHeight};
    auto* catcher = view->AddComponent<engine::Image>();
    catcher->color = {1, 1, 1, 0};
    catcher->raycastTarget = true;
    select->Viewport = engine::HandleTo(viewRect);
    select->ViewportCatch = engine::HandleTo(static_cast<engine::Graphic*>(catcher));

    Object* content = rt.CreateObject("Content", view);
    Ui::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {Ui::kReference.x, select->Layout.Height});
    select->Content = engine::HandleTo(content->GetComponent<engine::RectTransform>());

    // Headings and cells are made switched off: the list switches on the few near the view, so a
    // long list's opening does not wake, start and switch off again what is far out of sight.
    for (std::size_t i = 0; i < select->Layout.Headings.size(); ++i) {
        const GridHeading& heading = select->Layout.Headings[i];
        Object* o = BuildHeading(rt, content, heading, select->Chapters[heading.Chapter],
                                 select->ChapterNames[heading.Chapter], select->Marks);
        o->SetActive(false);
        select->HeadingObjects.push_back(o->GetHandle());
    }
    if (catalogue.empty()) // a catalogue that could not be read (the log says why): say so, not a blank list
        Scene::Label(rt, view, "NoLevels", Ui::Localized(rt, "Levels_Empty"), 44, false, {0.5f, 0.5f}, {0, 0},
                     {900, 120});
    std::vector<CellLook> looks;
    for (const GridCell& cell : select->Layout.Cells) {
        Object* o =
            BuildCell(rt, content, cell, select->Marks[static_cast<std::size_t>(cell.Level - 1)], looks);
        o->SetActive(false);
        select->CellObjects.push_back(o->GetHandle());
    }

    // The keyboard's cursor: an outline in the clear colour around the cell, shown by the first arrow.
    Object* cursor = rt.CreateObject("LevelCursor", content);
    Ui::Place(cursor, {0.5f, 1}, {0.5f, 0.5f}, {0, 0},
              {LevelGrid::kCell + kCursorGrow, LevelGrid::kCell + kCursorGrow});
    auto* cursorImage = cursor->AddComponent<engine::Image>();
    cursor->SetActive(false);
    select->Cursor = cursor->GetHandle();

    // One picture of each kind serves every cell.
    std::vector<std::pair<engine::Handle<engine::Image>, CellBody>> bodies;
    std::vector<engine::Handle<engine::Image>> ticks;
    bodies.reserve(looks.size());
    for (const CellLook& look : looks) {
        bodies.emplace_back(engine::HandleTo(look.body), look.kind);
        if (look.tick) ticks.push_back(engine::HandleTo(look.tick));
    }
    ScreenArt* art = DrawForScreen(*content, [bodies = std::move(bodies), ticks = std::move(ticks),
                                              cursor = engine::HandleTo(cursorImage)](float scale) {
        const Ui::ThemeColours theme = Ui::CurrentColours();
        // Drawn at the cells' one size, not nine-sliced: a cell is one copy of a picture.
        const Vec2 cell{LevelGrid::kCell, LevelGrid::kCell};
        const engine::SpriteRef fill = Vector::MakeRoundedPanel(cell, kCellRadius, scale);
        const engine::SpriteRef line = Vector::MakeRoundedPanel(cell, kCellRadius, scale, kCellLine);
        const engine::SpriteRef looks[] = {Coloured(line, theme.ink),
                                           Coloured(line, theme.ink.WithAlpha(kLockedAlpha)),
                                           Coloured(fill, theme.ink), Coloured(fill, theme.accent)};
        for (const auto& [handle, kind] : bodies)
            if (engine::Image* image = handle.Get()) image->sprite = looks[static_cast<int>(kind)];
        const engine::SpriteRef tick = Coloured(MakeIcon(Icon::Check, kTickSize, scale), theme.paper);
        for (const auto& handle : ticks)
            if (engine::Image* image = handle.Get()) image->sprite = tick;
        if (engine::Image* image = cursor.Get())
            image->sprite =
                Coloured(Vector::MakeRoundedPanel(cell + Vec2{kCursorGrow, kCursorGrow},
                                                  kCellRadius + kCursorGrow / 2, scale, kCursorLine),
                         theme.accent);
    });
    content->AddComponent<ThemeArt>()->art = engine::HandleTo(art);

    // The bar over the list's top: the list scrolls under it and no press goes through it.
    Object* bar = rt.CreateObject("TopBar", canvas);
    Ui::Place(bar, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kBarHeight});
    if (auto* rect = bar->GetComponent<engine::RectTransform>()) rect->SetAnchors({0, 1}, {1, 1});
    auto* band = bar->AddComponent<engine::Image>();
    band->color = Ui::CurrentColours().paper;
    band->raycastTarget = true;
    bar->AddComponent<ImageColor>();
    Object* rule = rt.CreateObject("Rule", bar);
    Ui::Place(rule, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 2});
    if (auto* rect = rule->GetComponent<engine::RectTransform>()) rect->SetAnchors({0, 0}, {1, 0});
    auto* ruleImage = rule->AddComponent<engine::Image>();
    ruleImage->color = Ui::CurrentColours().ink.WithAlpha(kRuleAlpha);
    rule->AddComponent<ImageColor>()->IsReverse = true;

    const Vec2 top{0.5f, 1};
    const auto call = [](void (LevelSelectController::*op)()) {
        return [op] { WithInstance<LevelSelectController>([op](LevelSelectController& s) { (s.*op)(); }); };
    };
    Scene::PlaceButton(rt, IconButtonTemplate({"BackButton", Icon::Previous}), bar, top,
                       {-kBarButtonX, kBarButtonsY}, call(&LevelSelectController::DoBack));
    Scene::PlaceButton(rt, IconButtonTemplate({"RecordButton", Icon::Record}), bar, top,
                       {kBarButtonX, kBarButtonsY}, call(&LevelSelectController::DoRecord));
    select->ChapterText = engine::HandleTo(Scene::Label(
        rt, bar, "ChapterTitle", Ui::Localized(rt, "Chapter_Untitled"), 52, true, top, {0, kBarButtonsY},
        {2 * kBarButtonX - 180, 110})); // the chapter in view names it once the list shows
}

} // namespace Brisvan

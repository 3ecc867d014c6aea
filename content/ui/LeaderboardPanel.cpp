/*
 * Shows leaderboard scores on a card over a dimmed screen. Scores pass from the hook through
 * LeaderboardRows, which turns ids and values into display texts, to OpenLeaderboardPanel, which
 * finds or creates a panel and calls SetRows on it. The template's Build makes the fixed parts and
 * stores handles to the card, the backdrop and the row container. SetRows then rebuilds the
 * container's contents and resizes the card, so the same panel can be refilled. Closing is
 * one-way: a closing flag blocks a second close and keeps the panel from being reused.
 */
#include "content/ui/LeaderboardPanel.h"

#include <algorithm>

#include "content/Palette.h"
#include "content/art/Shapes.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CardKeys.h"
#include "game/ui/CardMotion.h"
#include "utility/save/SaveData.h"

namespace Brisvan {
namespace {

// Reference pixels, laid out from the card's top down.
constexpr float kCardWidth = 864; // 80 % of the reference width
constexpr float kCardRadius = 40;
constexpr float kPad = 64;
constexpr float kTitleHeight = 88;
constexpr float kCaptionHeight = 56;
constexpr float kTitleGap = 32;
constexpr float kRowHeight = 104;
constexpr float kRowWidth = kCardWidth - 2 * 72;
constexpr float kButtonGap = 48;
constexpr float kButtonWidth = 400, kButtonHeight = 48 * Ui::kDp; // a touch target high
constexpr int kSortingOrder = 1000;                               // above every screen and box of the game
constexpr float kRuleAlpha = 0.15f;
constexpr float kRimWidth = 3;
constexpr float kRimAlpha = 0.18f;

// An empty list still takes the height of one row, because the "no scores" line stands in its
// place. Three rows add 3 * 104 = 312 to the fixed parts.
float CardHeight(std::size_t rows) {
    return kPad + kTitleHeight + kCaptionHeight + kTitleGap +
           kRowHeight * static_cast<float>(std::max<std::size_t>(rows, 1)) + kButtonGap + kButtonHeight +
           kPad;
}

// A missing table or key shows the English text rather than the key.
std::string Localized(const engine::Runtime& rt, std::string_view key, std::string_view english) {
    std::string text = rt.GetServices().Text(key);
    // A lookup that gives back the key itself counts as missing.
    return text == key ? std::string(english) : text;
}

using Ui::Place;
using Ui::Stretch;

engine::Text* AddLabel(engine::Object* o, std::string text, float size, bool bold, engine::Color color,
                       engine::TextAlign align = engine::TextAlign::Center) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->alignment = align;
    return label;
}

engine::Object* Build(engine::Runtime& rt, engine::Object* parent) {
    // The theme is read once, while building. The colours are stored on the panel so that rows
    // added later match the card.
    const bool dark = Orvik::Save::SaveData::IsDarkTheme();
    const engine::Color paper = dark ? Palette::DefaultDark : Palette::DefaultLight;
    const engine::Color ink = dark ? Palette::DefaultLight : Palette::DefaultDark;

    engine::Object* root = rt.CreateObject("LeaderboardPanel", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->turnsSideways = true;
    auto* panel = root->AddComponent<LeaderboardPanel>();
    panel->paper = paper;
    panel->ink = ink;

    // The backdrop dims the game and catches every touch beside the card, closing the panel.
    engine::Object* backdrop = rt.CreateObject("Backdrop", root);
    Stretch(backdrop);
    auto* dim = backdrop->AddComponent<engine::Image>();
    // Starts fully transparent, and the pop-in is given the alpha to reach.
    dim->color = Palette::Overlay.WithAlpha(0);
    dim->raycastTarget = true;
    // Both close listeners capture this handle rather than the raw pointer, so a click after the
    // panel is destroyed does nothing.
    engine::Handle<LeaderboardPanel> self = engine::HandleTo(panel);
    backdrop->AddComponent<engine::Button>()->AddListener([self] {
        if (self) self->Close();
    });
    panel->backdrop = engine::HandleTo(dim);

    engine::Object* cardObject = rt.CreateObject("Card", root);
    auto* card = Place(cardObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCardWidth, CardHeight(0)});
    cardObject->transform.localScale = {0, 0, 1}; // pops in when enabled
    panel->card = engine::HandleTo(card);
    // A faint rim keeps the card's edge visible where the dimmed screen is as dark as the card.
    engine::Object* rim = rt.CreateObject("Rim", cardObject);
    Stretch(rim, kRimWidth);
    auto* rimImage = rim->AddComponent<engine::Image>();
    rimImage->color = ink.WithAlpha(kRimAlpha);
    engine::Object* face = rt.CreateObject("Face", cardObject);
    Stretch(face);
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->color = paper;
    faceImage->raycastTarget = true; // a tap on the card is not a tap beside it

    engine::Object* title = rt.CreateObject("Title", cardObject);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -kPad}, {kRowWidth, kTitleHeight});
    AddLabel(title, Localized(rt, "Leaderboard_Title", "Leaderboards"), 60, true, ink);
    // The scores never left the device; say so, so nobody takes them for a world ranking.
    engine::Object* caption = rt.CreateObject("Caption", cardObject);
    Place(caption, {0.5f, 1}, {0.5f, 1}, {0, -(kPad + kTitleHeight)}, {kRowWidth, kCaptionHeight});
    AddLabel(caption, Localized(rt, "Leaderboard_Caption", "Best on this device"), 34, false,
             ink.WithAlpha(Palette::SecondaryTextAlpha));

    // A separate container for the rows lets SetRows clear them without touching the title, the
    // caption or the button.
    engine::Object* list = rt.CreateObject("Rows", cardObject);
    Stretch(list);
    panel->rows = list->GetHandle();

    engine::Object* close = rt.CreateObject("CloseButton", cardObject);
    Place(close, {0.5f, 0}, {0.5f, 0}, {0, kPad}, {kButtonWidth, kButtonHeight});
    auto* pill = close->AddComponent<engine::Image>();
    pill->color = ink;
    pill->raycastTarget = true;
    auto* closeClick = close->AddComponent<engine::Button>();
    closeClick->AddListener([self] {
        if (self) self->Close();
    });
    auto* keys = root->AddComponent<CardKeys>();
    keys->Order = kSortingOrder;
    // The card has a single button, so the back key and the main key both lead to it.
    keys->Back = keys->Main = engine::HandleTo(closeClick);
    engine::Object* closeLabel = rt.CreateObject("Label", close);
    Stretch(closeLabel);
    AddLabel(closeLabel, Localized(rt, "Leaderboard_Close", "Close"), 48, true, paper);
    DrawForScreen(*root, [rim = engine::HandleTo(rimImage), face = engine::HandleTo(faceImage),
                          pill = engine::HandleTo(pill)](float scale) {
        // The rim's corner radius is 40 + 3 = 43, which keeps its curve parallel to the face's.
        // The pill's radius is half its height, giving it fully round ends.
        if (engine::Image* i = rim.Get()) i->sprite = Art::MakeRoundedRect(kCardRadius + kRimWidth, scale);
        if (engine::Image* i = face.Get()) i->sprite = Art::MakeRoundedRect(kCardRadius, scale);
        if (engine::Image* i = pill.Get()) i->sprite = Art::MakeRoundedRect(kButtonHeight / 2, scale);
    });

    // Has to come after the card and rows handles and the ink colour are set: SetRows returns
    // early without the handles and draws its text in that ink. It leaves the panel with the "no
    // scores" line until real rows arrive.
    panel->SetRows({});
    return root;
}

} // namespace

// Clears the old rows, fits the card to the new count and builds the new rows from the top down.
// If the card or the container is gone it returns before changing anything, so RowCount keeps its
// earlier value.
void LeaderboardPanel::SetRows(const std::vector<LeaderboardRow>& list) {
    engine::Object* container = rows.Get();
    engine::RectTransform* cardRect = card.Get();
    if (!container || !cardRect) return;
    engine::Runtime& rt = GetRuntime();
    for (engine::Object* old : container->Children())
        if (!old->IsDestroyed()) rt.Destroy(old);

    // Rows are kept in the order given, without sorting, and those past the eighth are dropped: a
    // list of 12 shows its first 8. The explicit type is needed because size() and kMaxRows differ
    // in type.
    shown_ = std::min<std::size_t>(list.size(), kMaxRows);
    cardRect->sizeDelta = {kCardWidth, CardHeight(shown_)};
    // The same offsets that CardHeight sums above the rows: 64 + 88 + 56 + 32 = 240. Row i starts
    // at 240 + 104 * i, so the third row starts at 448.
    const float top = kPad + kTitleHeight + kCaptionHeight + kTitleGap;
    if (shown_ == 0) {
        engine::Object* empty = rt.CreateObject("Empty", container);
        Place(empty, {0.5f, 1}, {0.5f, 1}, {0, -top}, {kRowWidth, kRowHeight});
        AddLabel(empty, Localized(rt, "Leaderboard_Empty", "No scores yet"), 44, false,
                 ink.WithAlpha(Palette::SecondaryTextAlpha));
        return;
    }
    // Of the row's 720 the name gets 504 and the score the remaining 216.
    const float nameWidth = kRowWidth * 0.7f, scoreWidth = kRowWidth - nameWidth;
    for (std::size_t i = 0; i < shown_; ++i) {
        engine::Object* row = rt.CreateObject("Row", container);
        Place(row, {0.5f, 1}, {0.5f, 1}, {0, -(top + kRowHeight * static_cast<float>(i))},
              {kRowWidth, kRowHeight});
        engine::Object* name = rt.CreateObject("Name", row);
        Place(name, {0, 0.5f}, {0, 0.5f}, {0, 0}, {nameWidth, kRowHeight});
        AddLabel(name, list[i].name, 44, false, ink, engine::TextAlign::Left);
        engine::Object* score = rt.CreateObject("Score", row);
        Place(score, {1, 0.5f}, {1, 0.5f}, {0, 0}, {scoreWidth, kRowHeight});
        AddLabel(score, list[i].score, 48, true, ink, engine::TextAlign::Right);
        if (i + 1 < shown_) { // a hairline between rows
            engine::Object* rule = rt.CreateObject("Rule", row);
            Place(rule, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {kRowWidth, 2});
            rule->AddComponent<engine::Image>()->color = ink.WithAlpha(kRuleAlpha);
        }
    }
}

// A panel that is enabled again while closing must not pop back in.
void LeaderboardPanel::OnEnable() {
    if (!closing_) PopCardIn(card.Get(), backdrop.Get(), kBackdropAlpha, kAnimSeconds);
}

// The flag is set before the animation starts, so a second tap cannot start another one. The key
// component is told as well, and the panel's object goes to PopCardOut together with the card and
// the backdrop.
void LeaderboardPanel::Close() {
    if (closing_) return;
    closing_ = true;
    if (auto* keys = GetComponent<CardKeys>()) keys->Closing = true;
    PopCardOut(GetObject(), card.Get(), backdrop.Get(), kAnimSeconds);
}

const engine::Template& LeaderboardPanelTemplate() {
    static const engine::Template tpl{"LeaderboardPanel", Build};
    return tpl;
}

// Makes one row per score, in the same order. A known board named "X" is looked up under
// "Leaderboard_X" and falls back to "X" itself, while a board the settings do not know shows its
// raw id.
std::vector<LeaderboardRow> LeaderboardRows(const engine::Runtime& runtime,
                                            const std::vector<engine::LeaderboardScore>& scores,
                                            const LeaderboardSettings& settings) {
    std::vector<LeaderboardRow> out;
    out.reserve(scores.size());
    for (const engine::LeaderboardScore& s : scores) {
        const std::optional<std::string> name = settings.NameOf(s.leaderboardId);
        out.push_back({name ? Localized(runtime, "Leaderboard_" + *name, *name) : s.leaderboardId,
                       std::to_string(s.value)});
    }
    return out;
}

LeaderboardPanel* OpenLeaderboardPanel(engine::Runtime& runtime, const std::vector<LeaderboardRow>& list) {
    LeaderboardPanel* panel = nullptr;
    // A panel on its way out is passed over, since rows put there would vanish with it. In that
    // case a new panel is created beside it.
    for (LeaderboardPanel* open : runtime.FindObjectsOfType<LeaderboardPanel>())
        if (!open->IsClosing()) panel = open;
    if (!panel) {
        engine::Object* root = runtime.Instantiate(LeaderboardPanelTemplate());
        panel = root ? root->GetComponent<LeaderboardPanel>() : nullptr;
        // Null tells the caller that no panel could be created.
        if (!panel) return nullptr;
    }
    panel->SetRows(list);
    return panel;
}

std::function<void(const std::vector<engine::LeaderboardScore>&)>
LeaderboardPanelHook(engine::Runtime& runtime, LeaderboardSettings settings) {
    // The runtime is captured by reference and the settings are moved into the closure, so the
    // caller need not keep its own settings alive.
    return [&runtime, settings = std::move(settings)](const std::vector<engine::LeaderboardScore>& scores) {
        OpenLeaderboardPanel(runtime, LeaderboardRows(runtime, scores, settings));
    };
}

} // namespace Brisvan

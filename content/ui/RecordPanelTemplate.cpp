/*
 * Builds the record card from the saved progress. CurrentRecord reads the store, RecordRows turns
 * the result into label and value pairs, and Build lays them out top down on a card whose height
 * follows their number. The backdrop, the close button and the keys lead to the same closing
 * action. The template itself is shared, but Build runs for each panel, so the numbers are read
 * afresh each time.
 */
#include "content/ui/RecordPanelTemplate.h"

#include "content/Palette.h"
#include "content/ui/ButtonTemplates.h"
#include "content/ui/SceneBuild.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelManager.h"
#include "game/levels/PlayerRecord.h"
#include "game/ui/CardKeys.h"
#include "game/ui/RecordPanel.h"

namespace Brisvan {
namespace {

// Reference pixels, from the card's top down.
constexpr float kCardWidth = 864; // 80 % of the reference width, as a message box
constexpr float kCardRadius = 40;
constexpr float kPad = 64;
constexpr float kTitleHeight = 96;
constexpr float kTitleGap = 24;
constexpr float kRowHeight = 100;
// 864 - 144 = 720, centred, so a row runs from -360 to 360 about the card's middle.
constexpr float kRowWidth = kCardWidth - 2 * 72;
constexpr float kButtonGap = 48;
constexpr engine::Vec2 kButton{400, 128};
constexpr float kRuleAlpha = 0.15f;

// With no level manager both numbers are 0, and the record is read as that of a player with
// nothing saved.
PlayerRecord CurrentRecord() {
    const LevelManager* levels = LevelManager::Instance();
    const int saved = levels ? levels->SavedClassicLevel() : 0;
    const int count = levels ? levels->ClassicLevelCount() : 0;
    return ReadPlayerRecord(MarksOf(saved, ReadLevelRecords(count)));
}

engine::Object* Build(engine::Runtime& rt, engine::Object* parent) {
    engine::Object* root = Scene::MakeCanvas(rt, "RecordPanel", kRecordSortingOrder, parent);
    auto* panel = root->AddComponent<RecordPanel>();
    // Filled before the layout, since the card's height and the row loop below both depend on it.
    panel->Rows = RecordRows(CurrentRecord(), rt.GetServices());
    // The listeners keep a handle instead of the pointer, so a press that comes after the panel is
    // gone does nothing.
    const engine::Handle<RecordPanel> self = engine::HandleTo(panel);
    const auto close = [self] {
        if (RecordPanel* p = self.Get()) p->Close();
    };

    // The backdrop dims the list and takes every touch beside the card, closing the panel.
    engine::Object* backdrop = rt.CreateObject("Backdrop", root);
    Ui::Stretch(backdrop);
    auto* dim = backdrop->AddComponent<engine::Image>();
    dim->color = Palette::Overlay.WithAlpha(0);
    dim->raycastTarget = true;
    backdrop->AddComponent<engine::Button>()->AddListener(close);
    panel->backdrop = engine::HandleTo(dim);

    const auto rows = static_cast<float>(panel->Rows.size());
    // The fixed parts add up to 424, so three rows give a card 724 high; without rows it is still
    // 424.
    const float height = kPad + kTitleHeight + kTitleGap + kRowHeight * rows + kButtonGap + kButton.y + kPad;
    engine::Image* card = Scene::Card(rt, root, "Card", {kCardWidth, height}, kCardRadius);
    engine::Object* cardObject = &card->GetObject();
    cardObject->transform.localScale = {0, 0, 1}; // pops in when enabled
    panel->card = engine::HandleTo(cardObject->GetComponent<engine::RectTransform>());

    const engine::Vec2 top{0.5f, 1};
    Scene::Label(rt, cardObject, "Title", Ui::Localized(rt, "Record_Title"), 60, true, top,
                 {0, -(kPad + kTitleHeight / 2)}, {kRowWidth, kTitleHeight});
    const float first = kPad + kTitleHeight + kTitleGap;
    for (std::size_t i = 0; i < panel->Rows.size(); ++i) {
        // The rows start 184 below the card's top, so the first centre is at -234 and the second
        // at -334.
        const float y = -(first + kRowHeight * (static_cast<float>(i) + 0.5f));
        // The label box is 504 wide around -108, which puts its left edge at -360. The value box
        // is 432 wide around 144, which puts its right edge at 360.
        engine::Text* label = Scene::Label(rt, cardObject, "RowLabel", panel->Rows[i].Label, 44, false, top,
                                           {-kRowWidth * 0.15f, y}, {kRowWidth * 0.7f, kRowHeight});
        label->alignment = engine::TextAlign::Left;
        engine::Text* value = Scene::Label(rt, cardObject, "RowValue", panel->Rows[i].Value, 48, true, top,
                                           {kRowWidth * 0.2f, y}, {kRowWidth * 0.6f, kRowHeight});
        value->alignment = engine::TextAlign::Right;
        // Adding to i instead of subtracting from the unsigned size stays correct for an empty
        // list.
        if (i + 1 < panel->Rows.size()) { // a hairline between rows
            engine::Object* rule = rt.CreateObject("Rule", cardObject);
            Ui::Place(rule, top, {0.5f, 0.5f}, {0, y - kRowHeight / 2}, {kRowWidth, 2});
            auto* line = rule->AddComponent<engine::Image>();
            line->color = Ui::CurrentColours().ink.WithAlpha(kRuleAlpha);
        }
    }
    engine::Object* closeButton =
        Scene::PlaceButton(rt, PillButtonTemplate({"RecordCloseButton", "Button_Close", kButton}), cardObject,
                           {0.5f, 0}, {0, kPad + kButton.y / 2}, close);
    // Esc and Enter both press its one button, as on the other cards.
    auto* keys = root->AddComponent<CardKeys>();
    keys->Order = kRecordSortingOrder;
    // PlaceButton can return null; the keys then have no button to press.
    if (closeButton) keys->Back = keys->Main = engine::HandleTo(closeButton->GetComponent<engine::Button>());
    return root;
}

} // namespace

engine::TemplateRef RecordPanelTemplate() {
    static const engine::TemplateRef tpl =
        std::make_shared<const engine::Template>(engine::Template{"RecordPanel", Build});
    return tpl;
}

} // namespace Brisvan

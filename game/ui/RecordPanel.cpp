#include "game/ui/RecordPanel.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TextFormat.h"

namespace Brisvan {

std::vector<RecordRow> RecordRows(const PlayerRecord& record, const engine::Services& services) {
    const auto number = [](int value) { return std::to_string(value); };
    return {
        {services.Text("Record_Cleared"),
         FormatNumbers(services.Text("Record_OfAll"), {record.Levels.Cleared, record.Levels.Levels})},
        {services.Text("Record_Perfect"), number(record.Levels.Perfect)},
        {services.Text("Record_Moves"), number(record.Moves)},
        {services.Text("Record_Hints"), number(record.Hints)},
        {services.Text("Record_Time"), PlayedTimeText(record.Seconds, services)},
        {services.Text("Record_BestStreak"), number(record.BestDailyStreak)},
    };
}

std::string PlayedTimeText(int seconds, const engine::Services& services) {
    seconds = std::max(seconds, 0);
    if (seconds < 60) return FormatNumbers(services.Text("Record_Seconds"), {seconds});
    const int minutes = seconds / 60;
    if (minutes < 60) return FormatNumbers(services.Text("Record_Minutes"), {minutes});
    return FormatNumbers(services.Text("Record_Hours"), {minutes / 60, minutes % 60});
}

void RecordPanel::OnEnable() {
    if (closing_) return;
    if (engine::RectTransform* c = card.Get())
        engine::ScaleTo(c->GetTransform(), {1, 1, 1}, kAnimSeconds).SetEase(engine::Ease::OutBack);
    if (engine::Image* b = backdrop.Get()) engine::FadeTo(*b, kBackdropAlpha, kAnimSeconds);
}

void RecordPanel::Close() {
    if (closing_) return;
    closing_ = true;
    engine::Handle<engine::Object> root = GetObject().GetHandle();
    auto destroy = [root] {
        if (engine::Object* o = root.Get()) o->GetRuntime().Destroy(o);
    };
    if (engine::RectTransform* c = card.Get()) {
        engine::StopAnimations(c->GetTransform());
        engine::ScaleTo(c->GetTransform(), {0, 0, 1}, kAnimSeconds).SetEase(engine::Ease::InBack);
    }
    engine::Image* b = backdrop.Get();
    if (!b) return destroy();
    engine::StopAnimations(*b);
    engine::FadeTo(*b, 0, kAnimSeconds).OnComplete(destroy);
}

} // namespace Brisvan

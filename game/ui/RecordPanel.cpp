/*
 * Builds the record card's rows as localised text and runs the card's entrance and exit.
 * RecordRows passes the play time through PlayedTimeText; the panel pops in when enabled, and
 * Close starts a one-way exit that ends with the panel destroyed.
 */
#include "game/ui/RecordPanel.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TextFormat.h"
#include "game/ui/CardKeys.h"
#include "game/ui/CardMotion.h"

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

// Remainders are dropped, not rounded: 59 shows as seconds, 3599 as 59 minutes, 11100 as 3 hours 5
// minutes. A negative count shows as 0 seconds.
std::string PlayedTimeText(int seconds, const engine::Services& services) {
    seconds = std::max(seconds, 0);
    if (seconds < 60) return FormatNumbers(services.Text("Record_Seconds"), {seconds});
    const int minutes = seconds / 60;
    if (minutes < 60) return FormatNumbers(services.Text("Record_Minutes"), {minutes});
    return FormatNumbers(services.Text("Record_Hours"), {minutes / 60, minutes % 60});
}

void RecordPanel::OnEnable() {
    if (!closing_) PopCardIn(card.Get(), backdrop.Get(), kBackdropAlpha, kAnimSeconds);
}

void RecordPanel::Close() {
    if (closing_) return;
    closing_ = true;
    // Marks the card as leaving so that CardKeys::Topmost skips it while it shrinks.
    if (auto* keys = GetComponent<CardKeys>()) keys->Closing = true;
    PopCardOut(GetObject(), card.Get(), backdrop.Get(), kAnimSeconds);
}

} // namespace Brisvan

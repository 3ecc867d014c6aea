// The player's record as a template: a card over a dimmed screen with the title, one row of a
// label and a number for each line of RecordRows, and a close button ("RecordCloseButton"); a
// tap beside the card closes it too. Built with the record as the store holds it now.
#pragma once

#include "engine/core/Template.h"

namespace Brisvan {

inline constexpr int kRecordSortingOrder = 80; // over the level select, under the message boxes

engine::TemplateRef RecordPanelTemplate();

} // namespace Brisvan

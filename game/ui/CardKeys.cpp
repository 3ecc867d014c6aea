#include "game/ui/CardKeys.h"

#include "engine/core/Runtime.h"

namespace Brisvan {

CardKeys* CardKeys::Topmost(engine::Runtime& rt) {
    CardKeys* top = nullptr;
    // The later of two at the same order was opened over the other.
    for (CardKeys* card : rt.FindObjectsOfType<CardKeys>())
        if (!card->Closing && card->IsActiveAndEnabled() && (!top || card->Order >= top->Order)) top = card;
    return top;
}

} // namespace Brisvan

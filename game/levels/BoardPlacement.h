// Builds a board from its document: a copy of the board template with the record's values, and
// one copy of the slot template per slot record, attached under the board in record order. The
// board is neither laid out nor initialised here.
#pragma once

#include "engine/core/Template.h"
#include "game/levels/LevelDocuments.h"

namespace engine {
class Runtime;
}

namespace Brisvan {

class ClassicBoard;

ClassicBoard* PlaceClassicBoard(engine::Runtime& runtime, const BData& data, const engine::Template& boardTemplate,
                                const engine::Template& slotTemplate);

} // namespace Brisvan

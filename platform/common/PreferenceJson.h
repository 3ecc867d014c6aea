// The preference table as the one JSON object every store keeps, on a disk or in a browser's
// storage: each value a number or a text of the kind it was set as (an int stays an int, a float
// a float), so a table read back is the table written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/PreferenceStore.h"

namespace platform {

struct PreferenceDocument {
    engine::MemoryPreferenceStore::Table table;
    std::string error;   // why the text is no table ("cannot be parsed (...)"); the table is then empty
    std::string skipped; // keys whose values are of no kind the store keeps, comma separated
};

PreferenceDocument ParsePreferences(std::string_view text);

// The text a store writes; nothing, with `error` set, when the table cannot be written as JSON.
std::optional<std::string> WritePreferences(const engine::MemoryPreferenceStore::Table& table,
                                            std::string& error);

} // namespace platform

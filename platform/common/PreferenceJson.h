// The preference table as the one JSON object every store keeps, on a disk or in a browser's
// storage: each value a number or a text of the kind it was set as (an int stays an int, a float
// a float), so a table read back is the table written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/PreferenceStore.h"

namespace platform {

struct PreferenceDocument {
    engine::MemoryPreferenceStore::Table table;
    std::string error;   // why the text is no table ("cannot be parsed (...)"); the table is then empty
    // Values of no kind the store keeps (a number past 32 bits, true, an object): each key with
    // the value as JSON text. The next write leaves them out.
    std::vector<std::pair<std::string, std::string>> skipped;
};

PreferenceDocument ParsePreferences(std::string_view text);

// Whether writing `now` would lose a value of the document as `loaded` that the store could not
// use: one it skipped, or one that was misread (or set as another kind) and has changed since.
// Such a document is kept aside before that write.
bool WriteDropsUnusable(const PreferenceDocument& loaded, const engine::MemoryPreferenceStore::Table& now,
                        const engine::MemoryPreferenceStore::KeySet& misread);

// One log line for each skipped value of `doc`, read from `where`.
void LogSkipped(const PreferenceDocument& doc, const std::string& where);

// The text a store writes; nothing, with `error` set, when the table cannot be written as JSON
// or its text would be larger than a store reads back (kSavedFileLimit).
std::optional<std::string> WritePreferences(const engine::MemoryPreferenceStore::Table& table,
                                            std::string& error);

} // namespace platform

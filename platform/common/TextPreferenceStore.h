// The preference store as one JSON text in a storage of text (the browser's), the same document
// the desktop keeps in its file. It is read once, at construction; every flush that follows a
// change writes the whole table. Storage that refuses never stops play: the values live on in
// memory, and the trouble is one log line, not one per write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/PreferenceStore.h"
#include "platform/common/PreferenceJson.h"
#include "platform/common/TextStorage.h"

namespace platform {

class TextPreferenceStore : public engine::MemoryPreferenceStore {
public:
    // Text that cannot be parsed is kept aside under a name of its own and the store starts with
    // defaults. Text that could not be read, or damaged text that could not be kept aside, is
    // never written over: the store plays with the values in memory. Values of no kind the store
    // keeps are skipped with one line each.
    explicit TextPreferenceStore(TextStorage storage);

    // Writes only when something changed since the last successful write. A refused write is
    // logged once until a write succeeds again; the next flush tries again.
    bool Flush() override;
    bool CanSave() const override { return storage_ && !untouchable_ && !refused_; }

private:
    bool KeepLoadedAside();

    TextStorage storage_;
    std::uint64_t writtenRevision_ = 0;
    bool refused_ = false;     // the last write failed and said so
    bool untouchable_ = false; // the storage holds text this store could not read or keep
    std::optional<std::string> loadedText_;
    PreferenceDocument loaded_;
};

} // namespace platform

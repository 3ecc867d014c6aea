// The preference store as one JSON text in a storage of text (the browser's), the same document
// the desktop keeps in its file. It is read once, at construction; every flush that follows a
// change writes the whole table. Storage that refuses never stops play: the values live on in
// memory, and the trouble is one log line, not one per write.
#pragma once

#include <cstdint>

#include "engine/services/PreferenceStore.h"
#include "platform/common/TextStorage.h"

namespace platform {

class TextPreferenceStore : public engine::MemoryPreferenceStore {
public:
    // Text that cannot be read or parsed is one log line and the store starts with defaults (the
    // next write replaces it); values of no kind the store keeps are skipped with one line.
    explicit TextPreferenceStore(TextStorage storage);

    // Writes only when something changed since the last successful write. A refused write is
    // logged once until a write succeeds again; the next flush tries again.
    bool Flush() override;

private:
    TextStorage storage_;
    std::uint64_t writtenRevision_ = 0;
    bool refused_ = false; // the last write failed and said so
};

} // namespace platform

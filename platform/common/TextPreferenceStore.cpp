/*
 * Keeps preferences in memory and mirrors them to one text in a storage. The constructor reads and
 * parses that text once, and the outcome decides whether Flush may ever write. Flush compares
 * revisions to see whether anything changed, has KeepLoadedAside rescue values the new text would
 * lose, then writes the whole table.
 */
#include "platform/common/TextPreferenceStore.h"

#include <optional>
#include <string>

#include "engine/services/Log.h"

namespace platform {
namespace {

void Fail(const std::string& what) {
    engine::Log::Error("Preferences: " + what);
}

} // namespace

TextPreferenceStore::TextPreferenceStore(TextStorage storage) : storage_(std::move(storage)) {
    if (!storage_) {
        Fail(storage_.name + " has nothing to keep the values in; they last until the page closes");
        return;
    }
    FileText read = storage_.read();
    if (read.status == FileText::Status::Failed) {
        untouchable_ = true;
        Fail(storage_.name + " cannot be read (" + read.error +
             "); playing with defaults, and nothing is written over it");
    } else if (read.status == FileText::Status::Read) {
        PreferenceDocument doc = ParsePreferences(read.text);
        if (!doc.error.empty()) {
            std::string error;
            // Without a keepAside hook there is no copy, which ends the same way as a failed copy:
            // the damaged text stays and writing is barred.
            const auto aside = storage_.keepAside ? storage_.keepAside(read.text, error) : std::nullopt;
            if (aside) {
                Fail(storage_.name + " " + doc.error + "; kept aside as " + *aside + ", starting with defaults");
            } else {
                untouchable_ = true;
                Fail(storage_.name + " " + doc.error + "; it could not be kept aside (" +
                     (storage_.keepAside ? error : std::string("no place for it")) +
                     "), so it is left as it is and this visit plays with defaults");
            }
        } else {
            LogSkipped(doc, storage_.name);
            ReplaceAll(doc.table);
            loaded_ = std::move(doc);
            // Held so the original can still be copied aside just before the first write that
            // would drop part of it.
            loadedText_ = std::move(read.text);
        }
    }
    // Taken after ReplaceAll, so loading does not count as a change and a flush straight after
    // construction writes nothing.
    writtenRevision_ = Revision();
}

bool TextPreferenceStore::KeepLoadedAside() {
    if (!loadedText_ || !WriteDropsUnusable(loaded_, Entries(), Misread())) return true;
    std::string error;
    const auto aside = storage_.keepAside ? storage_.keepAside(*loadedText_, error) : std::nullopt;
    if (!aside) {
        // Flush sets refused_ after this returns false, so repeated attempts stay quiet until a
        // write succeeds.
        if (!refused_)
            Fail(storage_.name + " holds values this write would leave out, and they could not be kept aside (" +
                 (storage_.keepAside ? error : std::string("no place for them")) + "); not written");
        return false;
    }
    Fail(storage_.name + " as it was read is kept aside as " + *aside +
         ": this write leaves out values the store could not use");
    // One copy is enough: with the text gone, later flushes pass the check at the top.
    loadedText_.reset();
    return true;
}

bool TextPreferenceStore::Flush() {
    CountFlush();
    if (untouchable_) return false;
    // Tested before the storage, so an unchanged store reports success even with nowhere to write.
    if (Revision() == writtenRevision_) return true;
    if (!storage_) return false;
    if (!KeepLoadedAside()) {
        refused_ = true;
        return false;
    }
    std::string error;
    const std::optional<std::string> text = WritePreferences(Entries(), error);
    // If no text could be made, the storage is not called and keeps what it has.
    const bool written = text && storage_.write(*text, error);
    if (!written) {
        if (!refused_)
            Fail(storage_.name + " refused the values (" + error +
                 "); they are kept for this visit and tried again at the next write");
        refused_ = true;
        return false;
    }
    refused_ = false;
    writtenRevision_ = Revision();
    return true;
}

} // namespace platform

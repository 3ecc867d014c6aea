#include "platform/common/TextPreferenceStore.h"

#include <optional>
#include <string>

#include "engine/services/Log.h"
#include "platform/common/PreferenceJson.h"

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
    const FileText read = storage_.read();
    if (read.status == FileText::Status::Failed) {
        Fail(storage_.name + " cannot be read (" + read.error + "), starting with defaults");
    } else if (read.status == FileText::Status::Read) {
        PreferenceDocument doc = ParsePreferences(read.text);
        if (!doc.error.empty()) {
            Fail(storage_.name + " " + doc.error + ", starting with defaults and the next write replaces it");
        } else {
            if (!doc.skipped.empty())
                Fail(storage_.name +
                     ": ignored values that are no 32-bit int, float or string: " + doc.skipped);
            ReplaceAll(std::move(doc.table));
        }
    }
    writtenRevision_ = Revision();
}

bool TextPreferenceStore::Flush() {
    CountFlush();
    if (Revision() == writtenRevision_) return true;
    if (!storage_) return false;
    std::string error;
    const std::optional<std::string> text = WritePreferences(Entries(), error);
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

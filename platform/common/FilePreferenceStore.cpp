/*
 * Ties the in-memory preference table to one JSON file. The constructor loads the file once; after
 * that the table is what counts, and Flush writes it out when its revision differs from the last
 * one written. An unreadable file blocks writing for the whole run, while a failed write is tried
 * again at the next flush.
 */
#include "platform/common/FilePreferenceStore.h"

#include <optional>
#include <string>

#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"
#include "platform/common/PreferenceJson.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void Fail(const std::string& what) {
    engine::Log::Error("Preferences: " + what);
}

} // namespace

FilePreferenceStore::FilePreferenceStore(fs::path folder, std::string fileName)
    : folder_(std::move(folder)), file_(folder_ / fileName) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) Fail("cannot create the folder " + folder_.string() + ": " + ec.message());
    Load();
    // Whatever revision loading left counts as already on disk, so a flush without changes writes
    // nothing.
    writtenRevision_ = Revision();
}

void FilePreferenceStore::Load() {
    FileText read = ReadWholeFile(file_);
    // No file yet is a fresh install.
    if (read.status == FileText::Status::Missing) return;
    if (read.status == FileText::Status::Failed) {
        // The device failed, not the text: what is there may be whole, so it is left alone.
        unreadable_ = true;
        return Fail(file_.string() + " cannot be read (" + read.error +
                    "); it is left as it is, and this run plays with defaults and saves nothing");
    }
    PreferenceDocument doc = ParsePreferences(read.text);
    // Tested before the table is touched, so text that does not parse leaves the defaults in
    // place. `loadedText_` stays empty on this path, and KeepLoadedAside then has nothing to copy.
    if (!doc.error.empty()) return MoveAside(doc.error);
    LogSkipped(doc, file_.string());
    ReplaceAll(doc.table);
    loaded_ = std::move(doc);
    loadedText_ = std::move(read.text);
}

void FilePreferenceStore::MoveAside(const std::string& reason) {
    std::string error;
    if (const auto aside = MoveFileAside(file_, error))
        Fail(file_.string() + " " + reason + "; moved aside to " + aside->string() +
             ", starting with defaults");
    else
        Fail(file_.string() + " " + reason + "; could not move it aside (" + error +
             "), starting with defaults and the next write replaces it");
}

bool FilePreferenceStore::Flush() {
    CountFlush();
    if (unreadable_) return false;
    if (Revision() == writtenRevision_) return true;
    failing_ = !Write();
    if (failing_) return false;
    // Reached after a successful write alone; after a failure the revisions still differ, which is
    // what makes the next flush try again.
    writtenRevision_ = Revision();
    return true;
}

bool FilePreferenceStore::KeepLoadedAside() {
    // Judged against the entries as they are now, at each write until a copy has been made.
    if (!loadedText_ || !WriteDropsUnusable(loaded_, Entries(), Misread())) return true;
    std::string error;
    const auto aside = KeepTextAside(file_, *loadedText_, error);
    if (!aside) {
        Fail("not written: the file holds values this write would leave out, and it could not be kept "
             "aside (" +
             error + "); the next flush tries again");
        return false;
    }
    Fail(file_.string() + " as it was read is kept aside in " + aside->string() +
         ": this write leaves out values the store could not use");
    // With the text gone, later writes pass straight through, so one copy is made per run. On the
    // failure path above it is kept for the next attempt.
    loadedText_.reset();
    return true;
}

bool FilePreferenceStore::Write() {
    // Has to come first: the replacement below would overwrite the values that the copy is meant
    // to keep.
    if (!KeepLoadedAside()) return false;
    std::string error;
    const std::optional<std::string> text = WritePreferences(Entries(), error);
    if (!text) {
        Fail("not written: " + error);
        return false;
    }
    // A temporary file put on storage, then renamed over the old one: the file is always whole.
    if (!ReplaceFileDurably(file_, *text, error)) {
        Fail("not written: " + error + "; the next flush writes again");
        return false;
    }
    return true;
}

} // namespace platform

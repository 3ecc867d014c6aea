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

FilePreferenceStore::FilePreferenceStore(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) Fail("cannot create the folder " + folder_.string() + ": " + ec.message());
    Load();
    writtenRevision_ = Revision();
}

void FilePreferenceStore::Load() {
    FileText read = ReadWholeFile(file_);
    // No file yet is a fresh install.
    if (read.status == FileText::Status::Missing) return;
    if (read.status == FileText::Status::Failed) return MoveAside("cannot be read (" + read.error + ")");
    PreferenceDocument doc = ParsePreferences(read.text);
    if (!doc.error.empty()) return MoveAside(doc.error);
    if (!doc.skipped.empty())
        Fail(file_.string() + ": ignored values that are no 32-bit int, float or string: " + doc.skipped);
    ReplaceAll(std::move(doc.table));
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
    if (Revision() == writtenRevision_) return true;
    if (!Write()) return false;
    writtenRevision_ = Revision();
    return true;
}

bool FilePreferenceStore::Write() {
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

// The preference store as one JSON file, "prefs.json", in a folder of its own. Values keep their
// kind on disk (an int stays an int, a float a float). Flush replaces the file durably: a crash
// or kill at any moment leaves the old file or the new one, never a torn one.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/services/PreferenceStore.h"
#include "platform/common/DurableFile.h"

namespace platform {

class FilePreferenceStore : public engine::MemoryPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    // The file is written next to its final place under this name, then renamed over it.
    static constexpr const char* kTempSuffix = kDurableTempSuffix;

    // Creates the folder when missing and reads the file. A file that cannot be read or parsed
    // is renamed aside (".corrupt-<UTC time>", kept for a human) with one log line, and the store
    // starts empty.
    explicit FilePreferenceStore(std::filesystem::path folder);

    // Writes only when something changed since the last successful write. A failure writes one
    // log line and leaves the previous file as it was.
    bool Flush() override;

    const std::filesystem::path& FilePath() const { return file_; }

private:
    void Load();
    void MoveAside(const std::string& reason);
    bool Write();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::uint64_t writtenRevision_ = 0;
};

} // namespace platform

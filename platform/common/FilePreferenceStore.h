// The preference store as one JSON file, "prefs.json" unless named otherwise, in a folder of its own. Values
// keep their kind on disk (an int stays an int, a float a float). Flush replaces the file durably: a crash or
// kill at any moment leaves the old file or the new one, never a torn one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/PreferenceStore.h"
#include "platform/common/DurableFile.h"
#include "platform/common/PreferenceJson.h"

namespace platform {

class FilePreferenceStore : public engine::MemoryPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    // The file is written next to its final place under this name, then renamed over it.
    static constexpr const char* kTempSuffix = kDurableTempSuffix;

    // Creates the folder when missing and reads the file. A file whose text is no preference
    // table is renamed aside (".corrupt-<UTC time>", kept for a human) with one log line, and the
    // store starts empty. A file that cannot be read at all (an error of the device, not of its
    // text) stays where it is: the store plays on with defaults and never writes over it.
    explicit FilePreferenceStore(std::filesystem::path folder, std::string fileName = kFileName);

    // Writes only when something changed since the last successful write. A failure writes one
    // log line and leaves the previous file as it was. The first write that would leave out a
    // value the store could not use first keeps the file as it was read aside.
    bool Flush() override;
    bool CanSave() const override { return !unreadable_ && !failing_; }

    const std::filesystem::path& FilePath() const { return file_; }

private:
    void Load();
    void MoveAside(const std::string& reason);
    bool Write();
    bool KeepLoadedAside();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::uint64_t writtenRevision_ = 0;
    bool unreadable_ = false;
    bool failing_ = false;
    std::optional<std::string> loadedText_; // while it holds values a write may leave out
    PreferenceDocument loaded_;
};

} // namespace platform

#include "platform/common/FolderResources.h"

#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"

namespace platform {

std::optional<std::string> FolderResources::ReadText(const std::string& path, std::uint64_t maxBytes) const {
    const std::filesystem::path file = root_ / path;
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        // The name as given may be a folder beside its file ("LevelData/Classic" and
        // "LevelData/Classic.json"); a folder named as a file stands where that file should be.
        if (file.has_extension())
            engine::Log::Error("Resources: cannot read " + file.string() + ": it is a folder, not a file");
        return std::nullopt;
    }
    FileText read = ReadWholeFile(file, maxBytes);
    if (read.status == FileText::Status::Read) return std::move(read.text);
    if (read.status == FileText::Status::Failed)
        engine::Log::Error("Resources: cannot read " + file.string() + ": " + read.error);
    return std::nullopt;
}

} // namespace platform

#include "platform/common/FolderResources.h"

#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"

namespace platform {

std::optional<std::string> FolderResources::ReadText(const std::string& path, std::uint64_t maxBytes) const {
    const std::filesystem::path file = root_ / path;
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return std::nullopt;
    FileText read = ReadWholeFile(file, maxBytes);
    if (read.status == FileText::Status::Read) return std::move(read.text);
    if (read.status == FileText::Status::Failed)
        engine::Log::Error("Resources: cannot read " + file.string() + ": " + read.error);
    return std::nullopt;
}

} // namespace platform

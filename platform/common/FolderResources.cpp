#include "platform/common/FolderResources.h"

#include <fstream>

#include "engine/services/Log.h"

namespace platform {

std::optional<std::string> FolderResources::ReadText(const std::string& path) const {
    const std::filesystem::path file = root_ / path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::string text(ec ? 0 : size, '\0');
    if (!ec && in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (ec || !in) {
        engine::Log::Error("Resources: cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}

} // namespace platform

// Text resources read from files under one root folder (the shipped LevelData/, Localization/).
#pragma once

#include <filesystem>

#include "engine/services/Resources.h"

namespace platform {

class FolderResources : public engine::IResources {
public:
    explicit FolderResources(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& Root() const { return root_; }

protected:
    // A folder named like a resource is passed over (with a log line when its name is a file's,
    // "1.json"); anything else that is no regular file of at most maxBytes (a pipe, a device, a link
    // to one) is an error with a log line, never read.
    std::optional<std::string> ReadText(const std::string& path, std::uint64_t maxBytes) const override;

private:
    std::filesystem::path root_;
};

} // namespace platform

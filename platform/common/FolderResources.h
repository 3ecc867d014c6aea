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
    // Only regular files count, so a folder named like a resource is passed over.
    std::optional<std::string> ReadText(const std::string& path) const override;

private:
    std::filesystem::path root_;
};

} // namespace platform

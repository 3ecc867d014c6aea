// A fresh folder under the system's temporary directory, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes a file (creating its folders) and reads one back; empty when it cannot be read.
    void Write(const std::filesystem::path& relative, const std::string& text) const;
    std::string Read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

} // namespace testing_support

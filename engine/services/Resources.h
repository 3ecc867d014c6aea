// Read-only text resources by name. A name is relative and '/'-separated ("LevelData/classicinfo");
// it is looked up as given, then with ".json", then with ".txt". A name that could leave the
// resource root is refused here, once for every backend.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a resource name is refused (absolute, "..", ".", empty segment, backslash, control
// character), or nothing when it is a plain relative name.
std::optional<std::string_view> ResourceNameProblem(std::string_view name);
inline bool IsSafeResourceName(std::string_view name) {
    return !ResourceNameProblem(name);
}

// The most a text resource may hold unless its reader asks for less (the catalogue, the settings
// and the string tables are a few KB).
inline constexpr std::uint64_t kResourceTextLimit = 1 << 20;

class IResources {
public:
    virtual ~IResources() = default;

    // The text of the first of name, name.json, name.txt that exists; nothing when none does.
    // A refused name writes one log line naming it, and so does a text that cannot be read (no
    // regular file, or more than maxBytes).
    std::optional<std::string> LoadText(std::string_view name, std::uint64_t maxBytes = kResourceTextLimit) const;

protected:
    // One exact path, already checked; nothing when there is no such text, or (with a log line)
    // when it cannot be read.
    virtual std::optional<std::string> ReadText(const std::string& path, std::uint64_t maxBytes) const = 0;
};

// The log line of a text that is larger than its reader takes.
std::string TooLargeLine(std::string_view path, std::uint64_t maxBytes);

// Texts held in memory under their exact paths: the null form (empty) and the tests' form.
class MemoryResources : public IResources {
public:
    void Add(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }

protected:
    std::optional<std::string> ReadText(const std::string& path, std::uint64_t maxBytes) const override;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace engine

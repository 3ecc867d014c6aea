// Whole-file reads and durable replacement for the small files the device keeps (the best
// scores, say): a crash or power cut while replacing leaves the old file or the new one, never a
// torn one. A file that cannot be used is moved aside for a human rather than deleted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileText {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string text;  // when Read
    std::string error; // when Failed
};

// Only a regular file (a link to one is followed) of at most `maxBytes` is read; anything else
// (a folder, a pipe, a device, a file that is too large) is Failed, with a reason, at once: a
// pipe with no writer never blocks the start, a link to /dev/zero is never read.
inline constexpr std::uint64_t kSavedFileLimit = 1 << 20; // the scores and preferences: a few KB
FileText ReadWholeFile(const std::filesystem::path& file, std::uint64_t maxBytes = kSavedFileLimit);

// Writes `file` + ".tmp", puts it on storage, renames it over `file` and syncs the folder. On
// failure `error` names the step; the old file is then as it was (or, when only the folder sync
// failed, already replaced).
bool ReplaceFileDurably(const std::filesystem::path& file, std::string_view text, std::string& error);
inline constexpr const char* kDurableTempSuffix = ".tmp";

// The calls ReplaceFileDurably makes on the file system, one set for the process: the system's
// own unless a test puts in ones that record each call and pass it on.
struct DurableFileCalls {
    std::function<int(const char* path, int flags, unsigned mode)> open;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
};
DurableFileCalls& FileCallsForDurableWrites();
DurableFileCalls SystemFileCalls();

// Renames `file` to "<file>.corrupt-<UTC time>" (numbered when that exists); the new path, or
// nothing with `error` set.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string& error);

// Writes `text` (the file as it was read) durably to the same kind of name beside `file`, which
// stays in place: for a file about to be replaced by one that leaves some of it out.
std::optional<std::filesystem::path> KeepTextAside(const std::filesystem::path& file, std::string_view text,
                                                   std::string& error);

} // namespace platform

#include "platform/common/FilePreferenceStore.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string LastError() {
    return std::error_code(errno, std::generic_category()).message();
}

void Fail(const std::string& what) {
    engine::Log::Error("Preferences: " + what);
}

// Reads a whole file; sets errno and returns false on failure.
bool ReadAll(int fd, std::string& out) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// A value from the file, or nothing when it is of no kind the store keeps.
std::optional<engine::MemoryPreferenceStore::Value> FromJson(const Json& j) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<std::int32_t>(v);
    } else if (j.is_number_float()) {
        const auto v = static_cast<float>(j.get<double>());
        if (std::isfinite(v)) return v;
    } else if (j.is_string()) {
        return j.get<std::string>();
    }
    return std::nullopt;
}

Json ToJson(const engine::MemoryPreferenceStore::Value& value) {
    // A float goes out as the double it widens to exactly, so it reads back as the same float.
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    return std::get<std::string>(value);
}

} // namespace

FilePreferenceStore::FilePreferenceStore(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) Fail("cannot create the folder " + folder_.string() + ": " + ec.message());
    Load();
    writtenRevision_ = Revision();
}

void FilePreferenceStore::Load() {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file yet is a fresh install; a missing folder was reported when creating it.
        if (errno != ENOENT && errno != ENOTDIR) MoveAside("cannot be read (" + LastError() + ")");
        return;
    }
    std::string text;
    const bool read = ReadAll(fd, text);
    const std::string readError = read ? "" : LastError();
    ::close(fd);
    if (!read) return MoveAside("cannot be read (" + readError + ")");

    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return MoveAside(std::string("cannot be parsed (") + e.what() + ")");
    }
    if (!doc.is_object()) return MoveAside(std::string("holds no JSON object (") + doc.type_name() + ")");

    Table table;
    std::string skipped;
    for (const auto& [key, j] : doc.items()) {
        if (auto value = FromJson(j))
            table.emplace(key, std::move(*value));
        else
            skipped += (skipped.empty() ? "" : ", ") + key;
    }
    if (!skipped.empty())
        Fail(file_.string() + ": ignored values that are no 32-bit int, float or string: " + skipped);
    ReplaceAll(std::move(table));
}

void FilePreferenceStore::MoveAside(const std::string& reason) {
    const std::string base = file_.string() + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(file_.c_str(), aside.c_str()) == 0)
        Fail(file_.string() + " " + reason + "; moved aside to " + aside + ", starting with defaults");
    else
        Fail(file_.string() + " " + reason + "; could not move it aside (" + LastError() +
             "), starting with defaults and the next write replaces it");
}

bool FilePreferenceStore::Flush() {
    CountFlush();
    if (Revision() == writtenRevision_) return true;
    if (!Write()) return false;
    writtenRevision_ = Revision();
    return true;
}

bool FilePreferenceStore::Write() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Fail("not written: cannot create the folder " + folder_.string() + ": " + ec.message());
        return false;
    }
    Json doc = Json::object();
    for (const auto& [key, value] : Entries())
        doc[key] = ToJson(value);
    std::string text;
    try {
        text = doc.dump(2) + "\n";
    } catch (const Json::exception& e) {
        Fail(std::string("not written: ") + e.what());
        return false;
    }

    // Write a temporary file beside the real one, put it on storage, then rename it over the old
    // file: the rename is atomic, so the file is always whole. The folder's own sync makes the
    // rename itself survive a power cut.
    const fs::path temp = file_.string() + kTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("not written: cannot create " + temp.string() + ": " + LastError());
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, text))
        step = "write";
    else if (::fsync(fd) != 0)
        step = "sync";
    std::string error = step ? LastError() : "";
    if (::close(fd) != 0 && !step) {
        step = "close";
        error = LastError();
    }
    if (!step && ::rename(temp.c_str(), file_.c_str()) != 0) {
        step = "rename over the old file";
        error = LastError();
    }
    if (step) {
        ::unlink(temp.c_str());
        Fail("not written: " + temp.string() + ": " + step + " failed: " + error + "; " + file_.string() +
             " is unchanged");
        return false;
    }

    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (!synced) error = LastError();
    if (dir >= 0) ::close(dir);
    if (!synced) {
        Fail("written, but the folder " + folder_.string() + " could not be synced (" + error +
             "); the next flush writes again");
        return false;
    }
    return true;
}

} // namespace platform

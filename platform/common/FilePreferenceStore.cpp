#include "platform/common/FilePreferenceStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

void Fail(const std::string& what) { engine::Log::Error("Preferences: " + what); }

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
    FileText read = ReadWholeFile(file_);
    // No file yet is a fresh install.
    if (read.status == FileText::Status::Missing) return;
    if (read.status == FileText::Status::Failed) return MoveAside("cannot be read (" + read.error + ")");
    const std::string& text = read.text;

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
    std::string error;
    if (const auto aside = MoveFileAside(file_, error))
        Fail(file_.string() + " " + reason + "; moved aside to " + aside->string() + ", starting with defaults");
    else
        Fail(file_.string() + " " + reason + "; could not move it aside (" + error +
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
    // A temporary file put on storage, then renamed over the old one: the file is always whole.
    std::string error;
    if (!ReplaceFileDurably(file_, text, error)) {
        Fail("not written: " + error + "; the next flush writes again");
        return false;
    }
    return true;
}

} // namespace platform

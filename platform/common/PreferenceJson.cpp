#include "platform/common/PreferenceJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;
using Value = engine::MemoryPreferenceStore::Value;

// A value from the document, or nothing when it is of no kind the store keeps.
std::optional<Value> FromJson(const Json& j) {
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

Json ToJson(const Value& value) {
    // A float goes out as the double it widens to exactly, so it reads back as the same float.
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    return std::get<std::string>(value);
}

} // namespace

PreferenceDocument ParsePreferences(std::string_view text) {
    PreferenceDocument out;
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        out.error = std::string("cannot be parsed (") + e.what() + ")";
        return out;
    }
    if (!doc.is_object()) {
        out.error = std::string("holds no JSON object (") + doc.type_name() + ")";
        return out;
    }
    for (const auto& [key, j] : doc.items()) {
        if (auto value = FromJson(j))
            out.table.emplace(key, std::move(*value));
        else
            out.skipped += (out.skipped.empty() ? "" : ", ") + key;
    }
    return out;
}

std::optional<std::string> WritePreferences(const engine::MemoryPreferenceStore::Table& table,
                                            std::string& error) {
    Json doc = Json::object();
    for (const auto& [key, value] : table)
        doc[key] = ToJson(value);
    try {
        return doc.dump(2) + "\n";
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace platform

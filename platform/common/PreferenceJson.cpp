/*
 * Converts the preference table to JSON text and back, without touching a file or storage itself.
 * ParsePreferences puts each entry in the table or, if the store has no kind for it, in the
 * skipped list. Before a save, WriteDropsUnusable compares that loaded document with the current
 * table to tell whether the new text would lose something, and WritePreferences then builds the
 * text or gives an error.
 */
#include "platform/common/PreferenceJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using Value = engine::MemoryPreferenceStore::Value;

// A value from the document, or nothing when it is of no kind the store keeps.
std::optional<Value> FromJson(const Json& j) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned comes first because is_number_integer is true for it too. 2147483648 is one past
    // the int range, so it is skipped, neither wrapped nor turned into a float.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<std::int32_t>(v);
    } else if (j.is_number_float()) {
        const auto v = static_cast<float>(j.get<double>());
        // A number too large for a float, such as 1e300, is skipped rather than kept as infinity.
        if (std::isfinite(v)) return v;
    } else if (j.is_string()) {
        return j.get<std::string>();
    }
    return std::nullopt;
}

// The number's form carries its kind: int 5 is written as 5 and float 5 as 5.0, which FromJson
// reads back as an int and a float.
Json ToJson(const Value& value) {
    // A float goes out as the double it widens to exactly, so it reads back as the same float.
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    return std::get<std::string>(value);
}

} // namespace

PreferenceDocument ParsePreferences(std::string_view text) {
    PreferenceDocument out;
    std::string error;
    std::optional<Json> parsed = engine::ParseJson(text, error);
    if (!parsed) {
        out.error = "cannot be parsed (" + error + ")";
        return out;
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        out.error = std::string("holds no JSON object (") + doc.type_name() + ")";
        return out;
    }
    for (const auto& [key, j] : doc.items()) {
        if (auto value = FromJson(j))
            out.table.emplace(key, std::move(*value));
        else
            out.skipped.emplace_back(key, engine::JsonQuote(j));
    }
    return out;
}

bool WriteDropsUnusable(const PreferenceDocument& loaded, const engine::MemoryPreferenceStore::Table& now,
                        const engine::MemoryPreferenceStore::KeySet& misread) {
    if (!loaded.skipped.empty()) return true;
    for (const auto& [key, was] : loaded.table) {
        const auto it = now.find(key);
        // An unchanged value is written back as it was, so even a misread one loses nothing yet.
        if (it != now.end() && it->second == was) continue;
        // Must come before the deletion test: a misread value that was then deleted is still a
        // loss.
        if (misread.contains(key)) return true;
        if (it == now.end()) continue; // deleted on purpose
        // Set again as another kind; 5.0 becoming the int 5 or 6 loses nothing.
        const bool sameKind = it->second.index() == was.index() || (engine::AsInt(was) && engine::AsInt(it->second));
        // A change within one kind, such as int 3 to 4, is an ordinary update and needs no copy.
        if (!sameKind) return true;
    }
    return false;
}

void LogSkipped(const PreferenceDocument& doc, const std::string& where) {
    for (const auto& [key, value] : doc.skipped)
        engine::Log::Error("Preferences: " + where + ": " + key + " holds " + value +
                           ", which is no 32-bit int, float or string; ignored (the text is kept aside "
                           "before a write leaves it out)");
}

std::optional<std::string> WritePreferences(const engine::MemoryPreferenceStore::Table& table,
                                            std::string& error) {
    Json doc = Json::object();
    for (const auto& [key, value] : table)
        doc[key] = ToJson(value);
    std::string text;
    // dump throws on a key or string that is not UTF-8. One such value refuses the whole table, so
    // a partial text is never returned.
    try {
        text = doc.dump(2) + "\n";
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // A text the reader would refuse is never written: what was saved before stays readable.
    if (text.size() > kSavedFileLimit) {
        error = "the values would take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kSavedFileLimit) + " a start reads; what was saved before is kept as it was";
        return std::nullopt;
    }
    return text;
}

} // namespace platform

/*
 * Both tables are read once, in the constructor, and lookups afterwards touch only the maps held
 * in memory. A table that is absent, malformed or not an object becomes an empty map and a log
 * line, so construction goes on and Get needs no failure path. Single values that are not strings
 * are dropped while the rest of their table is kept.
 */
#include "engine/services/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/Resources.h"

namespace engine {

Localization::Localization(const IResources* resources, const IPlatform* platform)
    : Localization(resources, platform ? platform->Language() : std::string(kFallbackLanguage)) {}

Localization::Localization(const IResources* resources, std::string language)
    : language_(std::move(language)) {
    // Comes before the comparison below, so an empty code counts as English instead of naming the
    // resource "Localization/".
    if (language_.empty()) language_ = kFallbackLanguage;
    // For English device_ stays empty, so the same table is not loaded twice; Shown() then answers
    // with fallback_, which holds the same code.
    if (language_ != kFallbackLanguage) device_ = LoadTable(resources, language_);
    english_ = LoadTable(resources, std::string(kFallbackLanguage));
}

std::string Localization::Get(std::string_view key) const {
    // An entry whose text is empty still counts as found and is returned as it is.
    for (const Table* table : {&device_, &english_})
        if (auto it = table->find(key); it != table->end()) return it->second;
    return std::string(key);
}

Localization::Table Localization::LoadTable(const IResources* resources, const std::string& language) {
    const std::string name = "Localization/" + language;
    const auto text = resources ? resources->LoadText(name) : std::nullopt;
    if (!text) {
        Log::Warning("Localization: no table " + name);
        return {};
    }
    std::string error;
    const std::optional<nlohmann::json> parsed = ParseJson(*text, error);
    if (!parsed || !parsed->is_object()) {
        Log::Error("Localization: " + name +
                   (parsed ? " is not a JSON object" : " is not valid JSON (" + error + ")") +
                   "; its texts are not used");
        return {};
    }
    const nlohmann::json& doc = *parsed;
    Table table;
    // The line names the first few keys and counts the rest: a whole table gone wrong stays one
    // line a person can read.
    constexpr int kNamed = 12;
    std::string skipped;
    int skippedCount = 0;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else if (++skippedCount <= kNamed) {
            // The cut is at 60 bytes and may split a multi-byte character; Log::Emit makes the
            // line valid again.
            skipped += (skipped.empty() ? "" : ", ") + key.substr(0, 60);
        }
    }
    // With 15 bad values the line names 12 and ends in " and 3 more".
    if (skippedCount > kNamed) skipped += " and " + std::to_string(skippedCount - kNamed) + " more";
    if (skippedCount > 0)
        Log::Error("Localization: " + name + ": ignored keys whose value is no text: " + skipped);
    return table;
}

} // namespace engine

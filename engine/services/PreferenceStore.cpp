/*
 * Typed values live in one ordered map, and the setters turn away what could not be written out as
 * JSON before anything changes. Put, DeleteKey and ReplaceAll are the places that alter the map,
 * and they raise the revision when they do, which tells a derived store that it has something to
 * write. Getters leave the map alone: a value of the wrong kind yields the default, and its key is
 * noted once. No lock is taken here, so use from several threads needs one outside.
 */
#include "engine/services/PreferenceStore.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine {
namespace {

// Whether a JSON writer accepts the text: nlohmann refuses malformed UTF-8 when it writes.
bool Writable(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool KeyWritable(std::string_view key, std::string_view op) {
    if (Writable(key)) return true;
    Log::Error("Preferences: " + std::string(op) + " refused: the key is not valid UTF-8");
    return false;
}

} // namespace

// Null covers both a missing key and a value of another kind, so callers ask HasKey before they
// note a misread.
template <class T> const T* MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = table_.find(key);
    return it == table_.end() ? nullptr : std::get_if<T>(&it->second);
}

// The upper bound is exclusive because 2147483647 has no float of its own: the nearest is
// 2147483648, which would overflow the cast. So 5.0 gives 5, 5.5 gives nothing, and NaN fails the
// trunc comparison.
std::optional<std::int32_t> AsInt(const MemoryPreferenceStore::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    // A hand or another program may write 5 as 5.0; a float's whole numbers up to 2^31 are exact.
    if (const auto* f = std::get_if<float>(&value))
        if (std::trunc(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f) return static_cast<std::int32_t>(*f);
    return std::nullopt;
}

void MemoryPreferenceStore::NoteMisread(std::string_view key, std::string_view wanted) const {
    // emplace reports false for a key already in the set, so a key misread every frame logs one
    // line. Setting the key does not take it out of the set.
    if (!misread_.emplace(key).second) return;
    // The key must be in the table, which the getters check first; otherwise this would
    // dereference end().
    const Value& held = table_.find(key)->second;
    const char* kind = std::holds_alternative<std::int32_t>(held) ? "an int"
                       : std::holds_alternative<float>(held)      ? "a float"
                                                                  : "a string";
    Log::Error("Preferences: " + std::string(key) + " holds " + kind + ", not " + std::string(wanted) +
               "; reading the default until it is set again");
}

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = table_.find(key);
    if (it == table_.end()) return defaultValue;
    if (const auto v = AsInt(it->second)) return *v;
    NoteMisread(key, "a whole number in the 32-bit range");
    return defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    // An int is not converted: a key set with SetInt to 3 reads as the default here and is noted,
    // while GetInt does accept a float of 3.0.
    if (const auto* v = Find<float>(key)) return *v;
    if (HasKey(key)) NoteMisread(key, "a float");
    return defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const auto* v = Find<std::string>(key)) return *v;
    if (HasKey(key)) NoteMisread(key, "a string");
    return std::string(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    if (KeyWritable(key, "SetInt")) Put(key, value);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    if (!KeyWritable(key, "SetFloat")) return;
    // JSON has no form for NaN or infinity; nlohmann would write null and the number would be
    // lost.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: SetFloat " + std::string(key) +
                   " refused: the value is not a finite number");
        return;
    }
    Put(key, value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!KeyWritable(key, "SetString")) return;
    if (!Writable(value)) {
        Log::Error("Preferences: SetString " + std::string(key) + " refused: the text is not valid UTF-8");
        return;
    }
    Put(key, std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return table_.find(key) != table_.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = table_.find(key);
    // Deleting a missing key leaves the revision as it was, so a store comparing revisions sees no
    // change.
    if (it == table_.end()) return;
    table_.erase(it);
    ++revision_;
}

std::vector<std::string> MemoryPreferenceStore::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys sharing a prefix sit side by side in the sorted map, so the walk starts at the first
    // key not below the prefix and stops at the first that does not match. An empty prefix gives
    // every key.
    for (auto it = table_.lower_bound(prefix); it != table_.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

bool MemoryPreferenceStore::Flush() {
    CountFlush();
    return true;
}

void MemoryPreferenceStore::ReplaceAll(Table table) {
    // Skips the setters' checks, so the caller answers for valid text and finite floats. Keys
    // already noted as misread stay noted.
    table_ = std::move(table);
    ++revision_;
}

void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    auto it = table_.find(key);
    if (it == table_.end())
        table_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // Rises even when the new value equals the old one, since the two are not compared.
    ++revision_;
}

} // namespace engine

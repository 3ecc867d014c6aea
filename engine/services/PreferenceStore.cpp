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

template <class T> const T* MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = table_.find(key);
    return it == table_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    if (KeyWritable(key, "SetInt")) Put(key, value);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    if (!KeyWritable(key, "SetFloat")) return;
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
    if (it == table_.end()) return;
    table_.erase(it);
    ++revision_;
}

bool MemoryPreferenceStore::Flush() {
    CountFlush();
    return true;
}

void MemoryPreferenceStore::ReplaceAll(Table table) {
    table_ = std::move(table);
    ++revision_;
}

void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    auto it = table_.find(key);
    if (it == table_.end())
        table_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    ++revision_;
}

} // namespace engine

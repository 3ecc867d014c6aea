#include "utility/save/SaveData.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"

namespace Orvik::Save {
namespace {

// The store of the running game; without one (a tool, a misbuilt test) reads give defaults.
engine::IPreferenceStore* Store() {
    engine::Runtime* rt = engine::Runtime::Current();
    engine::IPreferenceStore* store = rt ? rt->GetServices().prefs : nullptr;
    if (!store) engine::Log::Warning("Orv:: no preference store: using defaults");
    return store;
}

// A failed flush keeps the value in memory (the store logs why); the next flush retries.
void Flush(engine::IPreferenceStore& store) { store.Flush(); }

} // namespace

int SaveData::GetInt(std::string_view key, int defaultvalue) {
    engine::IPreferenceStore* s = Store();
    return s ? s->GetInt(key, defaultvalue) : defaultvalue;
}

int SaveData::SetInt(std::string_view key, int value) {
    engine::IPreferenceStore* s = Store();
    if (!s) return value;
    s->SetInt(key, value);
    Flush(*s);
    return s->GetInt(key, value);
}

bool SaveData::GetBool(std::string_view key, bool defaultvalue) { return GetInt(key, defaultvalue ? 1 : 0) == 1; }

bool SaveData::SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0) == 1; }

float SaveData::GetFloat(std::string_view key, float defaultvalue) {
    engine::IPreferenceStore* s = Store();
    return s ? s->GetFloat(key, defaultvalue) : defaultvalue;
}

float SaveData::SetFloat(std::string_view key, float value) {
    engine::IPreferenceStore* s = Store();
    if (!s) return value;
    s->SetFloat(key, value);
    Flush(*s);
    return s->GetFloat(key, value);
}

std::string SaveData::GetString(std::string_view key, std::string_view defaultvalue) {
    engine::IPreferenceStore* s = Store();
    return s ? s->GetString(key, defaultvalue) : std::string(defaultvalue);
}

std::string SaveData::SetString(std::string_view key, std::string_view value) {
    engine::IPreferenceStore* s = Store();
    if (!s) return std::string(value);
    s->SetString(key, value);
    Flush(*s);
    return s->GetString(key, value);
}

} // namespace Orvik::Save

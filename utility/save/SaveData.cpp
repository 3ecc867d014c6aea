#include "utility/save/SaveData.h"

#include "engine/core/NullServices.h"
#include "engine/core/Runtime.h"
#include "engine/services/PreferenceStore.h"

namespace Orvik::Save {
namespace {

// The store of the running game; without a runtime (a tool) reads give defaults.
engine::IPreferenceStore& Store() {
    static engine::NullPreferenceStore none;
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? rt->GetServices().Prefs() : none;
}

// A failed flush keeps the value in memory (the store logs why); the next flush retries.
void Flush(engine::IPreferenceStore& store) { store.Flush(); }

} // namespace

int SaveData::GetInt(std::string_view key, int defaultvalue) {
    return Store().GetInt(key, defaultvalue);
}

int SaveData::SetInt(std::string_view key, int value) {
    engine::IPreferenceStore& s = Store();
    s.SetInt(key, value);
    Flush(s);
    return s.GetInt(key, value);
}

bool SaveData::GetBool(std::string_view key, bool defaultvalue) { return GetInt(key, defaultvalue ? 1 : 0) == 1; }

bool SaveData::SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0) == 1; }

float SaveData::GetFloat(std::string_view key, float defaultvalue) {
    return Store().GetFloat(key, defaultvalue);
}

float SaveData::SetFloat(std::string_view key, float value) {
    engine::IPreferenceStore& s = Store();
    s.SetFloat(key, value);
    Flush(s);
    return s.GetFloat(key, value);
}

std::string SaveData::GetString(std::string_view key, std::string_view defaultvalue) {
    return Store().GetString(key, defaultvalue);
}

std::string SaveData::SetString(std::string_view key, std::string_view value) {
    engine::IPreferenceStore& s = Store();
    s.SetString(key, value);
    Flush(s);
    return s.GetString(key, value);
}

} // namespace Orvik::Save

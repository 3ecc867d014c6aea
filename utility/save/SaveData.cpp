#include "utility/save/SaveData.h"

#include <map>

#include "engine/core/NullServices.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"

namespace Orvik::Save {
namespace {

// The store of the running game; without a runtime (a tool) reads give defaults.
engine::IPreferenceStore& Store() {
    static engine::NullPreferenceStore none;
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? rt->GetServices().Prefs() : none;
}

// The game runs on one thread: the open batches and the work waiting for their write.
int batchDepth = 0;
std::vector<std::function<void()>> afterSave;
// The out-of-range value last logged per key, so a value read every frame is one line.
std::map<std::string, int, std::less<>> reportedOutOfRange;

// A failed flush keeps the value in memory (the store logs why); the next flush retries.
void Flush(engine::IPreferenceStore& store) {
    if (batchDepth == 0) store.Flush();
}

} // namespace

bool SaveData::IsDarkTheme() {
    engine::Runtime* rt = engine::Runtime::Current();
    const bool system = rt && rt->GetServices().Platform().PrefersDarkTheme();
    return GetBool(kOptionDark, system);
}

int SaveData::GetInt(std::string_view key, int defaultvalue) {
    return Store().GetInt(key, defaultvalue);
}

int SaveData::GetIntIn(std::string_view key, int lo, int hi, int defaultvalue, std::string_view what) {
    const int value = GetInt(key, defaultvalue);
    if (value >= lo && value <= hi) return value;
    const int bound = value < lo ? lo : hi;
    const auto it = reportedOutOfRange.find(key);
    if (it == reportedOutOfRange.end() || it->second != value) {
        reportedOutOfRange.insert_or_assign(std::string(key), value);
        engine::Log::Error(std::string(what) + " is " + std::to_string(value) + ", read as " +
                           std::to_string(bound));
    }
    return bound;
}

int SaveData::SetInt(std::string_view key, int value) {
    engine::IPreferenceStore& s = Store();
    s.SetInt(key, value);
    Flush(s);
    return s.GetInt(key, value);
}

bool SaveData::GetBool(std::string_view key, bool defaultvalue) {
    return GetInt(key, defaultvalue ? 1 : 0) == 1;
}

bool SaveData::SetBool(std::string_view key, bool value) {
    return SetInt(key, value ? 1 : 0) == 1;
}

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

void SaveData::DeleteKey(std::string_view key) {
    engine::IPreferenceStore& s = Store();
    if (!s.HasKey(key)) return;
    s.DeleteKey(key);
    Flush(s);
}

std::vector<std::string> SaveData::KeysStartingWith(std::string_view prefix) {
    return Store().KeysStartingWith(prefix);
}

void SaveData::AfterSave(std::function<void()> work) {
    if (!work) return;
    if (batchDepth == 0) return work();
    afterSave.push_back(std::move(work));
}

SaveBatch::SaveBatch() {
    ++batchDepth;
}

SaveBatch::~SaveBatch() {
    if (--batchDepth > 0) return;
    Store().Flush();
    // Work may open a batch of its own: it runs on a list of its own.
    std::vector<std::function<void()>> work;
    work.swap(afterSave);
    for (auto& w : work)
        w();
}

} // namespace Orvik::Save

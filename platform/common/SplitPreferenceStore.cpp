/*
 * Makes two preference files act as one store, with For choosing the file for each read and write.
 * The constructor first moves settings found in the progress file to the settings file, saving
 * them there before deleting the old copies. Since an interrupted move can leave a key in both
 * files, lookups prefer the settings file, while deleting and listing keys deal with both.
 */
#include "platform/common/SplitPreferenceStore.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/services/Log.h"

namespace platform {

SplitPreferenceStore::SplitPreferenceStore(std::unique_ptr<FilePreferenceStore> settings,
                                           std::unique_ptr<FilePreferenceStore> progress, IsSetting isSetting)
    : settings_(std::move(settings)), progress_(std::move(progress)), isSetting_(std::move(isSetting)) {
    // Calling an empty std::function throws; with this default each key counts as progress and
    // nothing is moved.
    if (!isSetting_) isSetting_ = [](std::string_view) { return false; };
    MoveSettingsOver();
}

void SplitPreferenceStore::MoveSettingsOver() {
    // The names are collected before either store changes, and the same list serves the copying
    // and the later deletion.
    std::vector<std::string> found;
    for (const auto& [key, value] : progress_->Entries())
        if (isSetting_(key)) found.push_back(key);
    if (found.empty()) return;
    // A progress file that cannot be rewritten keeps its settings; the copies would only diverge.
    if (!progress_->CanSave()) return;
    for (const std::string& key : found) {
        // The settings file's own value wins, but the key stays in found, so the old copy is still
        // deleted below.
        if (settings_->HasKey(key)) continue;
        // Each value goes through the setter of its own kind, so an int stays an int and a float a
        // float.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    settings_->SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>)
                    settings_->SetFloat(key, v);
                else
                    settings_->SetString(key, v);
            },
            progress_->Entries().find(key)->second);
    }
    // Written to their new place before they leave the old one: a kill between the two leaves
    // them in both, and the next start finishes the move.
    if (!settings_->CanSave() || !settings_->Flush()) {
        engine::Log::Warning("Preferences: the settings stay in " + progress_->FilePath().string() +
                             " for now: " + settings_->FilePath().string() + " cannot be written");
        return;
    }
    for (const std::string& key : found)
        progress_->DeleteKey(key);
    progress_->Flush();
    engine::Log::Write("Preferences: moved " + std::to_string(found.size()) + " setting(s) from " +
                       progress_->FilePath().string() + " to " + settings_->FilePath().string());
}

FilePreferenceStore& SplitPreferenceStore::For(std::string_view key) const {
    // Until a failed move is done, a setting still in the progress file is read from there.
    if (!isSetting_(key)) return *progress_;
    // A setting held by neither file goes to the settings file, so a new one starts in its proper
    // place. Only one found solely in the progress file is served from there.
    return settings_->HasKey(key) || !progress_->HasKey(key) ? *settings_ : *progress_;
}

std::int32_t SplitPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return For(key).GetInt(key, defaultValue);
}
float SplitPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return For(key).GetFloat(key, defaultValue);
}
std::string SplitPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return For(key).GetString(key, defaultValue);
}
void SplitPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    For(key).SetInt(key, value);
}
void SplitPreferenceStore::SetFloat(std::string_view key, float value) {
    For(key).SetFloat(key, value);
}
void SplitPreferenceStore::SetString(std::string_view key, std::string_view value) {
    For(key).SetString(key, value);
}
bool SplitPreferenceStore::HasKey(std::string_view key) const {
    return For(key).HasKey(key);
}
// Deletes from both files, because with only the settings copy gone, For would fall back to an old
// progress copy and the value would return.
void SplitPreferenceStore::DeleteKey(std::string_view key) {
    settings_->DeleteKey(key);
    progress_->DeleteKey(key);
}

std::vector<std::string> SplitPreferenceStore::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys = settings_->KeysStartingWith(prefix);
    // A setting present in both files is already listed from the settings file.
    for (std::string& key : progress_->KeysStartingWith(prefix))
        if (!isSetting_(key) || !settings_->HasKey(key)) keys.push_back(std::move(key));
    // Two joined lists are not in order as a whole, and unique removes only neighbouring
    // duplicates, so the sort must come first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool SplitPreferenceStore::Flush() {
    // Both flushes run before the results are combined; joined directly with &&, a failed settings
    // write would leave the progress unsaved.
    const bool settings = settings_->Flush();
    const bool progress = progress_->Flush();
    return settings && progress;
}

} // namespace platform

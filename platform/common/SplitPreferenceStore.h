// The desktop's preferences as two files: the settings (the option switches, the theme) in the
// config folder, the progress in the data folder. To the game it is one store; each key goes to
// the file its kind belongs in.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/common/FilePreferenceStore.h"

namespace platform {

class SplitPreferenceStore : public engine::IPreferenceStore {
public:
    using IsSetting = std::function<bool(std::string_view key)>;
    inline static constexpr const char* kSettingsFileName = "settings.json";

    // Settings still held by the progress file (one file kept both, once) are moved over: first
    // written to the settings file, then dropped from the progress file, with one log line. A
    // value already in the settings file wins. When the settings cannot be written they stay
    // where they were, and the next start tries again: nothing is lost either way.
    SplitPreferenceStore(std::unique_ptr<FilePreferenceStore> settings,
                         std::unique_ptr<FilePreferenceStore> progress, IsSetting isSetting);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const override;
    // Both files; false when either write failed.
    bool Flush() override;
    bool CanSave() const override { return settings_->CanSave() && progress_->CanSave(); }

    FilePreferenceStore& Settings() { return *settings_; }
    FilePreferenceStore& Progress() { return *progress_; }

private:
    void MoveSettingsOver();
    FilePreferenceStore& For(std::string_view key) const;

    std::unique_ptr<FilePreferenceStore> settings_, progress_;
    IsSetting isSetting_;
};

} // namespace platform

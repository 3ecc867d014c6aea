// The browser's preference store: the desktop's document of preferences, kept in localStorage
// under one key. A browser that refuses the storage still plays, with the values for this visit.
#pragma once

#include "platform/common/TextPreferenceStore.h"
#include "platform/web/LocalStorage.h"

namespace platform {

class LocalStoragePreferences final : public TextPreferenceStore {
public:
    static constexpr const char* kKey = "brisvan2.prefs";

    LocalStoragePreferences() : TextPreferenceStore(LocalStorageText(kKey)) {}
};

} // namespace platform

/*
 * Asks the preference store each frame whether it can save and shows a toast the first time it
 * cannot; from then on shown_ ends every Update at its first line.
 */
#include "game/ui/SaveNotice.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"
#include "game/ui/Toast.h"

namespace Brisvan {

void SaveNotice::Update() {
    if (shown_) return;
    const engine::Services& services = GetRuntime().GetServices();
    if (services.Prefs().CanSave()) return;
    Toast* toast = Toast::Instance();
    if (!toast) return; // asked again next frame, once the toast is there
    shown_ = true;
    const std::string text = services.Text(kTextKey);
    engine::Log::Write("SaveNotice: progress is not being saved; told the player");
    toast->Show(text);
}

} // namespace Brisvan

// The play screen's controller: the loop around the board. For now it holds what the board talks
// to: the cleared and loading flags, the over-connection alert and the clear.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"

namespace Brisvan {

class ClearEvent;

class PlayController : public engine::Component, public SingleInstance<PlayController> {
public:
    // Scene data; each may be absent, and a step that needs an absent one is skipped.
    engine::Handle<engine::Text> ConnectAlertText;
    engine::Handle<engine::Object> GoalCountGroup;
    engine::Handle<engine::Object> ClearNextButton;
    engine::Handle<Brisvan::ClearEvent> ClearEffect;
    std::vector<engine::Handle<engine::Object>> ClearElements;

    bool IsCleared = false;
    bool IsLoading = false;

    void ShowConnectAlert();
    void HideConnectAlert(bool init);
    // The board found itself cleared.
    void ClearEvent();
    void ShowClearElements();
    void HideClearElements();
};

} // namespace Brisvan

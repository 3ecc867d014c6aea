// The message boxes as scene data: the three box templates (one button, two buttons, waiting
// ring), the dimming overlay, and the kept-alive object that hosts them. A box is a rounded card
// at 80 % of the width, centred over the overlay, its text centred, pill buttons at the bottom.
// Every text comes through the localisation table; colours follow the theme.
#pragma once

#include <vector>

#include "content/ui/UiBuild.h"
#include "engine/core/Template.h"
#include "game/ui/MessageController.h"

namespace engine {
class Object;
class Runtime;
} // namespace engine

namespace Brisvan {

inline constexpr int kMessageCanvasOrder = 100; // above the screens and the options dialog
inline constexpr const char* kOkKey = "Button_OK";
inline constexpr const char* kCancelKey = "Button_Cancel";

// Box layout, in reference pixels.
namespace MessageLayout {
inline constexpr float kWidthShare = 0.8f; // of the canvas width
inline constexpr float kCornerRadius = 40;
inline constexpr float kHeight = 520, kSpinnerHeight = 460;
inline constexpr float kPadding = 64;
inline constexpr float kButtonHeight = 48 * Ui::kDp, kButtonGap = 40,
                       kSingleButtonWidth = 420; // a touch target high
inline constexpr float kOutline = 5;             // the secondary button's ring
inline constexpr float kRingSize = 120, kRingThickness = 14;
inline constexpr float kBodySize = 44;
} // namespace MessageLayout

engine::TemplateRef MakeMessageBoxTemplate(MessageBoxType type);
// One template of each kind.
std::vector<MessageTemplate> MakeMessageBoxTemplates();
// A full-screen dimming image with its Overlay, hidden.
engine::TemplateRef MakeOverlayTemplate();

// The message host: its own canvas, the overlay, then the padding area and window the boxes go
// in, and the controller with the three templates (Init not yet run; start-up runs it).
MessageController* BuildMessageController(engine::Runtime& runtime, engine::Object* parent = nullptr);

} // namespace Brisvan

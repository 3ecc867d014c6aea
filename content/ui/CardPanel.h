// A card over a dimmed screen, on its own canvas above the game's: it pops in, and shrinks away
// when closed (its own buttons, or a tap beside the card), destroying itself. The daily's result
// and calendar are built on it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Runtime;
class Text;
} // namespace engine

namespace Brisvan {

class CardKeys;

class CardPanel : public engine::Component {
public:
    static constexpr float kAnimSeconds = 0.2f;
    static constexpr float kBackdropAlpha = 0.7f;
    static constexpr float kWidth = 864; // 80 % of the reference width
    static constexpr float kPad = 64;

    engine::Handle<engine::RectTransform> card;
    engine::Handle<engine::Image> backdrop;

    // Pops the card in over the dimming; the opener calls it once the card is filled.
    void Open();
    // Shrinks the card, fades the backdrop and destroys the panel; later calls do nothing.
    void Close();
    // Runs once, as the card starts to close, however it was closed.
    std::function<void()> OnClose;
    bool IsClosing() const { return closing_; }

private:
    bool closing_ = false;
};

struct CardPanelParts {
    engine::Object* root = nullptr;
    engine::Object* card = nullptr; // lay the content out from its top
    CardPanel* panel = nullptr;
    CardKeys* keys = nullptr; // the opener names its buttons for Esc and Enter
    engine::Color paper, ink, accent;
};

// An empty card `height` reference pixels tall (and `width` wide), named `name`, in the theme's
// colours.
CardPanelParts MakeCardPanel(engine::Runtime& rt, const char* name, float height,
                             float width = CardPanel::kWidth);

// A line of text on the card, `y` reference pixels below its top (the box's top edge).
engine::Text* CardLabel(engine::Runtime& rt, engine::Object* card, const char* name, const std::string& text,
                        float size, bool bold, engine::Color color, float y, engine::Vec2 box);

} // namespace Brisvan

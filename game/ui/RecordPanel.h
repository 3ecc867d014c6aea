// The player's record as a card over the dimmed level select: rows of a label and a number,
// from a list, and a close button. It pops in and shrinks away when closed (the button, a tap
// beside the card, or Esc).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/levels/PlayerRecord.h"

namespace engine {
class Image;
class RectTransform;
class Services;
} // namespace engine

namespace Brisvan {

struct RecordRow {
    std::string Label;
    std::string Value;
};

// The rows in the order they show, one line each; a new total of play is one more line here.
std::vector<RecordRow> RecordRows(const PlayerRecord& record, const engine::Services& services);

// "45 s", "12 min", "3 h 5 min" in the device's language.
std::string PlayedTimeText(int seconds, const engine::Services& services);

class RecordPanel : public engine::Component {
public:
    static constexpr float kAnimSeconds = 0.2f;
    static constexpr float kBackdropAlpha = 0.7f;

    // Set by the template.
    engine::Handle<engine::RectTransform> card;
    engine::Handle<engine::Image> backdrop;
    std::vector<RecordRow> Rows; // as shown

    // Shrinks the card, fades the backdrop and destroys the panel; later calls do nothing.
    void Close();
    bool IsClosing() const { return closing_; }

protected:
    void OnEnable() override;

private:
    bool closing_ = false;
};

} // namespace Brisvan

// The leaderboard screen of the local game services: a card over a dimmed screen listing each
// board's name and this device's best score, with a close button. It pops in, and shrinks away
// when closed (the button, or a tap beside the card). The theme comes from the stored dark option.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/services/GameServices.h"
#include "game/levels/LeaderboardSettings.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Runtime;
class Text;
} // namespace engine

namespace Brisvan {

struct LeaderboardRow {
    std::string name;
    std::string score;
};

class LeaderboardPanel : public engine::Component {
public:
    static constexpr int kMaxRows = 8;
    static constexpr float kAnimSeconds = 0.2f;
    static constexpr float kBackdropAlpha = 0.7f;

    // Set by the template.
    engine::Handle<engine::RectTransform> card;
    engine::Handle<engine::Object> rows;
    engine::Handle<engine::Image> backdrop;
    engine::Color paper, ink; // card and text colours of the theme

    // Replaces the listed rows (the first kMaxRows) and fits the card to them; no rows shows the
    // "no scores" line.
    void SetRows(const std::vector<LeaderboardRow>& list);
    std::size_t RowCount() const { return shown_; }
    // Shrinks the card, fades the backdrop and destroys the panel; later calls do nothing.
    void Close();
    bool IsClosing() const { return closing_; }

protected:
    void OnEnable() override;

private:
    std::size_t shown_ = 0;
    bool closing_ = false;
};

// Builds the panel on its own canvas, above the game's, with no rows.
const engine::Template& LeaderboardPanelTemplate();

// The rows for these scores: each board under its game name (localised), the score as digits.
std::vector<LeaderboardRow> LeaderboardRows(const engine::Runtime& runtime,
                                            const std::vector<engine::LeaderboardScore>& scores,
                                            const LeaderboardSettings& settings);

// Opens the panel with these rows, or refills the one already open.
LeaderboardPanel* OpenLeaderboardPanel(engine::Runtime& runtime, const std::vector<LeaderboardRow>& list);

// What the local game services call to show their screens in this runtime; the runtime must
// outlive the hook's use.
std::function<void(const std::vector<engine::LeaderboardScore>&)>
LeaderboardPanelHook(engine::Runtime& runtime, LeaderboardSettings settings);

} // namespace Brisvan

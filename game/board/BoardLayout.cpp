#include "game/board/BoardLayout.h"

#include <algorithm>

#include "game/board/Rotation.h"

namespace Brisvan {

SlotPosition GetSlotPos(int horizontal, int vertical, int x, int y) {
    return {static_cast<float>(x) - static_cast<float>(horizontal) * 0.5f + 0.5f,
            static_cast<float>(y) - static_cast<float>(vertical) * 0.5f + 0.5f};
}

float CamSizeForSide(int side) {
    if (side < 5) return 5.0f;
    if (side == 5) return 6.0f;
    if (side == 6) return 7.0f;
    if (side <= 8) return 8.25f;
    // The generated boards beyond the pack's keep no more of the height than an 8 x 8 board does
    // (4 of 8.75), so they stay clear of the bars and the alert above them.
    if (side == 9) return 9.5f;
    return 10.5f;
}

float FittedCameraSize(float size) {
    return size + 0.5f;
}

float FittedCameraSize(float size, int slot, float aspect) {
    constexpr float kSideMargin = 0.5f; // world units beside the outer tiles
    const float fitted = FittedCameraSize(size);
    if (!(aspect > 0) || slot <= 0) return fitted;
    const float halfWidth = static_cast<float>(slot) * 0.5f + kSideMargin;
    if (aspect > 1) {
        // Sideways the bars stand in a column each side: the board takes the height, with a
        // margin, and the width between the columns. The layout is 1920 × 1080 reference pixels or
        // more (wider, or taller when the screen is less wide than that).
        constexpr float kColumns = 2 * 560, kWidth = 1920, kHeight = 1080, kTopMargin = 0.7f;
        const float canvasWidth = std::max(kWidth, kHeight * aspect);
        const float between = 1 - kColumns / canvasWidth; // the share of the width the board has
        return std::max(halfWidth - kSideMargin + kTopMargin, halfWidth / (aspect * between));
    }
    return std::max(fitted, halfWidth / aspect);
}

float BoardTurnDegrees(int rotate) {
    return static_cast<float>(rotate) * -90.0f;
}

int BoardQuarterTurns(int rotate) {
    return QuarterTurns(rotate);
}

bool ShowsBackingCells(int largerSide, bool diagonals) {
    return diagonals || largerSide >= 7;
}

} // namespace Brisvan

/*
 * Switches an element between two stored placements as the screen turns. Sideways reads the
 * upright spot off the built rect and hands both spots to Set; from then on enabling and each
 * update run Apply, which writes the rect only when the orientation differs from the one last
 * applied.
 */
#include "content/ui/Sideways.h"

#include "content/ui/UiBuild.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace Brisvan {

void SidewaysPlacement::Set(const Spot& uprightSpot, const Spot& sidewaysSpot) {
    upright_ = uprightSpot;
    sideways_ = sidewaysSpot;
    set_ = true;
    // Forgets the last orientation, so new spots are written even if the screen has not turned.
    applied_.reset();
    Apply();
}

void SidewaysPlacement::Apply() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !set_) return;
    const bool sideways = Ui::IsSideways(GetRuntime().ScreenSize());
    // An empty optional equals neither true nor false, so the first call after Set always goes on
    // to write.
    if (applied_ == sideways) return;
    applied_ = sideways;
    const Spot& spot = sideways ? sideways_ : upright_;
    rect->SetAnchors(spot.anchorMin, spot.anchorMax);
    rect->pivot = spot.pivot;
    rect->anchoredPosition = spot.position;
    if (resizes) rect->sizeDelta = spot.size;
}

void SidewaysPlacement::Update() {
    Apply();
}

namespace Ui {

SidewaysPlacement* Sideways(engine::Object* o, engine::Vec2 anchor, engine::Vec2 position,
                            std::optional<engine::Vec2> size) {
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return nullptr;
    auto* placement = o->GetComponent<SidewaysPlacement>();
    if (!placement) placement = o->AddComponent<SidewaysPlacement>();
    // Upright as built, or as first given when called again.
    const SidewaysPlacement::Spot upright =
        !placement->HasSpots() ? SidewaysPlacement::Spot{rect->anchorMin, rect->anchorMax, rect->pivot,
                                                         rect->anchoredPosition, rect->sizeDelta}
                               : placement->Upright();
    // Stays true once a size was given, so a later call without one puts the upright size back.
    placement->resizes = placement->resizes || size.has_value();
    placement->Set(upright, {anchor, anchor, upright.pivot, position, size.value_or(upright.size)});
    return placement;
}

bool ScreenIsSideways(const engine::Object& o) {
    return IsSideways(o.GetRuntime().ScreenSize());
}

} // namespace Ui

} // namespace Brisvan

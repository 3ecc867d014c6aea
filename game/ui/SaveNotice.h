// Tells the player, once a run, that progress is not reaching storage (a read-only folder, a
// full disk, a browser that refuses its storage, a preference file that could not be read). The
// store keeps trying at every write; this only makes the trouble visible, through the toast.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Instance.h"

namespace Brisvan {

class SaveNotice : public engine::Component, public SingleInstance<SaveNotice, Lifetime::KeptAlive> {
public:
    static constexpr const char* kTextKey = "Toast_SaveFailed";

    // Whether the notice has been shown in this run.
    bool Shown() const { return shown_; }

protected:
    // A write can fail in any frame (a clear, a switch), so the store is asked every frame: a
    // virtual call, with no storage touched.
    void Update() override;

private:
    bool shown_ = false;
};

} // namespace Brisvan

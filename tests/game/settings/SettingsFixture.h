// A headless runtime with the settings managers on one manager object, as the game's scene
// holds them, and small helpers for colours.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "content/settings/SettingsManagers.h"
#include "engine/core/Math.h"
#include "tests/support/HeadlessFixture.h"

namespace settings_test {

class SettingsFixture : public testing_support::HeadlessFixture {
protected:
    static constexpr int kEffectPlayers = 3;

    SettingsFixture() {
        managerObject = rt.CreateObject("Managers");
        managers = Brisvan::AddSettingsManagers(*managerObject, kEffectPlayers);
    }

    engine::Object* managerObject = nullptr;
    Brisvan::SettingsManagers managers;
};

inline testing::AssertionResult ColorNear(engine::Color got, engine::Color want, float tolerance = 1e-4f) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << "), want (" << want.r
           << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

} // namespace settings_test

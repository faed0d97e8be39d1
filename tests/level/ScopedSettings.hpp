// SPDX-License-Identifier: MIT
#pragma once
// The application's settings changed for one test and put back after it,
// so no other test plays at its difficulty or looks.
#include "menus/GameSettings.hpp"

namespace treadfire::testing {

class ScopedSettings {
public:
    ScopedSettings() : saved_(game_settings()) {}
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
    ~ScopedSettings() { game_settings() = saved_; }
    GameSettings* operator->() { return &game_settings(); }

private:
    GameSettings saved_;
};

}  // namespace treadfire::testing

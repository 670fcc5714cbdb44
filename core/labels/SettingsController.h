#pragma once

#include "engine/core/Event.h"

// The navigation style: tap navigation (true) or joystick style, stored as the bool
// "standardNavigationActive". Its change event belongs to the current runtime.
class SettingsController {
public:
    static constexpr const char* STANDARD_NAVIGATION_KEY = "standardNavigationActive";

    SettingsController() = delete;

    // Absent counts as tap navigation, and is then stored so.
    static bool StandardNavigationEnabled();
    static void ToggleStandardNavigation(bool enabled);
    static engine::Event<bool>& NavigationTypeChanged();
};

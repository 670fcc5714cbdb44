#pragma once

#include "engine/core/Event.h"

namespace engine {
class Runtime;
}
namespace engine::prefs {
class Stores;
}

// The navigation style: tap navigation (true) or joystick style, stored as the bool
// "standardNavigationActive" in the stores it is handed. Each runtime keeps one
// (runtime.Single<SettingsController>()), whose change event its components listen to.
class SettingsController {
public:
    static constexpr const char* STANDARD_NAVIGATION_KEY = "standardNavigationActive";

    explicit SettingsController(engine::prefs::Stores& stores);
    explicit SettingsController(engine::Runtime& runtime);
    // The runtime's one.
    static SettingsController& Of(engine::Runtime& runtime);

    // Absent counts as tap navigation, and is then stored so.
    bool StandardNavigationEnabled();
    void ToggleStandardNavigation(bool enabled);
    engine::Event<bool>& NavigationTypeChanged() { return navigationTypeChanged; }

private:
    engine::prefs::Stores& stores;
    engine::Event<bool> navigationTypeChanged;
};

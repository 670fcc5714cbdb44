/*
 * Reads and writes one stored bool without caching it, and raises an event on each toggle.
 */
#include "core/labels/SettingsController.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/Stores.h"

SettingsController::SettingsController(engine::prefs::Stores& stores) : stores(stores) {}

SettingsController::SettingsController(engine::Runtime& runtime) : SettingsController(runtime.GetStores()) {}

SettingsController& SettingsController::Of(engine::Runtime& runtime) { return runtime.Single<SettingsController>(); }

bool SettingsController::StandardNavigationEnabled() {
    if (stores.Plain().HasKey(STANDARD_NAVIGATION_KEY)) return stores.Arrays().GetBool(STANDARD_NAVIGATION_KEY);
    stores.Arrays().SetBool(STANDARD_NAVIGATION_KEY, true);
    return true;
}

void SettingsController::ToggleStandardNavigation(bool enabled) {
    // Stored before the event is raised, so a listener that asks again reads the new value;
    // setting the same value raises it too.
    stores.Arrays().SetBool(STANDARD_NAVIGATION_KEY, enabled);
    navigationTypeChanged.Raise(enabled);
}

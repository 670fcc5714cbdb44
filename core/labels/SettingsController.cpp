#include "core/labels/SettingsController.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"

namespace {
struct NavigationEvents {
    engine::Event<bool> changed;
};
}

bool SettingsController::StandardNavigationEnabled() {
    auto& rt = engine::Runtime::Current();
    if (rt.GetPrefs().HasKey(STANDARD_NAVIGATION_KEY)) return rt.GetArrayPrefs().GetBool(STANDARD_NAVIGATION_KEY);
    rt.GetArrayPrefs().SetBool(STANDARD_NAVIGATION_KEY, true);
    return true;
}

void SettingsController::ToggleStandardNavigation(bool enabled) {
    engine::Runtime::Current().GetArrayPrefs().SetBool(STANDARD_NAVIGATION_KEY, enabled);
    NavigationTypeChanged().Raise(enabled);
}

engine::Event<bool>& SettingsController::NavigationTypeChanged() {
    return engine::Runtime::Current().Single<NavigationEvents>().changed;
}

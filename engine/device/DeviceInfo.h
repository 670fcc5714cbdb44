#pragma once

#include <string>

namespace engine::device {

// What the device says about the installed game; settings of the runtime that the front
// end or a test may change.
struct DeviceInfo {
    static constexpr const char* kGooglePlay = "com.android.vending";

    // The package name of the store that installed the game.
    std::string installerName = kGooglePlay;
    // "Android" or "IOS", as the game stores it.
    std::string platformName = "Android";

    static DeviceInfo& Current();
};

}

#pragma once

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::notify {

struct NotificationButton {
    std::string id;
    std::string title;
};

// One local notification. Without an id, scheduling gives it the service's next id.
struct LocalNotification {
    std::optional<int> id;
    DateTime fireDate;
    std::string title;
    std::string body;
    TimeSpan repeatInterval;                  // Zero: fires once
    std::map<std::string, std::string> data;  // handed back when it is received
    std::string profile;                      // sound and icon set; empty for the default
    int badgeNumber = -1;                     // -1 leaves the application's badge alone
    std::vector<NotificationButton> buttons;

    bool Repeats() const { return repeatInterval > TimeSpan::Zero; }
};

}

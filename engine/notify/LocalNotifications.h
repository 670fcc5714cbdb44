#pragma once

#include "engine/core/Event.h"
#include "engine/notify/LocalNotification.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::notify {

// The device's local notifications. Nothing reaches the device: what is scheduled stays
// pending here, where tests and the front end read it, until FireDue delivers it.
class LocalNotifications {
public:
    // handleReceived: the game wants the Received event for notifications that fire.
    // Notifications scheduled without an id get firstId, and with incrementId each one the
    // id after the last. Until this is called: not handled, first id 0, no increment.
    void Initialise(bool handleReceived, int firstId, bool incrementId);
    bool IsInitialised() const { return initialised_; }

    // Schedules the notification and returns its id; a pending notification with the same
    // id is replaced. A negative repeat interval is refused (nullopt, with a warning).
    std::optional<int> Schedule(LocalNotification notification);
    // True when a pending notification had that id.
    bool Cancel(int id);
    void CancelAll();

    // Pending notifications, soonest first (ties by id).
    const std::vector<LocalNotification>& Pending() const { return pending_; }
    const LocalNotification* Find(int id) const;
    // The pending list as the front end prints it, one line each.
    std::string PendingText() const;

    // Delivers every pending notification due at now: a one-off one leaves the list, a
    // repeating one moves to its first fire date after now (a device that was off shows it
    // once). Received is raised for each when the game handles received notifications.
    void FireDue(DateTime now);
    const std::vector<LocalNotification>& Delivered() const { return delivered_; }

    // One line per schedule, replacement, cancel and delivery, in time order.
    const std::vector<std::string>& History() const { return history_; }

    Event<const LocalNotification&> Received;

private:
    void Insert(LocalNotification notification);

    bool initialised_ = false;
    bool handleReceived_ = false;
    int firstId_ = 0;
    bool incrementId_ = false;
    int nextId_ = 0;
    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> delivered_;
    std::vector<std::string> history_;
};

}

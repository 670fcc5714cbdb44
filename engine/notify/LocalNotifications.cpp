/*
 * Holds scheduled notifications in a list sorted by fire date and delivers those that are due when
 * FireDue is called with the current time. Schedule settles the id and passes the notification to
 * Insert, which keeps the ids unique and the list in order; FireDue sends the survivors and the
 * repeats through the same Insert. Actions are also written to a text history, described as they
 * stood at that moment.
 */
#include "engine/notify/LocalNotifications.h"

#include "engine/core/Log.h"
#include "engine/text/DateText.h"

#include <algorithm>
#include <sstream>

namespace engine::notify {

namespace {

// The id breaks ties, so the order is total for unique ids. Both ids must be set; Schedule sees to
// that before anything is inserted.
bool Sooner(const LocalNotification& a, const LocalNotification& b) {
    return a.fireDate != b.fireDate ? a.fireDate < b.fireDate : *a.id < *b.id;
}

std::string Describe(const LocalNotification& n) {
    std::ostringstream text;
    text << '#' << *n.id << " at " << DateText::ToStorage(n.fireDate);
    if (n.Repeats()) text << ", every " << n.repeatInterval;
    text << ": \"" << n.title << "\" / \"" << n.body << '"';
    if (n.badgeNumber >= 0) text << ", badge " << n.badgeNumber;
    if (!n.buttons.empty()) {
        text << ", buttons";
        for (const auto& b : n.buttons) text << " [" << b.id << ": " << b.title << ']';
    }
    if (!n.data.empty()) {
        text << ", data";
        for (const auto& [key, value] : n.data) text << ' ' << key << '=' << value;
    }
    if (!n.profile.empty()) text << ", profile " << n.profile;
    return text.str();
}

// The first fire date after now of a repeating notification that is due; none when it
// would leave the calendar.
std::optional<DateTime> NextFireDate(const LocalNotification& n, DateTime now) {
    const std::int64_t interval = n.repeatInterval.Ticks();
    const std::int64_t steps = (now - n.fireDate).Ticks() / interval + 1;
    // Compares numbers of steps, so the multiplication below cannot overflow the calendar.
    if (steps > (DateTime::MaxValue.Ticks() - n.fireDate.Ticks()) / interval) return std::nullopt;
    return n.fireDate.AddTicks(steps * interval);
}

}

// Calling it again restarts the numbering at firstId and leaves pending notifications and history
// as they are.
void LocalNotifications::Initialise(bool handleReceived, int firstId, bool incrementId) {
    initialised_ = true;
    handleReceived_ = handleReceived;
    firstId_ = firstId;
    incrementId_ = incrementId;
    nextId_ = firstId;
}

std::optional<int> LocalNotifications::Schedule(LocalNotification notification) {
    if (notification.repeatInterval < TimeSpan::Zero) {
        std::ostringstream text;
        text << "notify: \"" << notification.title << "\" has a negative repeat interval (" << notification.repeatInterval
             << "); not scheduled";
        Log::Warning(text.str());
        return std::nullopt;
    }
    // From a first id of 100, incrementing gives 100, 101 and so on. Without incrementing each one
    // gets 100, so a new one replaces the last.
    if (!notification.id) notification.id = incrementId_ ? nextId_++ : firstId_;
    const int id = *notification.id;
    // Looked up before Insert, which removes the old entry and would hide the replacement from the
    // history.
    const bool replaces = Find(id) != nullptr;
    history_.push_back((replaces ? "replace " : "schedule ") + Describe(notification));
    Insert(std::move(notification));
    return id;
}

void LocalNotifications::Insert(LocalNotification notification) {
    std::erase_if(pending_, [&](const LocalNotification& n) { return *n.id == *notification.id; });
    // Searched after the erase, which would otherwise invalidate the position.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), notification, Sooner);
    pending_.insert(at, std::move(notification));
}

bool LocalNotifications::Cancel(int id) {
    const bool found = std::erase_if(pending_, [&](const LocalNotification& n) { return *n.id == id; }) > 0;
    history_.push_back("cancel #" + std::to_string(id) + (found ? "" : " (none pending)"));
    return found;
}

void LocalNotifications::CancelAll() {
    pending_.clear();
    history_.push_back("cancel all");
}

// The pointer goes into pending_, so it is good only until the list next changes.
const LocalNotification* LocalNotifications::Find(int id) const {
    for (const auto& n : pending_)
        if (*n.id == id) return &n;
    return nullptr;
}

std::string LocalNotifications::PendingText() const {
    if (pending_.empty()) return "no pending notifications\n";
    std::string text = std::to_string(pending_.size()) +
                       (pending_.size() == 1 ? " pending notification:\n" : " pending notifications:\n");
    for (const auto& n : pending_) text += "  " + Describe(n) + '\n';
    return text;
}

// Sorts the list into fired and still pending, rebuilds pending_, then raises the events. An
// hourly one due at 10:00 and seen at 12:30 fires once and moves to 13:00.
void LocalNotifications::FireDue(DateTime now) {
    std::vector<LocalNotification> fired;
    std::vector<LocalNotification> stillPending;
    for (auto& n : pending_) {
        if (n.fireDate > now) {
            stillPending.push_back(std::move(n));
            continue;
        }
        history_.push_back("fire " + Describe(n));
        // Copied before the date moves on, so handlers and Delivered() see the date it was due.
        fired.push_back(n);
        if (!n.Repeats()) continue;
        if (auto next = NextFireDate(n, now)) {
            n.fireDate = *next;
            stillPending.push_back(std::move(n));
        } else {
            Log::Warning("notify: #" + std::to_string(*n.id) + " would next fire beyond the calendar; dropped");
        }
    }
    // What is left here has been moved from or has finished; the rest is reinserted because new
    // dates can change the order.
    pending_.clear();
    for (auto& n : stillPending) Insert(std::move(n));
    delivered_.insert(delivered_.end(), fired.begin(), fired.end());
    // The list is settled before the game hears of them, so that a handler may schedule
    // or cancel freely.
    if (handleReceived_)
        for (const auto& n : fired) Received.Raise(n);
}

}

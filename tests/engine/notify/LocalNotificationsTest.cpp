/*
 * Checks how local notifications are scheduled, listed, cancelled and fired. Each test gets its
 * own runtime and the notification service in it, schedules reminders relative to one fixed
 * moment, and then reads the pending list, the delivered list or the log. Nothing waits for a
 * clock: FireDue is handed the time to work with, so a whole week can pass in one call.
 */
#include "engine/core/Runtime.h"
#include "engine/notify/LocalNotifications.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::notify {
namespace {

// An afternoon hour makes the listings prove the 12-hour form: 14:03:27 must print as 2:03:27 PM.
const DateTime kNow(2026, 12, 18, 14, 3, 27);
const TimeSpan kThreeDays = TimeSpan::FromDays(3);

LocalNotification Reminder(std::optional<int> id, DateTime fireDate, std::string title = "Your Horses Miss You...") {
    LocalNotification n;
    n.id = id;
    n.fireDate = fireDate;
    n.title = std::move(title);
    n.body = "Come Back :(";
    return n;
}

std::vector<int> PendingIds(const LocalNotifications& service) {
    std::vector<int> ids;
    // Relies on each pending notification having an id. Those scheduled without one were given
    // theirs by Schedule.
    for (const auto& n : service.Pending()) ids.push_back(*n.id);
    return ids;
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Members are built in this order: the runtime, the scope that makes it current, then the
    // service taken from it. They are torn down in reverse, so the scope ends while its runtime
    // still exists.
    Runtime::Scope scope{runtime};
    LocalNotifications& service = runtime.Single<LocalNotifications>();
};

TEST_F(LocalNotificationsTest, RepeatingReminderIsPendingWithEverythingItWasGiven) {
    service.Initialise(false, 0, false);
    LocalNotification n = Reminder(0, kNow + kThreeDays);
    n.repeatInterval = kThreeDays;
    EXPECT_EQ(service.Schedule(n), 0);

    ASSERT_EQ(service.Pending().size(), 1u);
    const LocalNotification& pending = service.Pending()[0];
    EXPECT_EQ(pending.fireDate, DateTime(2026, 12, 21, 14, 3, 27));
    EXPECT_EQ(pending.repeatInterval, kThreeDays);
    // -1 means that no badge was set, and the listing below leaves the badge out.
    EXPECT_EQ(pending.badgeNumber, -1);
    EXPECT_TRUE(pending.buttons.empty());
    EXPECT_EQ(service.PendingText(),
              "1 pending notification:\n"
              "  #0 at 12/21/2026 2:03:27 PM, every 3.00:00:00: \"Your Horses Miss You...\" / \"Come Back :(\"\n");
}

TEST_F(LocalNotificationsTest, SchedulingAgainUnderTheSameIdReplacesThePendingOne) {
    service.Initialise(false, 0, false);
    service.Schedule(Reminder(0, kNow + kThreeDays, "first"));
    service.Schedule(Reminder(1, kNow + TimeSpan::FromHours(5)));
    service.Schedule(Reminder(0, kNow + TimeSpan::FromDays(4), "second"));

    // Id 1 fires in 5 hours and the replaced id 0 in 4 days, so 1 comes first. Had the first
    // reminder stayed, there would be three entries.
    EXPECT_EQ(PendingIds(service), (std::vector<int>{1, 0}));
    ASSERT_NE(service.Find(0), nullptr);
    EXPECT_EQ(service.Find(0)->title, "second");
    EXPECT_EQ(service.Find(0)->fireDate, kNow + TimeSpan::FromDays(4));
    // Searching backwards from position 0 can match only at the start, so this tests how the entry
    // begins. 18 December plus 4 days gives the 12/22.
    EXPECT_EQ(service.History().back().rfind("replace #0 at 12/22/2026 2:03:27 PM", 0), 0u);
}

TEST_F(LocalNotificationsTest, IdsOfNotificationsScheduledWithoutOne) {
    struct Case {
        const char* name;
        bool increment;
        std::vector<int> ids;
        std::vector<int> pending;
    };
    // With counting on, the service hands out 5 and 6, keeps the given 9, and goes on with 7, so a
    // given id does not move the counter. With it off, each reminder without an id replaces the
    // one before it under 5, and the last, at four hours, sorts behind 9 at three.
    const Case cases[] = {
        {"Incrementing", true, {5, 6, 9, 7}, {5, 6, 9, 7}},
        {"FixedReplacesEachTime", false, {5, 5, 9, 5}, {9, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use one service, so the reminders of the first round must go. Initialise then
        // sets the next id back to 5.
        service.CancelAll();
        service.Initialise(false, 5, c.increment);
        std::vector<int> ids;
        ids.push_back(*service.Schedule(Reminder(std::nullopt, kNow + TimeSpan::FromHours(1))));
        ids.push_back(*service.Schedule(Reminder(std::nullopt, kNow + TimeSpan::FromHours(2))));
        ids.push_back(*service.Schedule(Reminder(9, kNow + TimeSpan::FromHours(3)))); // a given id is kept
        ids.push_back(*service.Schedule(Reminder(std::nullopt, kNow + TimeSpan::FromHours(4))));
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(PendingIds(service), c.pending);
    }
}

TEST_F(LocalNotificationsTest, PendingListIsSoonestFirstThenById) {
    // 7 is scheduled before 3 for the same time, so a list that merely kept the order of
    // scheduling among equals would fail.
    service.Schedule(Reminder(7, kNow + TimeSpan::FromHours(2)));
    service.Schedule(Reminder(3, kNow + TimeSpan::FromHours(2)));
    service.Schedule(Reminder(4, kNow + TimeSpan::FromHours(1)));
    EXPECT_EQ(PendingIds(service), (std::vector<int>{4, 3, 7}));
}

TEST_F(LocalNotificationsTest, CancelByIdAndAll) {
    service.Schedule(Reminder(1, kNow));
    service.Schedule(Reminder(2, kNow));
    service.Schedule(Reminder(3, kNow));
    EXPECT_TRUE(service.Cancel(2));
    EXPECT_FALSE(service.Cancel(2));
    EXPECT_EQ(PendingIds(service), (std::vector<int>{1, 3}));
    service.CancelAll();
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_EQ(service.PendingText(), "no pending notifications\n");
}

TEST_F(LocalNotificationsTest, NegativeRepeatIntervalIsRefused) {
    LocalNotification n = Reminder(0, kNow);
    n.repeatInterval = TimeSpan::FromSeconds(-1);
    EXPECT_EQ(service.Schedule(n), std::nullopt);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(runtime.Logs().Contains("negative repeat interval"));
}

TEST_F(LocalNotificationsTest, ListingShowsBadgeButtonsDataAndProfile) {
    LocalNotification n = Reminder(9, kNow, "Test Notification");
    n.body = "This notification is a test";
    n.badgeNumber = 3;
    n.buttons = {{"claim", "Claim"}, {"later", "Later"}};
    n.data = {{"screen", "shop"}};
    n.profile = "chime";
    service.Schedule(n);
    EXPECT_EQ(service.PendingText(),
              "1 pending notification:\n"
              "  #9 at 12/18/2026 2:03:27 PM: \"Test Notification\" / \"This notification is a test\", badge 3, "
              "buttons [claim: Claim] [later: Later], data screen=shop, profile chime\n");
}

struct FireCase {
    const char* name;
    bool handleReceived;
    int receivedCount;
};

class LocalNotificationsFire : public LocalNotificationsTest, public ::testing::WithParamInterface<FireCase> {};
// Lets GoogleTest print the case's name and not the raw bytes of the struct. It is found through
// the argument's type, so it must stay in the namespace of FireCase.
void PrintTo(const FireCase& c, std::ostream* out) { *out << c.name; }

TEST_P(LocalNotificationsFire, DueOnesAreDeliveredAndRepeatingOnesMoveOn) {
    const FireCase& c = GetParam();
    service.Initialise(c.handleReceived, 0, false);
    std::vector<int> received;
    auto sub = service.Received.Subscribe([&](const LocalNotification& n) { received.push_back(*n.id); });
    LocalNotification repeating = Reminder(0, kNow + kThreeDays);
    repeating.repeatInterval = kThreeDays;
    service.Schedule(repeating);
    service.Schedule(Reminder(1, kNow + TimeSpan::FromHours(5)));
    service.Schedule(Reminder(2, kNow + TimeSpan::FromDays(30)));

    // By day 7, id 1 (5 hours) and id 0 (day 3) are due and are delivered in that order. Id 0 also
    // missed day 6 but is delivered just once, then moves in steps of 3 days to day 9, the first
    // date still ahead. Id 2 waits for day 30.
    service.FireDue(kNow + TimeSpan::FromDays(7)); // the device was off for a week
    ASSERT_EQ(service.Delivered().size(), 2u);
    EXPECT_EQ(*service.Delivered()[0].id, 1);
    EXPECT_EQ(*service.Delivered()[1].id, 0);
    EXPECT_EQ(PendingIds(service), (std::vector<int>{0, 2}));
    EXPECT_EQ(service.Find(0)->fireDate, kNow + TimeSpan::FromDays(9));
    // The setting decides only whether subscribers are told: the delivered list holds both
    // notifications in either case.
    EXPECT_EQ(static_cast<int>(received.size()), c.receivedCount);
}

// The returned text becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LocalNotificationsFire,
                         ::testing::Values(FireCase{"Handled", true, 2}, FireCase{"NotHandled", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalNotificationsTest, ReceivedHandlerMayScheduleAgain) {
    service.Initialise(true, 0, false);
    auto sub = service.Received.Subscribe([&](const LocalNotification& n) {
        // Reuses the id that is being delivered. The new reminder must survive the rest of
        // FireDue, so the old one may not be removed by id after the handler has run.
        service.Schedule(Reminder(*n.id, kNow + TimeSpan::FromDays(1), "again"));
    });
    service.Schedule(Reminder(4, kNow));
    // The time equals the fire date exactly, and that already counts as due.
    service.FireDue(kNow);
    ASSERT_NE(service.Find(4), nullptr);
    EXPECT_EQ(service.Find(4)->title, "again");
}

TEST_F(LocalNotificationsTest, RepeatBeyondTheCalendarIsDroppedAfterItsLastDelivery) {
    // 30 December 9999 plus 2 days would fall in the year 10000, which a DateTime cannot hold, so
    // there is no next date to move to.
    LocalNotification n = Reminder(0, DateTime(9999, 12, 30));
    n.repeatInterval = TimeSpan::FromDays(2);
    service.Schedule(n);
    service.FireDue(DateTime(9999, 12, 30, 12, 0, 0));
    EXPECT_EQ(service.Delivered().size(), 1u);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(runtime.Logs().Contains("would next fire beyond the calendar"));
}

}
}

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptOutputs.h"
#include "tests/support/ScriptScreens.h"

#include "core/tables/DifficultyCurves.h"

#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::Outputs;

// A player just past the tutorial, with a horse in slot 0.
class TimedContentScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare(); }

    // The free currency drop fell due an hour ago.
    void StoreOverdueDrop() {
        Store([](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetString("CurrencyDropTime",
                                             engine::DateText::ToStorage(engine::DateTime::Now().AddMinutes(-60)));
        });
    }
};

// A new player opens the events window from the main scene: the running screen shows the first
// stage's task with the amount to go, its countdown from 8 hours, the two later stages locked;
// a minute later the countdown is a minute lower. Relaunched, the same stage counts on.
TEST_F(TimedContentScript, TheEventsWindowShowsTheRunningStageAndCountsDown) {
    const test::GameRun first = Run("wait 12\ntap EventsButton\nwait 1\nwait 60\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto outputs = Outputs(first.out);
    ASSERT_EQ(outputs.size(), 5u) << first.out;
    const std::string& main = outputs[0].second;
    EXPECT_TRUE(ScreenHas(main, "scene: MainScene")) << main;
    EXPECT_TRUE(ScreenHas(main, "button EventsButton: Events New!")) << "a new player sees the alert\n" << main;

    const std::string& window = outputs[2].second;
    EXPECT_TRUE(ScreenHas(window, "label EventCountdown: 0d 7h 59m left")) << window;
    EXPECT_TRUE(ScreenHas(window, "label Stage2Status: Locked")) << window;
    EXPECT_TRUE(ScreenHas(window, "label Stage3Status: Locked")) << window;
    EXPECT_TRUE(ScreenHas(window, "button Stage1Gems: Finish for 25 gems\n")) << window;
    EXPECT_TRUE(ScreenHas(window, "label Reward1Name: Butterfly Leg Wraps")) << window;
    EXPECT_TRUE(ScreenHas(window, "label Reward3Name: Night Mustang")) << window;
    EXPECT_FALSE(ScreenHas(window, "EventsAlert")) << window;
    EXPECT_TRUE(ScreenHas(outputs[3].second, "label EventCountdown: 0d 7h 58m left")) << outputs[3].second;

    const std::string& prefs = outputs[4].second;
    EXPECT_TRUE(ScreenHas(prefs, "plain EventAlert (int) = 0")) << prefs;

    const auto timerLine = [](const std::string& text) {
        const std::size_t at = text.find("CurrentEventTimer");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    const std::string timer = timerLine(prefs);
    ASSERT_FALSE(timer.empty()) << prefs;

    const test::GameRun again = Run("wait 12\ntap EventsButton\nwait 1\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = Outputs(again.out);
    ASSERT_EQ(later.size(), 4u) << again.out;
    EXPECT_TRUE(ScreenHas(later[0].second, "button EventsButton: Events\n")) << later[0].second;
    EXPECT_TRUE(ScreenHas(later[2].second, "label EventCountdown: 0d 7h 5")) << later[2].second;
    EXPECT_EQ(timerLine(later[3].second), timer) << "the stage runs on to the same end";
    EXPECT_TRUE(ScreenHas(later[3].second, "protected CurrentEventState (int) = 2")) << later[3].second;
}

// An overdue drop as a new player meets it: the main scene opens the claim dialog with the
// drop's amounts and today's prize; the claim pays both, counts the day, starts the next drop
// and schedules the two reminders; the events window then runs the first stage. Relaunched, no
// dialog opens and the stage counts on.
TEST_F(TimedContentScript, AnOverdueDropOpensTheClaimDialogWhoseClaimPaysAndSchedulesTheReminders) {
    StoreOverdueDrop();
    const test::GameRun first =
        Run("wait 12\ntap ClaimButton\nwait 3\nprefs\nnotifications\ntap EventsButton\nwait 1\nwait 60\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto outputs = Outputs(first.out);
    ASSERT_EQ(outputs.size(), 8u) << first.out;

    const std::string& dialog = outputs[0].second;
    EXPECT_TRUE(ScreenHas(dialog, "label ClaimDescription: Come back every 5 hours for free currency!\n")) << dialog;
    EXPECT_TRUE(ScreenHas(dialog, "label DropHorseshoes: 100\n")) << dialog;
    EXPECT_TRUE(ScreenHas(dialog, "label DropGems: 1\n")) << dialog;
    EXPECT_TRUE(ScreenHas(dialog, "label Day: Today\n  label Reward: 1 Apple\n")) << "today's cell\n" << dialog;
    EXPECT_TRUE(ScreenHas(dialog, "button ClaimButton: Claim\n")) << dialog;

    const std::string& claimed = outputs[2].second;
    EXPECT_FALSE(ScreenHas(claimed, "ClaimDescription")) << "the dialog closed\n" << claimed;
    EXPECT_TRUE(ScreenHas(claimed, "label HorseshoeCounter: 4100\n")) << claimed;
    EXPECT_TRUE(ScreenHas(claimed, "label GemCounter: 21\n")) << claimed;
    EXPECT_TRUE(ScreenHas(claimed, "label DropCountdown: 4h 59m")) << "the next drop in five hours\n" << claimed;
    EXPECT_FALSE(ScreenHas(claimed, "Claim your free gift")) << "nothing left to claim\n" << claimed;

    const std::string& prefs = outputs[3].second;
    EXPECT_TRUE(ScreenHas(prefs, "protected Horseshoes (int) = 4100\n")) << prefs;
    EXPECT_TRUE(ScreenHas(prefs, "protected Gems (int) = 21\n")) << prefs;
    EXPECT_TRUE(ScreenHas(prefs, "array FoodStorage (int[]) = [1,0,0,0,0]\n")) << prefs;
    EXPECT_TRUE(ScreenHas(prefs, "protected DaysClaimedCount (int) = 1\n")) << prefs;
    const std::string& reminders = outputs[4].second;
    EXPECT_TRUE(ScreenHas(reminders, "#1 at ")) << reminders;
    EXPECT_TRUE(ScreenHas(reminders, "#2 at ")) << reminders;

    const std::string& window = outputs[6].second;
    EXPECT_TRUE(ScreenHas(window, "label Stage1Task: Feed your horse 15 apples\n")) << window;
    EXPECT_TRUE(ScreenHas(window, "label EventCountdown: 0d 7h 59m left\n")) << window;
    EXPECT_TRUE(ScreenHas(window, "label Stage2Status: Locked\n")) << window;
    EXPECT_TRUE(ScreenHas(window, "label Stage3Status: Locked\n")) << window;
    EXPECT_TRUE(ScreenHas(outputs[7].second, "label EventCountdown: 0d 7h 58m left\n")) << outputs[7].second;

    const test::GameRun again = Run("wait 12\ntap EventsButton\nwait 1\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = Outputs(again.out);
    ASSERT_EQ(later.size(), 4u) << again.out;
    EXPECT_FALSE(ScreenHas(later[0].second, "ClaimDescription")) << "no dialog on the relaunch\n" << later[0].second;
    EXPECT_TRUE(ScreenHas(later[2].second, "label Stage1Task: Feed your horse 15 apples\n")) << later[2].second;
    EXPECT_TRUE(ScreenHas(later[2].second, "label EventCountdown: 0d 7h 5")) << later[2].second;
    EXPECT_TRUE(ScreenHas(later[3].second, "protected DaysClaimedCount (int) = 1\n")) << later[3].second;
    EXPECT_TRUE(ScreenHas(later[3].second, "protected Horseshoes (int) = 4100\n")) << later[3].second;
}

// The events window left open while the next event's delay runs out: the delayed screen shows the
// delay's countdown; once the stage has started the window shows the running screen alone, with
// the stage's task and countdown, and the delay's screen does not come back.
TEST_F(TimedContentScript, TheEventsWindowLeftOpenSwitchesToTheRunningScreenWhenTheDelayEnds) {
    Store([](engine::Runtime& rt) {
        auto& secure = rt.GetProtectedPrefs();
        secure.SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[3]); // level 4
        secure.SetInt("CurrentEvent", 1);
        secure.SetInt("CurrentEventStage", 0);
        secure.SetInt("CurrentEventState", 1); // DELAYED
        secure.SetString("CurrentEventTimer", engine::DateText::ToStorage(engine::DateTime::Now().AddSeconds(20)));
    });
    const std::vector<std::string> commands = {"wait 12", "tap EventsButton", "wait 1", "wait 14", "wait 10"};
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;

    const std::string& delayed = screens[2];
    EXPECT_TRUE(ScreenHas(delayed, "label DelayedNotice: The next event starts soon\n")) << delayed;
    // Its last minute counts in seconds, not "0d 0h 0m" for the whole minute.
    EXPECT_TRUE(std::regex_search(delayed, std::regex("\n  label DelayCountdown: [1-7] seconds? left\n"))) << delayed;
    EXPECT_FALSE(ScreenHas(delayed, "0d 0h 0m")) << delayed;
    EXPECT_FALSE(ScreenHas(delayed, "Stage1Task")) << delayed;
    for (std::size_t i : {3u, 4u}) {
        const std::string& running = screens[i];
        EXPECT_TRUE(ScreenHas(running, "label Stage1Task: Run 500 m in a free run 15 times\n")) << running;
        EXPECT_TRUE(ScreenHas(running, "label EventCountdown: 0d 7h 5")) << running;
        EXPECT_FALSE(ScreenHas(running, "DelayedNotice")) << "one screen at a time\n" << running;
        EXPECT_FALSE(ScreenHas(running, "DelayCountdown")) << running;
    }
}

// Every number of the events window says what it is: the gem button what it buys and for how much,
// a stage's level lock the level it opens at. A finish the player cannot pay says so on the
// screen of the tap, as the shop does, and opens the gem store.
TEST_F(TimedContentScript, TheEventsWindowSaysWhatItsNumbersAreAndAFinishShortOfGemsSaysSo) {
    const std::vector<std::string> commands = {"wait 12", "tap EventsButton", "wait 1", "tap Stage1Gems", "wait 1"};
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const std::string& window = screens[2];
    EXPECT_TRUE(ScreenHas(window, "label GemCounter: 20\n")) << window;
    EXPECT_TRUE(ScreenHas(window, "button Stage1Gems: Finish for 25 gems\n")) << window;
    EXPECT_TRUE(ScreenHas(screens[3], "label InfoLabel: Not enough gems\n")) << "the tap's own screen\n" << screens[3];
    const std::string& store = screens[4];
    EXPECT_TRUE(ScreenHas(store, "label InfoLabel: Not enough gems\n")) << store;
    EXPECT_TRUE(ScreenHas(store, "label GemPacks/Header: Gem packs\n")) << store;
    EXPECT_TRUE(ScreenHas(store, "label GemCounter: 20\n")) << "nothing spent\n" << store;

    // Level 1 with the first stage done: the second opens at level 2.
    Store([](engine::Runtime& rt) {
        auto& secure = rt.GetProtectedPrefs();
        secure.SetInt("CurrentEvent", 0);
        secure.SetInt("CurrentEventStage", 1);
        secure.SetInt("CurrentEventState", 0); // INACTIVE
        secure.SetString("CurrentEventTimer", "");
    });
    const test::GameRun locked = Run(std::vector<std::string>{"wait 12", "tap EventsButton", "wait 1"});
    ASSERT_EQ(locked.status, 0) << locked.all();
    const auto lockedScreens = test::ScriptScreens(locked.out);
    ASSERT_EQ(lockedScreens.size(), 3u) << locked.out;
    EXPECT_TRUE(ScreenHas(lockedScreens[2], "label Stage2Level: Opens at level 2\n")) << lockedScreens[2];
    EXPECT_FALSE(ScreenHas(lockedScreens[2], "label Stage2Level: 2\n")) << lockedScreens[2];
}

// The running stage's time runs out with the events window open: the window turns to the next
// event (here locked for a player below its level), and a toast over it says that the event ended.
TEST_F(TimedContentScript, AnEventWhoseTimeRunsOutWithTheWindowOpenSaysThatItEnded) {
    Store([](engine::Runtime& rt) {
        rt.GetProtectedPrefs().SetInt("CurrentEventState", 2);
        rt.GetProtectedPrefs().SetString("CurrentEventTimer",
                                         engine::DateText::ToStorage(engine::DateTime::Now().AddSeconds(20)));
    });
    std::string script = "wait 12\ntap EventsButton\nwait 1\n";
    for (int i = 0; i < 12; ++i) script += "wait 1\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto outputs = Outputs(run.out);
    ASSERT_EQ(outputs.size(), 15u) << run.out;
    const char* ended = "label InfoLabel: Time is up: that event has ended\n";
    EXPECT_TRUE(ScreenHas(outputs[2].second, "label EventCountdown: ")) << outputs[2].second;
    EXPECT_TRUE(ScreenHas(outputs[2].second, " seconds left\n")) << outputs[2].second;
    EXPECT_FALSE(ScreenHas(outputs[2].second, ended)) << outputs[2].second;
    std::size_t locked = 0;
    for (std::size_t i = 3; i < outputs.size() && !locked; ++i)
        if (ScreenHas(outputs[i].second, "label LockedNotice: Timed events open once you reach\n")) locked = i;
    ASSERT_GT(locked, 0u) << "the next event is locked below its level\n" << run.out;
    EXPECT_FALSE(ScreenHas(outputs[locked].second, "EventCountdown")) << outputs[locked].second;
    EXPECT_TRUE(ScreenHas(outputs[locked].second, ended)) << outputs[locked].second;
}

}

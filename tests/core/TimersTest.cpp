/*
 * Drives the timers and countdown displays with two separate times: a mock clock that says when
 * something is due, and game frames that let the components notice it. Moving the clock changes
 * nothing on show until frames run, and running frames leaves the mock where it is. The fixtures
 * build timers whose actions are collected in a list, so that a test can tell an action that ran
 * once from one that ran twice or not at all. The last fixture and its tests put the panel for
 * such a timer on top, while the countdown labels are built from terms loaded by the test.
 */
#include "tests/support/HubFixture.h"

#include "core/time/CountdownTimer.h"
#include "core/time/CountdownTimerUI.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/time/EventCountdownTimer.h"
#include "core/time/MockTimeProvider.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeInterval.h"
#include "core/time/TimeProvider.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/l10n/LocalizedTermParameters.h"
#include "engine/ui/UIProgressBar.h"
#include "ui/TimeDelayUI.h"

namespace hubtest {
namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;
using QuillmoorGames::CountdownTimer;
using QuillmoorGames::MockTimeProvider;
using QuillmoorGames::TimeProvider;
using engine::Ref;

// Gives each test a loaded hub and a clock that it moves itself. The member and TimeProvider share
// one mock, so moving the member moves the time that the timers read.
class TimerTest : public HubScene {
protected:
    std::shared_ptr<MockTimeProvider> clock;
    std::vector<TimeDelayActionData> done;

    void SetUp() override {
        Load();
        clock = std::make_shared<MockTimeProvider>();
        TimeProvider::SetInstance(clock);
    }
    // The whole length and the time left are given apart, so a timer can start partly run: 90
    // minutes with 1800 seconds left is two thirds through. The reference is good until the
    // timer's object is destroyed, 2 seconds after its action.
    TimeDelay& Timer(float minutes, double secondsLeft) {
        auto& timer = GameObject::Create("Timer").AddComponent<TimeDelay>();
        timer.Initialise("Adding Horse", clock->currentTime.AddSeconds(secondsLeft), minutes, &Hub());
        timer.StartTimerForAction([this](const TimeDelayActionData& d) { done.push_back(d); },
                                  TimeDelayActionData::ForStable(4));
        return timer;
    }
    // A countdown label over the term, made with the terms given, the texts of its term only.
    QuillmoorGames::CountdownTimerUI& CountdownOn(const std::string& terms, const std::string& term) {
        game.runtime().Single<engine::l10n::Localization>().LoadText(terms, "test");
        GameObject& o = GameObject::Create("Countdown");
        o.AddComponent<engine::ui::UILabel>();
        o.AddComponent<engine::l10n::LocalizedTermParameters>();
        o.AddComponent<engine::l10n::LocalizedTerm>();
        auto& ui = o.AddComponent<QuillmoorGames::CountdownTimerUI>();
        ui.timerDisplay = o.AddComponent<DynamicLocalizedUILabel>();
        ui.preTextTerm = term;
        return ui;
    }
    static constexpr const char* kEndsTerms = R"({"terms": {"Event_Ends": {"en": "{[DAYS]}d {[HOURS]}h {[MINUTES]}m {[SECONDS]}s"}}})";
};

TEST_F(TimerTest, TimerDueExactlyNowIsNotYetDue) {
    EXPECT_FALSE(TimeDelay::TimeHasPassed(clock->currentTime));
    EXPECT_TRUE(TimeDelay::TimeHasPassed(clock->currentTime.AddSeconds(-1)));
    // The end equals the present moment, and the comparison is strict, so a second of polling does
    // nothing until the clock is at least a little past it.
    Timer(10, 0);
    game.RunFor(1.0);
    EXPECT_TRUE(done.empty()) << "the clock has not passed the end";
    clock->AddSeconds(0.001f);
    game.RunFor(0.5);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].StableID, 4);
    // An action made for a stable leaves the farm at -1.
    EXPECT_EQ(done[0].FarmID, -1);
}

TEST_F(TimerTest, ActionRunsAtTheFirstPollAfterTheEndAndTheObjectGoesTwoSecondsLater) {
    // A Ref turns false when its object is destroyed, which a plain reference could not show.
    Ref<TimeDelay> timer = Timer(10, 1);
    clock->AddSeconds(2);
    // The clock is already past the end, but the timer looks at it every half second of game time:
    // nothing at 0.4, the action at 0.5.
    game.RunFor(0.4);
    EXPECT_TRUE(done.empty());
    game.RunFor(0.1);
    EXPECT_EQ(done.size(), 1u);
    // The 2 seconds count from the action: at 1.9 the object is still there, at 2.1 it is gone.
    game.RunFor(1.9);
    EXPECT_TRUE(timer);
    game.RunFor(0.2);
    EXPECT_FALSE(timer);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(TimerTest, SkipCostsComeFromTheWholeLength) {
    EXPECT_EQ(Timer(10, 600).SkipCost, 5);
    // With a single minute left of 1590 the price is still 14, and neither passing time nor
    // polling lowers it.
    auto& stable = Timer(1590, 60);
    EXPECT_EQ(stable.SkipCost, 14);
    clock->AddSeconds(30);
    game.RunFor(1);
    EXPECT_EQ(stable.SkipCost, 14);
}

TEST_F(TimerTest, PaidSkipActsOnceAndASecondTapChargesNothing) {
    auto& timer = Timer(10, 600);
    const int gems = Hub().CurrencyBank().GemsTotal();
    ASSERT_GE(gems, 10);
    // The skip runs the action within the call, without waiting for a poll, and takes the price of
    // 5 gems for a 10 minute timer.
    EXPECT_TRUE(timer.SkipTimeDelay());
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems - 5);
    EXPECT_FALSE(timer.SkipTimeDelay()) << "the action has run; the object goes in 2 s";
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems - 5);
    // The clock goes past the timer's own end, and 1.5 seconds give it several polls while staying
    // under the 2 seconds after which the object is gone. A poll that ignored the skip would
    // therefore be caught here.
    clock->AddMinutes(20);
    game.RunFor(1.5);
    EXPECT_EQ(done.size(), 1u) << "the poll does not act a second time";
}

TEST_F(TimerTest, SkipWithoutEnoughGemsFailsAndTheTimerRunsOn) {
    Hub().CurrencyBank().UseGems(Hub().CurrencyBank().GemsTotal());
    auto& timer = Timer(10, 1);
    // A refused payment leaves the end time and the action as they were, so the timer finishes in
    // the ordinary way at the next poll.
    EXPECT_FALSE(timer.SkipTimeDelay());
    EXPECT_TRUE(done.empty());
    clock->AddSeconds(2);
    game.RunFor(0.5);
    EXPECT_EQ(done.size(), 1u);
}

// Adds the panel that shows a timer. Its tests reach some widgets by child index: 1 is the
// progress bar, 2 the countdown and 3 the skip button, so reordering the children breaks them.
class TimerPanelTest : public TimerTest {
protected:
    TimeDelayUI& Panel() {
        auto& panel = *Framework().timeDelay;
        // As a view shows it: the scaffold keeps its items off screen until then.
        UIFramework::ActivateArray(panel.gameObject());
        return panel;
    }
    std::string Countdown() { return game.Label("UI Root/TimeDelay/Countdown"); }
    float Bar() { return Panel().transform().GetChild(1)->GetComponent<engine::ui::UIProgressBar>()->value(); }
};

TEST_F(TimerPanelTest, ShowsTheTimeLeftThePriceAndTheProgress) {
    auto& timer = Timer(90, 30 * 60);
    Panel().SetTimeDelay(&timer);
    EXPECT_EQ(Countdown(), "30m 0s");
    // 30 of 90 minutes are left, so 60 / 90 of the bar is filled.
    EXPECT_NEAR(Bar(), 2.0f / 3.0f, 1e-4);
    EXPECT_EQ(game.Label("UI Root/TimeDelay/SkipButton/Price"), std::to_string(timer.SkipCost));
    // The timer was named "Adding Horse"; the panel's description shows the second word in lower
    // case.
    EXPECT_EQ(game.Label("UI Root/TimeDelay/Description"), "Adding horse");
    auto& longer = Timer(90, 61 * 60 + 5);
    // A second timer replaces the first without clearing the panel. Its 3665 seconds bring in the
    // hours part, which was absent at 30 minutes.
    Panel().SetTimeDelay(&longer);
    EXPECT_EQ(Countdown(), "1h 1m 5s");
}

TEST_F(TimerPanelTest, CountdownTextIsMadeAgainOnlyWhenTheShownSecondChanges) {
    auto& timer = Timer(90, 30 * 60 + 0.5);
    Panel().SetTimeDelay(&timer);
    ASSERT_EQ(Countdown(), "30m 0s");
    auto* countdown = Panel().transform().GetChild(2)->GetComponent<engine::ui::UILabel>();
    // A marker that survives as long as the panel leaves the label alone; comparing the time text
    // itself could not tell a rewrite from no write.
    countdown->SetText("stale");
    // 1800.5 seconds less 0.4 leaves 1800.1, which still reads 30m 0s.
    clock->AddSeconds(0.4f);
    game.RunFrames(2);
    EXPECT_EQ(Countdown(), "stale") << "still 30m 0s on show";
    // Now 1799.4 seconds are left, so the whole second drops to 29m 59s.
    clock->AddSeconds(0.7f);
    game.RunFrames(1);
    EXPECT_EQ(Countdown(), "29m 59s");
    // The bar follows the fractions that the text cuts off: 60 minutes and 0.6 seconds of the 90
    // minutes have passed.
    EXPECT_NEAR(Bar(), 2.0f / 3.0f + (0.6f / 60) / 90, 1e-5);
}

TEST_F(TimerPanelTest, FullTimerShowsZeroAndRaisesFinishedOnEveryRefresh) {
    auto& timer = Timer(10, 60);
    Panel().SetTimeDelay(&timer);
    int finished = 0;
    auto token = Panel().TimeDelayFinished.Subscribe([&] { ++finished; });
    clock->AddSeconds(61);
    game.RunFrames(3);
    EXPECT_EQ(Countdown(), "0m 0s");
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    // Three frames give three events, since each refresh of a full timer raises one. A subscriber
    // has to bear being called repeatedly.
    EXPECT_EQ(finished, 3);
}

TEST_F(TimerPanelTest, SkipButtonWithoutGemsShowsTheToast) {
    Hub().CurrencyBank().UseGems(Hub().CurrencyBank().GemsTotal());
    auto& timer = Timer(10, 600);
    Panel().SetTimeDelay(&timer);
    ASSERT_TRUE(game.Tap(Panel().transform().GetChild(3)->gameObject()));
    EXPECT_EQ(Toast(), "Not enough gems to finish now");
    // The failed payment does not close anything: the panel keeps its timer, so the player can try
    // again.
    EXPECT_EQ(Panel().timeDelay(), &timer);
}

TEST_F(TimerPanelTest, PaidSkipStopsShowingTheTimer) {
    auto& timer = Timer(10, 600);
    Panel().SetTimeDelay(&timer);
    int finished = 0;
    auto token = Panel().TimeDelayFinished.Subscribe([&] { ++finished; });
    Panel().SkipTimeDelay();
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(finished, 1);
    // The panel lets go of the timer at once, though the timer's object would last 2 seconds more.
    // That also keeps the finished event at one.
    EXPECT_EQ(Panel().timeDelay(), nullptr);
}

TEST_F(TimerTest, CountdownTexts) {
    CountdownTimer ct(clock->currentTime + engine::TimeSpan(1, 2, 3, 4));
    // From a day upwards the seconds are left out, and the text ends in a space after its last
    // part.
    EXPECT_EQ(ct.GetCountdownStringShort(), "1d 2h 3m ");
    // The text returned is also kept in the field.
    EXPECT_EQ(ct.countdownString, "1d 2h 3m ");
    EXPECT_EQ(ct.GetCountdownStringLong(), "1 days 2 hours 3 minutes ");
    ct.EndTime = clock->currentTime + engine::TimeSpan(5, 6, 7);
    EXPECT_EQ(ct.GetCountdownStringShort(), "5h 6m 7s");
    ct.EndTime = clock->currentTime.AddSeconds(59);
    EXPECT_EQ(ct.GetCountdownStringShort(), "0m 59s");
    EXPECT_EQ(ct.GetRemainingSeconds(), 59);
    ct.EndTime = clock->currentTime.AddSeconds(-5);
    EXPECT_EQ(ct.GetCountdownStringShort(), "0m 0s");
    EXPECT_EQ(ct.GetCountdownStringLong(), "0 minutes 0 seconds");
    // The texts stop at zero, but the number goes on below it, so it can still tell a passed end
    // from one due now.
    EXPECT_LT(ct.GetRemainingSeconds(), 0);
}

TEST_F(TimerTest, CountdownLabelFillsTheNamedParts) {
    auto& ui = CountdownOn(kEndsTerms, "Event_Ends");
    DynamicLocalizedUILabel& label = *ui.timerDisplay;
    ui.showSeconds = true;
    ui.SetCountdownTimer(CountdownTimer(clock->currentTime + engine::TimeSpan(2, 3, 4, 5)));
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "2d 3h 4m 5s");
}

// A clock that jumps past the end shows the countdown at zero, never below it.
TEST_F(TimerTest, CountdownLabelStopsAtZeroPastItsEnd) {
    auto& ui = CountdownOn(kEndsTerms, "Event_Ends");
    DynamicLocalizedUILabel& label = *ui.timerDisplay;
    ui.showSeconds = true;
    ui.SetCountdownTimer(CountdownTimer(clock->currentTime + engine::TimeSpan(0, 0, 0, 30)));
    game.RunFrames(1);
    ASSERT_EQ(label.UiLabel()->text(), "0d 0h 0m 30s");
    const struct {
        double past;
        const char* shown;
    } jumps[] = {{31, "0d 0h 0m 0s"}, {16 * 3600.0 + 120, "0d 0h 0m 0s"}, {3 * 86400.0, "0d 0h 0m 0s"}};
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.past);
        ui.SetCountdownTimer(CountdownTimer(clock->currentTime.AddSeconds(-jump.past)));
        game.RunFrames(1);
        EXPECT_EQ(label.UiLabel()->text(), jump.shown);
    }
}

TEST_F(TimerTest, CountdownLabelIsMadeAgainOnlyWhenAShownPartChanges) {
    auto& ui = CountdownOn(kEndsTerms, "Event_Ends");
    DynamicLocalizedUILabel& label = *ui.timerDisplay;
    ui.showSeconds = true;
    // 65.5 seconds: after 0.25 the label still stands for 1m 5s, and after 0.5 more 64.75 are
    // left, which is 1m 4s.
    ui.SetCountdownTimer(CountdownTimer(clock->currentTime + engine::TimeSpan(0, 0, 1, 5, 500)));
    game.RunFrames(1);
    ASSERT_EQ(label.UiLabel()->text(), "0d 0h 1m 5s");
    label.UiLabel()->SetText("stale");
    clock->AddSeconds(0.25f);
    game.RunFrames(2);
    EXPECT_EQ(label.UiLabel()->text(), "stale") << "the same second is on show";
    clock->AddSeconds(0.5f);
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "0d 0h 1m 4s");
    label.UiLabel()->SetText("stale");
    // The clock stays put, so turning the seconds off is by itself what remakes the text. The term
    // still names SECONDS, and that part is still filled with 4.
    ui.showSeconds = false;
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "0d 0h 1m 4s") << "what is shown changed: the seconds part went";
}

// A countdown that shows no seconds shows its last minute in seconds, through its term for it,
// and goes back to its own term when given a longer countdown; without such a term it stays as it was.
TEST_F(TimerTest, CountdownLabelWithoutSecondsCountsItsLastMinuteInSeconds) {
    auto& ui = CountdownOn(R"({"terms": {"Event_Ends": {"en": "{[DAYS]}d {[HOURS]}h {[MINUTES]}m left"},
                                         "Event_Ends_LastMinute": {"en": "{[SECONDS]}s left"}}})",
                           "Event_Ends");
    DynamicLocalizedUILabel& label = *ui.timerDisplay;
    ui.lastMinuteTerm = "Event_Ends_LastMinute";
    // The term changes once less than a minute is left: 62.5 seconds show as 1m, and 3 seconds
    // later 59.5 show as 59s.
    ui.SetCountdownTimer(CountdownTimer(clock->currentTime + engine::TimeSpan(0, 0, 1, 2, 500)));
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "0d 0h 1m left");
    clock->AddSeconds(3);
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "59s left");
    clock->AddSeconds(30);
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "29s left") << "each second is shown";
    clock->AddSeconds(40);
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "0s left") << "past its end it stands at zero";
    // The same label gets a longer countdown, which shows that the switch to the last-minute term
    // is not for good.
    ui.SetCountdownTimer(CountdownTimer(clock->currentTime + engine::TimeSpan(0, 2, 0, 30)));
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "0d 2h 0m left");

    ui.lastMinuteTerm.clear();
    ui.SetCountdownTimer(CountdownTimer(clock->currentTime + engine::TimeSpan(0, 0, 0, 30)));
    game.RunFrames(1);
    EXPECT_EQ(label.UiLabel()->text(), "0d 0h 0m left") << "no term for the last minute";
}

TEST_F(TimerTest, EventCountdownAnnouncesAndRemovesItselfAfterItsWait) {
    GameObject& o = GameObject::Create("Countdown");
    auto& timer = o.AddComponent<EventCountdownTimer>();
    timer.SetTime(1.0f);
    int finished = 0;
    auto token = timer.TimerFinished.Subscribe([&] { ++finished; });
    Ref<GameObject> ref(&o);
    game.RunFor(0.9);
    // The wait is fixed once it has begun: the new 5 seconds do not put off the end, which comes
    // between 0.9 and 1.1 seconds. It runs on game time, as the mock clock is not moved here.
    timer.SetTime(5.0f);
    EXPECT_EQ(finished, 0);
    game.RunFor(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref);
}

TEST(TimeInterval, UnitNames) {
    EXPECT_EQ(TimeInterval(3, TimeUnit::hours).UnitString(), "hours");
    EXPECT_EQ(TimeInterval(3, TimeUnit::minutes).UnitString(), "minutes");
    // The duration is kept in its own unit and may be a fraction; it is not turned into seconds.
    EXPECT_EQ(TimeInterval(1.5, TimeUnit::days).Duration, 1.5);
}

}
}

#include "tests/mainscene/shell/ShellFixture.h"

#include "mainscene/shell/CurrencyDropTimer.h"
#include "mainscene/shell/TutorialCompletion.h"
#include "onboarding/intro/MainSceneEventController.h"

#include "engine/text/DateText.h"
#include "engine/ui/UILabel.h"

namespace shelltest {
namespace {

using engine::DateTime;

struct FakeTutorial : engine::Behaviour, TutorialCompletion {
    engine::Event<> complete;
    engine::Event<>& TutorialEnded() override { return complete; }
};

class CurrencyDropTimerTest : public ShellScene {
protected:
    // Found by path: the claim dialog takes the map group, and the timer's item, off the screen.
    CurrencyDropTimer& Timer() {
        return *GameObject::Find("UI Root")->transform().Find("CurrencyDrop/DropTimer")->gameObject().GetComponent<CurrencyDropTimer>();
    }
    std::string Countdown() { return Timer().countdownLabel->text(); }
    bool ClaimShown() { return Timer().claimButton->gameObject().activeSelf(); }
    std::string Stored() { return Protected().GetString(CurrencyDropTimer::DROP_TIME_KEY); }
    void StoreDrop(double minutesFromNow) {
        Protected().SetString(CurrencyDropTimer::DROP_TIME_KEY, Date(minutesFromNow));
    }
};

TEST(CurrencyDropCountdown, TheTextShowsHoursOnlyFromOneUp) {
    const DateTime now(2026, 12, 18, 10, 0, 0);
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{4 * 3600 + 59 * 60 + 58, "4h 59m 58s"}, Case{65, "1m 5s"}, Case{59 * 60, "59m 0s"},
                         Case{2 * 3600, "2h 0m 0s"}, Case{0, "0m 0s"}, Case{-30, "0m 0s"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CurrencyDropTimer::CountdownText(now, now.AddSeconds(c.seconds)), c.text);
    }
}

// The tutorial ends at 10:00:00: the first drop at 10:02:00, a countdown of 1m 59s a second
// later, and the claim button at the first poll after 10:02:00.
TEST_F(CurrencyDropTimerTest, TheFirstDropComesTwoMinutesAfterTheTutorial) {
    Plain().SetString("Mode", "Tutorial");
    clock->currentTime = DateTime(2026, 12, 18, 10, 0, 0);
    // The fake stands in for the scene's tutorial switch.
    duringBuild = [] {
        engine::Object::Destroy(engine::Object::FindObjectOfType<MainSceneEventController>());
        GameObject::Create("Tutorial").AddComponent<FakeTutorial>();
    };
    Load();
    game.RunFrames(2);
    EXPECT_TRUE(Stored().empty());
    game.Find<FakeTutorial>()->complete.Raise();
    EXPECT_EQ(Stored(), engine::DateText::ToStorage(DateTime(2026, 12, 18, 10, 2, 0)));
    clock->AddSeconds(1);
    game.RunFrames(1);
    EXPECT_EQ(Countdown(), "1m 59s");
    clock->AddSeconds(118.5f);
    game.RunFor(0.5);
    EXPECT_FALSE(ClaimShown()) << "not yet strictly later";
    clock->AddSeconds(1);
    game.RunFor(0.55);
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(Countdown(), "0m 0s");
}

// Fault mended: a player past the tutorial whose key was never written gets a first drop.
TEST_F(CurrencyDropTimerTest, AGameStartWithoutADropTimeSetsTheFirstDrop) {
    LoadShell("Game");
    const auto stored = engine::DateText::FromStorage(Stored());
    ASSERT_TRUE(stored);
    EXPECT_NEAR((*stored - clock->currentTime).TotalSeconds(), 120, 1.5);
    EXPECT_FALSE(ClaimShown());
}

TEST_F(CurrencyDropTimerTest, AClaimSetsTheNextDropFiveHoursOnAndTheCountdownRuns) {
    StoreDrop(10);
    LoadShell("Game");
    clock->currentTime = DateTime(2026, 12, 18, 15, 30, 0);
    const DateTime next = Timer().SetNewDropTime();
    EXPECT_EQ(next, DateTime(2026, 12, 18, 20, 30, 0));
    EXPECT_EQ(Stored(), engine::DateText::ToStorage(next));
    EXPECT_FALSE(ClaimShown());
    clock->AddSeconds(1);
    game.RunFrames(1);
    EXPECT_EQ(Countdown(), "4h 59m 59s");
}

TEST_F(CurrencyDropTimerTest, AnOverdueStartOpensTheClaimDialog) {
    StoreDrop(-10);
    LoadShell("Game");
    game.RunFor(1.0);
    EXPECT_EQ(calls.Count("claim.Show"), 1);
    EXPECT_FALSE(MapShown()) << "the dialog covers the view";
}

TEST_F(CurrencyDropTimerTest, AnOverdueStartWithTheQuestLogRequestedShowsOnlyTheButton) {
    StoreDrop(-10);
    // The request is cleared by the quest notifier when the scene starts; the timer reads it first.
    duringBuild = nullptr;
    Plain().SetString("Mode", "Game");
    Load();
    StateDDOL::Instance()->SetShowQuestsPanelOnLoad(true);
    // A second load, now with the request standing, as a race's claim leaves it.
    ASSERT_TRUE(game.LoadScene("MainScene"));
    StateDDOL::Instance()->SetShowQuestsPanelOnLoad(false); // the notifier clears it at its start
    game.RunFor(1.0);
    EXPECT_EQ(calls.Count("claim.Show"), 0);
    EXPECT_TRUE(ClaimShown());
}

// Fault mended: stored text that does not parse is a drop already due, with a log line.
TEST_F(CurrencyDropTimerTest, AnUnparsableDropTimeIsDue) {
    Protected().SetString(CurrencyDropTimer::DROP_TIME_KEY, "not a date");
    LoadShell("Game");
    EXPECT_TRUE(game.runtime().Logs().Contains("does not parse"));
    EXPECT_EQ(calls.Count("claim.Show"), 1);
}

// The map group's cycle around the claim dialog restarts the poll.
TEST_F(CurrencyDropTimerTest, TheDialogsCycleRestartsThePoll) {
    StoreDrop(10);
    LoadShell("Game");
    Shell().ShowClaimDropUI();
    game.RunFor(1.0);
    EXPECT_FALSE(Timer().gameObject().activeInHierarchy());
    Shell().HideClaimDropUI();
    game.RunFor(1.0);
    clock->AddMinutes(11);
    game.RunFor(0.6);
    EXPECT_TRUE(ClaimShown());
    const int shown = calls.Count("claim.Show");
    Timer().claimButton->OnClick();
    EXPECT_EQ(calls.Count("claim.Show"), shown + 1) << "the claim button opens the dialog again";
}

}
}

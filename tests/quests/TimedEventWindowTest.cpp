/*
 * Stores a player's level and place in the chain of timed events, loads the main scene on that
 * state and checks what the event window shows and what the model does. Stored values go in ahead
 * of Load; afterwards the tests act through the model, the window, taps or a moved clock. Expiry
 * is noticed by a poll and the panels are refilled a little later, so frames have to run between a
 * change and the check that reads it. Labels are mostly read by their path in the scene, and a
 * label that is not drawn reads as empty.
 */
#include "tests/quests/TimedMainSceneFixture.h"
#include "tests/support/PanelWindows.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "quests/timed/TimedEventController.h"
#include "quests/timed/TimedEventRewardPanel.h"
#include "quests/timed/TimedEventStagePanel.h"
#include "quests/timed/TimedEventUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/time/CountdownTimerUI.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISprite.h"

#include <chrono>

namespace timedtest {
namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

constexpr const char* kActive = "UI Root/Events/ActiveEvents";

class TimedEventWindowTest : public TimedMainScene {
protected:
    // Looks the window up on every call, so after a second Load it gives the new scene's window.
    // The result is dereferenced unchecked, so Load has to come first.
    TimedEventUI& Window() { return *game.Find<TimedEventUI>(); }
    TimedEventModel& Model() { return *Hub().Model<TimedEventModel>(); }
    // Runs 0.6 seconds of game time after showing the window, so the checks that follow read a
    // window that has had time to fill. Tests that time something to the frame must count from
    // after this call.
    void Open() {
        test::OpenPanel(Window(), [this] { Window().Show(); });
        game.RunFor(0.6);
    }
    // The stage number counts from 1 here, while eventInfoPanels counts from 0: Stage(2, "Task")
    // reads ActiveEvents/Stage2/Stage2Task, which belongs to eventInfoPanels[1].
    std::string Stage(int i, const char* part) {
        return Shown(std::string(kActive) + "/Stage" + std::to_string(i) + "/Stage" + std::to_string(i) + part);
    }
    std::string StatusOf(int i) {
        return Shown(std::string(kActive) + "/Stage" + std::to_string(i) + "/Stage" + std::to_string(i) +
                     "StatusIcon/Stage" + std::to_string(i) + "Status");
    }
    // Joins the names of all the active screens, so two showing at once give
    // "ActiveEvents+LockedEvents" and fail the comparison with a single name.
    std::string Screen() {
        std::string shown;
        for (const char* screen : {"ActiveEvents", "LockedEvents", "DelayedEvents", "CompletedEvents"})
            if (Active(std::string("UI Root/Events/") + screen)) shown += (shown.empty() ? "" : "+") + std::string(screen);
        return shown;
    }
};

// One row per state of the chain: the screen the window shows and whether the final prize stays.
TEST_F(TimedEventWindowTest, TheWindowShowsTheScreenThatFitsTheStage) {
    struct Case {
        const char* name;
        // The level counts from 1, the event and the stage from 0, as StoreLevel and StoreChain
        // take them.
        int level, event, stage;
        TimedEventState state;
        // Time from now to the end of the stored timer. The delayed row's 0.05 hours are 3
        // minutes, so the 0.6 seconds that Open runs cannot use them up.
        double hours;
        const char* screen;
        bool finalPrize;
    };
    const Case cases[] = {
        {"running", 1, 0, 0, TimedEventState::ACTIVE, 2, "ActiveEvents", true},
        {"below the first stage's level", 3, 1, 0, TimedEventState::INACTIVE, 0, "LockedEvents", true},
        {"delayed", 4, 1, 0, TimedEventState::DELAYED, 0.05, "DelayedEvents", true},
        {"all over", 36, 11, 2, TimedEventState::COMPLETED, 0, "CompletedEvents", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLevel(c.level);
        StoreChain(c.event, c.stage, c.state, 0, HoursFromNow(c.hours));
        // Each row loads the scene anew, after its values are stored, so no row inherits the
        // window of the one before.
        Load();
        game.RunFrames(1);
        Open();
        EXPECT_EQ(Screen(), c.screen);
        EXPECT_EQ(Active("UI Root/Events/Reward3"), c.finalPrize);
    }
}

TEST_F(TimedEventWindowTest, TheLockedScreenNamesTheLevelAndTheLevelUpStartsTheEvent) {
    StoreLevel(3);
    StoreChain(1, 0, TimedEventState::INACTIVE, 0, "");
    Load();
    game.RunFrames(1);
    Open();
    EXPECT_EQ(Screen(), "LockedEvents");
    EXPECT_EQ(Shown("UI Root/Events/LockedEvents/LockedLevel"), "Level 4");
    Window().Hide();
    // StoreLevel(3) stored curve entry 2, so adding entry 3 minus entry 2 brings the total exactly
    // to entry 3, the amount that StoreLevel(4) would store.
    Hub().XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[3] - DifficultyCurves::PlayerXPandLevelCurve[2]);
    EXPECT_EQ(Model().Stage().State, TimedEventState::DELAYED);
    game.RunFor(0.5);
    Open();
    EXPECT_EQ(Screen(), "DelayedEvents");
    EXPECT_EQ(Shown("UI Root/Events/DelayedEvents/DelayCountdown"), "0d 0h 5m left");
}

TEST_F(TimedEventWindowTest, StagesShowTicksPadlocksLevelsWonMarksTasksAndIcons) {
    StoreLevel(5);
    StoreChain(1, 1, TimedEventState::ACTIVE, 4, HoursFromNow(6)); // farm 15 carrots, 4 done
    Load();
    game.RunFrames(1);
    Open();
    EXPECT_EQ(StatusOf(1), "Done");
    EXPECT_EQ(Stage(1, "Task"), "");
    // The task names what is left, not the full quantity: 15 carrots less the 4 stored as
    // progress.
    EXPECT_EQ(Stage(2, "Task"), "Farm 11 Carrots");
    EXPECT_TRUE(Active(std::string(kActive) + "/Stage2/Stage2Gems"));
    EXPECT_EQ(StatusOf(2), "");
    EXPECT_EQ(StatusOf(3), "Locked");
    // A stage that waits for the one before it shows only the padlock; the level is shown when the
    // stage's turn has come but the player is too low.
    EXPECT_EQ(Stage(3, "Level"), "");
    EXPECT_TRUE(Active(std::string(kActive) + "/Reward1/Reward1Won"));
    EXPECT_FALSE(Active(std::string(kActive) + "/Reward2/Reward2Won"));
    EXPECT_EQ(Shown(std::string(kActive) + "/Reward2/Reward2Name"), "Star Magic Mask");
    EXPECT_EQ(Shown("UI Root/Events/Reward3/Reward3Name"), "Galaxy Mustang");
    const auto& panels = Window().eventInfoPanels;
    EXPECT_EQ(panels[0]->eventIcon->spriteName, "");  // a free run
    // Sprite names count from 1 and food ids from 0, so the carrots, id 1, use "food2".
    EXPECT_EQ(panels[1]->eventIcon->spriteName, "food2");
    EXPECT_EQ(panels[2]->eventIcon->spriteName, "icon_flag");
    EXPECT_EQ(panels[0]->statusIcon->spriteName, "icon_simple_tick");
    EXPECT_EQ(panels[2]->statusIcon->spriteName, "padlock");
    EXPECT_EQ(panels[1]->gemCost->UiLabel()->text(), "Finish for 50 gems");
    // Six hours were stored and some frames have run since, so a little less is left; the display
    // drops the started minute.
    EXPECT_EQ(Shown(std::string(kActive) + "/ActiveCountdown/EventCountdown"), "0d 5h 59m left");
    EXPECT_EQ(Window().activeEventTimerUI->timerDisplay->UiLabel()->fontSize(), 24);

    // Progress rewrites the current stage's task only.
    Model().IncrementFoodFarmed(IntIdArrayEventArgs({1, 3}));
    // The event's numbers are the food id and the amount: 3 more of food 1 take the 11 left down
    // to 8.
    EXPECT_EQ(Stage(2, "Task"), "Farm 8 Carrots");
    // Read from the label itself, which gives the text whether or not it is drawn; Shown would
    // give nothing for a hidden label.
    EXPECT_EQ(panels[2]->eventDescription->UiLabel()->text(), "Win 25 races");
}

TEST_F(TimedEventWindowTest, TheCurrentStageBelowItsLevelShowsTheLevelAndHidesTheCountdown) {
    StoreLevel(1);
    StoreChain(0, 1, TimedEventState::INACTIVE, 0, "");
    Load();
    game.RunFrames(1);
    Open();
    EXPECT_EQ(Stage(2, "Level"), "Opens at level 2");
    EXPECT_EQ(StatusOf(2), "");
    EXPECT_FALSE(Active(std::string(kActive) + "/ActiveCountdown"));
    EXPECT_EQ(StatusOf(3), "Locked");
}

TEST_F(TimedEventWindowTest, TheTaskTermsFollowTheTaskKind) {
    // The panel is filled by direct calls, so the window need not be open and the texts are read
    // from the labels, not by path.
    Load();
    auto& panel = *Window().eventInfoPanels[0];
    struct Case {
        TimedEventType type;
        int quantity, level;
        const char* text;
    };
    // For a free run the level field carries the distance, 500 m, and the quantity the number of
    // runs. The last row casts a value without a text of its own, which must fall back to the raw
    // numbers.
    const Case cases[] = {
        {TimedEventType::RACE, 5, 1, "Win 5 races"},
        {TimedEventType::FREE_RUN, 3, 500, "Run 500 m in a free run 3 times"},
        {TimedEventType::COLLECT_HORSESHOES, 7000, 0, "Collect 7000 horseshoes"},
        {static_cast<TimedEventType>(9), 2, 3, "Event type: 9, quantity: 2, level: 3"},
    };
    for (const Case& c : cases) {
        panel.SetEventDescription(c.type, c.quantity, c.level);
        EXPECT_EQ(panel.eventDescription->UiLabel()->text(), c.text);
    }
    EXPECT_EQ(TimedEventStagePanel::GetFoodName(4), "Watermelon");
    EXPECT_EQ(TimedEventStagePanel::GetFoodName(7), "Food type 7");
}

TEST_F(TimedEventWindowTest, FoodAndCurrencyRewardsShowTheirSpriteAndAmount) {
    Load();
    auto& panel = *Window().eventRewardPanels[0];
    // The arguments are the kind, the food id, the accessory id and the amount; the id that does
    // not fit the kind is left 0.
    panel.SetReward(TimedEventReward(EventRewardType::GEMS, 0, 0, 12));
    EXPECT_EQ(panel.rewardSprite->spriteName, "crystal");
    EXPECT_TRUE(panel.rewardSprite->gameObject().activeSelf());
    EXPECT_EQ(panel.rewardQuantity->text(), "12");
    EXPECT_EQ(panel.nameLabel->UiLabel()->text(), "12 Gems");
    panel.SetReward(TimedEventReward(EventRewardType::FOOD, 4, 0, 3));
    EXPECT_EQ(panel.rewardSprite->spriteName, "food5");
    EXPECT_EQ(panel.nameLabel->UiLabel()->text(), "3 Watermelons");
    // The same panel is used again, so the sprite and amount left by the food reward must be
    // hidden, not just left unset.
    panel.SetReward(TimedEventReward(EventRewardType::ACCESSORY, 0, 6, 1));
    EXPECT_FALSE(panel.rewardSprite->gameObject().activeSelf());
    EXPECT_FALSE(panel.rewardQuantity->gameObject().activeSelf());
    EXPECT_EQ(panel.nameLabel->UiLabel()->text(), "Spotty Mask");
}

TEST_F(TimedEventWindowTest, APassedDelayStartsTheStageWithinHalfASecondEvenAtTheScenesStart) {
    StoreLevel(4);
    StoreChain(1, 0, TimedEventState::DELAYED, 0, HoursFromNow(-0.01));
    Load();
    // The delay ended 36 seconds ago, yet loading alone does not start the stage; the poll does,
    // and 0.55 seconds is just enough for its half-second step.
    EXPECT_EQ(Model().Stage().State, TimedEventState::DELAYED);
    game.RunFor(0.55);
    EXPECT_EQ(Model().Stage().State, TimedEventState::ACTIVE);
    EXPECT_EQ(Protected().GetString(TimedEventModel::CURRENT_EVENT_TIMER_KEY, ""), HoursFromNow(8));
}

TEST_F(TimedEventWindowTest, AnExpiredStageFailsWithinHalfASecondAndTheNextEventIsRefilledLater) {
    StoreLevel(7);
    StoreChain(1, 1, TimedEventState::ACTIVE, 4, HoursFromNow(1));
    Load();
    game.RunFrames(1);
    Open();
    EXPECT_EQ(Stage(2, "Task"), "Farm 11 Carrots");
    // The stage had an hour left when stored and Open has used some of it, so one more hour puts
    // the clock past its end.
    game.SetClock(game.Clock() + std::chrono::hours(1));
    int frames = 0;
    // The cap of 40 frames ends the loop if the event never fails; the assertion below then
    // reports it instead of the test hanging.
    while (Model().currentTimedEvent() == 1 && frames < 40) {
        game.RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(Model().currentTimedEvent(), 2);
    EXPECT_LE(frames, 31) << "failed within half a second";
    EXPECT_EQ(Model().Stage().State, TimedEventState::DELAYED);
    // Refilled a quarter of a second after the move.
    game.RunFor(0.2);
    // At 0.2 seconds the panel still holds the failed event's first task. The next 0.1 passes the
    // quarter second, and the new event's task appears.
    EXPECT_EQ(Window().eventInfoPanels[0]->eventDescription->UiLabel()->text(), "Run 500 m in a free run 15 times");
    game.RunFor(0.1);
    EXPECT_EQ(Window().eventInfoPanels[0]->eventDescription->UiLabel()->text(), "Collect 2000 horseshoes");
    // Its delay is watched in turn.
    game.SetClock(game.Clock() + std::chrono::minutes(7));
    game.RunFor(0.55);
    EXPECT_EQ(Model().Stage().State, TimedEventState::ACTIVE);
}

TEST_F(TimedEventWindowTest, AStageThatRanOutWhileTheGameWasClosedFailsHalfASecondAfterTheStart) {
    StoreLevel(2);
    StoreChain(0, 1, TimedEventState::ACTIVE, 3, HoursFromNow(-2));
    Load();
    EXPECT_EQ(Model().currentTimedEvent(), 0);
    game.RunFor(0.55);
    EXPECT_EQ(Model().currentTimedEvent(), 1);
    // Checks the stored value as well as the model, so the failure would survive another start.
    // The default of -1 matches no event.
    EXPECT_EQ(Protected().GetInt(TimedEventModel::CURRENT_EVENT_KEY, -1), 1);
}

TEST_F(TimedEventWindowTest, OneExpiryPollWatchesTheStagesThatFollow) {
    StoreLevel(5);
    StoreChain(1, 0, TimedEventState::ACTIVE, 0, HoursFromNow(1));
    Load();
    game.RunFrames(1);
    Hub().CurrencyBank().AddGems(100);
    // Pays to finish the stage before its hour is up. The next stage starts at once with its own
    // timer, and the poll running since the load has to catch that one too.
    game.Find<TimedEventController>()->UseGemsToFinishEvent();
    ASSERT_EQ(Model().currentStage(), 1);
    ASSERT_EQ(Model().Stage().State, TimedEventState::ACTIVE);
    game.SetClock(game.Clock() + std::chrono::hours(7));
    game.RunFor(0.55);
    EXPECT_EQ(Model().currentTimedEvent(), 2);
}

TEST_F(TimedEventWindowTest, TheAlertShowsForANewPlayerAndClearsOnceSeen) {
    Load();
    engine::GameObject& alert = *Window().alertIcons.front();
    EXPECT_TRUE(alert.activeSelf());
    engine::GameObject& group = alert.transform().parent()->parent()->gameObject();
    Window().Show();
    game.RunFrames(5);
    // The default of -1 shows that nothing has been written yet; a stored 0 means that the alert
    // was seen.
    EXPECT_EQ(Plain().GetInt(TimedEventUI::ALERT_ACTIVE_KEY, -1), -1) << "not seen while its mark is up";
    // Hiding the group above the mark, with the window still open, is what lets the window count
    // the alert as seen.
    group.SetActive(false);
    game.RunFrames(2);
    EXPECT_EQ(Plain().GetInt(TimedEventUI::ALERT_ACTIVE_KEY, -1), 0);
    EXPECT_FALSE(alert.activeSelf());
    // While the window is open a change raises no mark.
    Window().ShowAlert();
    EXPECT_FALSE(alert.activeSelf());
    Window().Hide();
    Window().ShowAlert();
    EXPECT_TRUE(alert.activeSelf());

    Load();
    // Asks the window again, because the reference taken above belongs to the scene that was just
    // replaced.
    EXPECT_FALSE(Window().alertIcons.front()->activeSelf()) << "seen: no mark at the next start";
}

TEST_F(TimedEventWindowTest, TheGemButtonFinishesTheStage) {
    StoreLevel(1);
    Load();
    game.RunFrames(1);
    Open();
    engine::GameObject* gems = engine::GameObject::Find(std::string(kActive) + "/Stage1/Stage1Gems");
    ASSERT_NE(gems, nullptr);
    ASSERT_TRUE(game.Tap(*gems));
    EXPECT_EQ(Model().currentStage(), 0) << "short of gems";
    // The shell opened the gem store in the window's place: the store is closed, the window
    // opened again.
    game.RunFor(1);
    auto* store = engine::GameObject::Find("UI Root/CurrencyStore/GemPacks/CloseStore");
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(game.Tap(*store));
    game.RunFor(1);
    Hub().CurrencyBank().AddGems(100);
    Open();
    // The pointer found earlier still holds, since the scene was not loaded again in between.
    ASSERT_TRUE(game.Tap(*gems));
    EXPECT_EQ(Model().currentStage(), 1);
    game.RunFor(0.5);
    EXPECT_EQ(StatusOf(1), "Done");
    // The player is still at level 1 and the second stage opens at level 2, so its task stays
    // hidden.
    EXPECT_EQ(Stage(2, "Task"), "");
}

}
}

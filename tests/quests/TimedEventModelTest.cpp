/*
 * Drives the timed event chain through a freshly built hub and checks the result in the model, the
 * protected prefs and the raised events. Most tests first store a player level and the chain's
 * keys, then call Load, since the model takes its position, state, progress and end time from the
 * store while the hub is built. After that they report play through the model, the quests, the
 * currency bank or the race events. A filled stage pays its reward and opens the next one, while a
 * late one fails along with the rest of its event. The stage objects belong to a table that
 * outlives a hub, so what they remember must not leak into the next Load.
 */
#include "tests/quests/TimedEventFixture.h"

#include "tests/support/EventRecorder.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/tables/HorseCurveData.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "quests/level/QuestsModel.h"
#include "ui/DialogPanel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>

namespace timedtest {
namespace {

using namespace QuillmoorGames::Stallwend;
using QuillmoorGames::TimeProvider;

class TimedEventModelTest : public TimedEventScene {};

// With nothing stored, the chain begins at event 0, stage 0, and the start check lets it run at
// once. The stored state 2 is ACTIVE, and only the active timer exists because this first stage
// has no waiting phase.
TEST_F(TimedEventModelTest, NewPlayersFirstHubStartsTheFirstStageForEightHours) {
    Load();
    EXPECT_EQ(Model().currentTimedEvent(), 0);
    EXPECT_EQ(Model().currentStage(), 0);
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STATE_KEY), 2);
    EXPECT_EQ(StoredTimer(), HoursFromNow(8));
    ASSERT_TRUE(Model().activeEventTimer());
    EXPECT_FALSE(Model().delayedEventTimer());
}

TEST_F(TimedEventModelTest, StageAboveThePlayersLevelWaitsForTheLevelUpThatReachesIt) {
    StoreChain(0, 1, TimedEventState::INACTIVE); // needs level 2
    Load();
    EXPECT_EQ(Stage().State, TimedEventState::INACTIVE);
    EXPECT_FALSE(Model().activeEventTimer());
    EXPECT_EQ(StoredTimer(), "");

    // The XP curve is cumulative and indexed from zero: entry 1 is the total that lifts a level 1
    // player to level 2, which this stage needs. The level-up alone has to start the stage,
    // without another Load.
    Hub().XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[1]);
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STATE_KEY), 2);
    EXPECT_EQ(StoredTimer(), HoursFromNow(6)); // a second stage never waits
}

TEST_F(TimedEventModelTest, FirstStagesFromTheSecondEventOnWaitSixMinutes) {
    StoreLevel(4);
    StoreChain(1, 0, TimedEventState::INACTIVE);
    Load();
    EXPECT_EQ(Stage().State, TimedEventState::DELAYED);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STATE_KEY), 1);
    ASSERT_TRUE(Model().delayedEventTimer());
    // The wait shares its stored key with the running time, so the same entry holds the end of the
    // delay now and the end of the stage later.
    EXPECT_EQ(StoredTimer(), engine::DateText::ToStorage(TimeProvider::Now().AddMinutes(6)));
    EXPECT_FALSE(Model().activeEventTimer());

    // Ends the wait by hand instead of running six minutes of game time. The stage then gets its
    // full eight hours counted from now, and the delay's end is overwritten.
    Model().StartEventTimer();
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE);
    EXPECT_EQ(StoredTimer(), HoursFromNow(8));
}

// One row per task: the stage played, what is reported and how much it should count.
struct CountCase {
    const char* name;
    // Event and stage count from zero, and the level is the one that stage requires. In these rows
    // it follows 3 * event + stage + 1: event 5, stage 1 gives 17.
    int event, stage, level;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The hub is
    // passed next to the model because horseshoes are reported by changing the bank's total, not
    // by calling the model.
    void (*report)(TimedEventModel&, OversightModel&);
    // Progress expected on the same stage after the report. A row must not fill its stage, because
    // the model would then move on and the check would read the next stage's progress.
    int expected;
};

// The meaning of the reported array depends on the call: fed takes one food id, farmed takes a
// food id and an amount, race takes 1 for a win or 0 for a loss, and free run takes the distance.
// A fed report with two entries is malformed and counts nothing.
const CountCase kCountCases[] = {
    {"own food fed counts one", 0, 0, 1, [](TimedEventModel& m, OversightModel&) { m.IncrementHorseFed(IntIdArrayEventArgs({0})); }, 1},
    {"other food fed", 0, 0, 1, [](TimedEventModel& m, OversightModel&) { m.IncrementHorseFed(IntIdArrayEventArgs({1})); }, 0},
    {"feeding with bad data", 0, 0, 1, [](TimedEventModel& m, OversightModel&) { m.IncrementHorseFed(IntIdArrayEventArgs({0, 1})); }, 0},
    {"a race on a feeding stage", 0, 0, 1, [](TimedEventModel& m, OversightModel&) { m.IncrementRace(IntIdArrayEventArgs({1})); }, 0},
    {"own food farmed by amount", 1, 1, 5, [](TimedEventModel& m, OversightModel&) { m.IncrementFoodFarmed(IntIdArrayEventArgs({1, 3})); }, 3},
    {"other food farmed", 1, 1, 5, [](TimedEventModel& m, OversightModel&) { m.IncrementFoodFarmed(IntIdArrayEventArgs({0, 3})); }, 0},
    {"farmed over the target caps", 1, 1, 5, [](TimedEventModel& m, OversightModel&) { m.IncrementFoodFarmed(IntIdArrayEventArgs({1, 14})); m.IncrementFoodFarmed(IntIdArrayEventArgs({1, 0})); }, 14},
    {"won race on a won-only stage", 1, 2, 6, [](TimedEventModel& m, OversightModel&) { m.IncrementRace(IntIdArrayEventArgs({1})); }, 1},
    {"lost race on a won-only stage", 1, 2, 6, [](TimedEventModel& m, OversightModel&) { m.IncrementRace(IntIdArrayEventArgs({0})); }, 0},
    {"lost race on an any-race stage", 5, 1, 17, [](TimedEventModel& m, OversightModel&) { m.IncrementRace(IntIdArrayEventArgs({0})); }, 1},
    {"any free run", 0, 1, 2, [](TimedEventModel& m, OversightModel&) { m.IncrementFreeRun(IntIdArrayEventArgs({3})); }, 1},
    {"free run at the distance", 1, 0, 4, [](TimedEventModel& m, OversightModel&) { m.IncrementFreeRun(IntIdArrayEventArgs({500})); }, 1},
    {"free run short of the distance", 1, 0, 4, [](TimedEventModel& m, OversightModel&) { m.IncrementFreeRun(IntIdArrayEventArgs({499})); }, 0},
    {"horseshoes by the rise", 0, 2, 3, [](TimedEventModel&, OversightModel& h) { h.CurrencyBank().AddHorseshoes(120); }, 120},
    {"spending never lowers", 0, 2, 3, [](TimedEventModel&, OversightModel& h) { h.CurrencyBank().AddHorseshoes(120); h.CurrencyBank().UseHorseshoes(50); }, 120},
    {"horseshoes while ignored", 0, 2, 3, [](TimedEventModel& m, OversightModel& h) { m.ignoreHorseshoeReward = true; h.CurrencyBank().AddHorseshoes(120); }, 0},
};

TEST_F(TimedEventModelTest, EachTaskCountsOnlyItsOwnReports) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        StoreLevel(c.level);
        // Every round rewrites all the chain's keys, progress included, so nothing counted in the
        // previous row carries over. The end lies an hour ahead to keep the report from being
        // treated as late.
        StoreChain(c.event, c.stage, TimedEventState::ACTIVE, 0, HoursFromNow(1));
        Load();
        ASSERT_EQ(Stage().State, TimedEventState::ACTIVE);
        // Attached after Load so that it hears only what the report causes. It lives inside the
        // loop because every Load brings a new hub and model to listen to.
        test::EventRecorder<TimedEventModel&, const EventArgs&> progress(Model().OnEventProgressMade);
        c.report(Model(), Hub());
        EXPECT_EQ(Stage().Progress(), c.expected);
        EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY), c.expected);
        // Only whether the event was raised is compared, not how often, since some rows report
        // twice. A report that counts nothing must stay silent.
        EXPECT_EQ(progress.Count() > 0, c.expected > 0);
    }
}

// The quests' reports of real play count; what the quest completer does for the player does not.
TEST_F(TimedEventModelTest, TheLevelQuestsReportsReachTheStage) {
    struct Case {
        const char* name;
        int event, stage, level;
        void (*report)(QuestsModel&);
        int expected;
    };
    // The last argument tells whether the completer did the work, and only the second row sets it.
    // The free run of 600 clears the distance of 500 at which the same stage counts a run in the
    // table above.
    const Case cases[] = {
        {"fed", 0, 0, 1, [](QuestsModel& q) { q.AddToFeedCount(FoodType::APPLE, false); }, 1},
        {"fed by the completer", 0, 0, 1, [](QuestsModel& q) { q.AddToFeedCount(FoodType::APPLE, true); }, 0},
        {"farmed", 1, 1, 5, [](QuestsModel& q) { q.AddToFarmFoodCount(1, 2, false); }, 2},
        {"won race", 1, 2, 6, [](QuestsModel& q) { q.IncrementRacesCompleteCount(true, false); }, 1},
        {"free run", 1, 0, 4, [](QuestsModel& q) { q.IncrementFreeRunsCompleteCount(600, false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLevel(c.level);
        StoreChain(c.event, c.stage, TimedEventState::ACTIVE, 0, HoursFromNow(1));
        Load();
        auto* quests = Hub().Model<QuestsModel>();
        ASSERT_NE(quests, nullptr);
        // The timed event model is not called here: the report has to travel from the quests model
        // to the stage through the hub's own wiring.
        c.report(*quests);
        EXPECT_EQ(Stage().Progress(), c.expected);
    }
}

TEST_F(TimedEventModelTest, AnIncrementOfNothingIsNeitherStoredNorAnnounced) {
    StoreLevel(5);
    StoreChain(1, 1, TimedEventState::ACTIVE, 4, HoursFromNow(1));
    Load();
    int raised = 0;
    auto token = Model().OnEventProgressMade.Subscribe([&](TimedEventModel&, const EventArgs&) { ++raised; });
    // A marker written behind the model's back. The model still holds 4, so a save during the
    // empty increment would replace the 99 and give itself away.
    game.runtime().GetProtectedPrefs().SetInt(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY, 99);
    Model().UpdateEventProgress(0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY), 99);
    EXPECT_EQ(Stage().Progress(), 4);
}

TEST_F(TimedEventModelTest, LateIncrementFailsTheEventAndTheNextEventBegins) {
    StoreLevel(4);
    // An end 0.01 hours back is 36 seconds ago, so the stage is still stored as ACTIVE although
    // its time is over. The next report has to notice this.
    StoreChain(0, 1, TimedEventState::ACTIVE, 3, HoursFromNow(-0.01));
    Load();
    Model().IncrementFreeRun(IntIdArrayEventArgs({10}));
    EXPECT_EQ(TableStage(1).State, TimedEventState::FAILED);
    // The stage that was never reached fails too, because one late stage ends the whole event.
    // Positions in the table run on across events, three stages to each, so 1 and 2 are the last
    // two of event 0.
    EXPECT_EQ(TableStage(2).State, TimedEventState::FAILED);
    EXPECT_EQ(Model().currentTimedEvent(), 1);
    EXPECT_EQ(Model().currentStage(), 0);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_KEY), 1);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STAGE_KEY), 0);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY), 0);
    // Level 4 is what event 1 asks for, so its first stage goes straight into the wait and only
    // the delay timer runs.
    EXPECT_EQ(Stage().State, TimedEventState::DELAYED);
    EXPECT_FALSE(Model().activeEventTimer());
}

TEST_F(TimedEventModelTest, FailingFromThePollSkipsTheRestOfTheEventWithoutReward) {
    StoreLevel(3);
    StoreChain(0, 0, TimedEventState::ACTIVE, 3, HoursFromNow(-1));
    Load();
    const int unlockedBefore = MainScene::UnlockedAccessoryHolder::Instance().GetNumUnlockedItemsForAll();
    int next = 0;
    auto token = Model().OnNextTimedEvent.Subscribe([&](TimedEventModel&, const EventArgs&) { ++next; });
    Model().FailTimedEvent();
    // Three stages fail but the move to the next event is announced once.
    EXPECT_EQ(next, 1);
    for (int p : {0, 1, 2}) EXPECT_EQ(TableStage(p).State, TimedEventState::FAILED);
    EXPECT_EQ(Model().currentTimedEvent(), 1);
    EXPECT_EQ(MainScene::UnlockedAccessoryHolder::Instance().GetNumUnlockedItemsForAll(), unlockedBefore);
    // Horse 200 is the reward of this event's last stage. Failing that stage along with the others
    // must not unlock it.
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(200)->PromoUnlocked());
    // Below the next event's level, its first stage waits.
    EXPECT_EQ(Stage().State, TimedEventState::INACTIVE);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STATE_KEY), 0);
}

TEST_F(TimedEventModelTest, AccessoryRewardOfAnEarlyStageShowsAToastAndOpensTheNextStage) {
    StoreLevel(2);
    // The stage needs 15 feedings, so 14 stored plus the one reported below completes it. Level 2
    // is stored because the following stage requires it and should start immediately.
    StoreChain(0, 0, TimedEventState::ACTIVE, 14, HoursFromNow(1));
    Load();
    int nextStage = 0;
    auto token = Model().OnNextEventStage.Subscribe([&](TimedEventModel&, const EventArgs&) { ++nextStage; });
    Model().IncrementHorseFed(IntIdArrayEventArgs({0}));
    EXPECT_EQ(nextStage, 1);
    EXPECT_EQ(TableStage(0).State, TimedEventState::COMPLETED);
    EXPECT_EQ(Model().currentStage(), 1);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STAGE_KEY), 1);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY), 0);
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE); // level 2 reached: no delay for stage 2
    const auto unlocked = MainScene::UnlockedAccessoryHolder::Instance().GetHorseUnlockedItems(0);
    // The reward is looked up under horse 0, since accessories are unlocked for a particular
    // horse.
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), Accessory(AccessoryType::LEG, 11)), unlocked.end());
    game.RunFrames(30);
    EXPECT_EQ(Toast(), "Butterfly Leg Wraps unlocked!");
    EXPECT_EQ(Alert(), -1); // the main scene leaves the alert alone
}

TEST_F(TimedEventModelTest, HorseRewardOfTheLastStageOpensTheDialogThenAnnouncesTheHorse) {
    StoreLevel(3);
    StoreChain(0, 2, TimedEventState::ACTIVE, 7400, HoursFromNow(1));
    Load();
    // The scene settles a moment before a window comes by itself.
    game.RunFor(1.0);
    std::vector<std::string> order;
    int unlockedId = -1;
    auto token = Model().OnHorseUnlocked.Subscribe([&](TimedEventModel& model, const IntIdEventArgs& args) {
        // Notes whether the dialog already existed when the horse was announced. Listeners may
        // rely on that order, and checking after the call could not tell the two apart.
        order.push_back(model.rewardDialog() ? "unlocked after dialog" : "unlocked without dialog");
        unlockedId = args.ID;
    });
    // The total rises by 100, taking the progress from 7400 to the target of 7500. The bank's own
    // change completes the stage inside this call, so the checks below need no frames in between.
    Hub().CurrencyBank().AddHorseshoes(100);
    EXPECT_EQ(order, std::vector<std::string>{"unlocked after dialog"});
    EXPECT_EQ(unlockedId, 200);
    EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(200)->PromoUnlocked());
    EXPECT_EQ(Model().currentTimedEvent(), 1);

    DialogPanel* dialog = Model().rewardDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().name, "Dialog3(Clone)");
    EXPECT_EQ(dialog->transform().localPosition(), engine::Vector3(0, 0, -1000));
    for (auto* widget : dialog->gameObject().GetComponentsInChildren<engine::ui::UIWidget>(true))
        EXPECT_GE(widget->depth, 20);
    game.RunFrames(60);
    EXPECT_EQ(dialog->header->GetComponent<engine::ui::UILabel>()->text(), "Event Completed");
    EXPECT_EQ(dialog->body->GetComponent<engine::ui::UILabel>()->text(), "Night Mustang unlocked!");

    // Kept before the tap because the model drops its pointer when the button is pressed, while
    // the object itself goes away later. This reference turns false once the object is destroyed.
    engine::Ref<engine::GameObject> shown(&dialog->gameObject());
    ASSERT_TRUE(game.Tap(dialog->button1->gameObject()));
    EXPECT_EQ(Model().rewardDialog(), nullptr);
    game.RunFor(2.1);
    EXPECT_FALSE(shown);
}

// The table pays only accessories and horses; the other kinds are tried on a stage changed here.
TEST_F(TimedEventModelTest, FoodGemAndHorseshoeRewardsArePaidQuietly) {
    struct Case {
        EventRewardType type;
        int subType, quantity;
    };
    for (const Case c : {Case{EventRewardType::FOOD, 2, 4}, Case{EventRewardType::GEMS, 0, 7},
                         Case{EventRewardType::HORSESHOES, 0, 900}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        StoreLevel(1);
        StoreChain(0, 0, TimedEventState::ACTIVE, 14, HoursFromNow(1));
        // Must come before Load and works because the model uses the table's own stage objects,
        // not values from the store. Food subtype 2 is the banana counted below.
        TableStage(0).Reward = TimedEventReward(c.type, c.subType, 0, c.quantity);
        Load();
        auto* food = Hub().Model<FoodBank>();
        const int bananas = food->GetAmountOfFoodType(FoodType::BANANA);
        const int gems = Hub().CurrencyBank().GemsTotal(), shoes = Hub().CurrencyBank().HorseshoesTotal();
        Model().IncrementHorseFed(IntIdArrayEventArgs({0}));
        // All three balances are checked in every round, so a reward paid into the wrong one, or
        // into two at once, shows up as an unexpected difference.
        EXPECT_EQ(food->GetAmountOfFoodType(FoodType::BANANA) - bananas, c.type == EventRewardType::FOOD ? 4 : 0);
        EXPECT_EQ(Hub().CurrencyBank().GemsTotal() - gems, c.type == EventRewardType::GEMS ? 7 : 0);
        EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal() - shoes, c.type == EventRewardType::HORSESHOES ? 900 : 0);
        game.RunFrames(30);
        EXPECT_EQ(Toast(), "");
        EXPECT_EQ(Model().currentStage(), 1);
        EXPECT_EQ(Stage().Progress(), 0); // the paid horseshoes never count
    }
}

TEST_F(TimedEventModelTest, GemsFinishOnlyARunningStage) {
    withMainView = true;
    StoreLevel(1);
    StoreChain(0, 0, TimedEventState::ACTIVE, 0, HoursFromNow(1));
    Load();
    // Empties the starting balance so the sums below are exact: 10 gems are short of the price of
    // 25, and 20 more make 30, leaving 5.
    ASSERT_TRUE(Hub().CurrencyBank().UseGems(Hub().CurrencyBank().GemsTotal()));
    Hub().CurrencyBank().AddGems(10);
    Model().UseGems(); // 25 needed
    EXPECT_EQ(Model().currentStage(), 0);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 10);
    // A purchase that cannot be paid leaves the gems and the stage alone and opens the shop on its
    // gems page instead.
    EXPECT_EQ(game.Find<hubtest::RecordingShop>()->opened, std::vector<std::string>{"gems"});
    Hub().CurrencyBank().AddGems(20);
    Model().UseGems();
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 5);
    EXPECT_EQ(Model().currentStage(), 1);
}

TEST_F(TimedEventModelTest, StageFilledDuringARaceCompletesAtTheFinish) {
    // Has to be set before Load, because the race manager is created while the hub is being built
    // and the model listens to its start and finish.
    inRace = true;
    StoreLevel(6);
    StoreChain(1, 2, TimedEventState::ACTIVE, 24, HoursFromNow(1));
    Load();
    game.RunFor(1.0);
    Race().RaceStarted.Raise();
    // This win is the 25th and fills the stage, yet between start and finish the completion is
    // held back: only the progress is stored, with no reward, dialog or alert.
    Model().IncrementRace(IntIdArrayEventArgs({1}));
    EXPECT_EQ(Model().currentTimedEvent(), 1);
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY), 25); // kept should the race be left
    EXPECT_EQ(Model().rewardDialog(), nullptr);
    EXPECT_EQ(Alert(), -1);

    Race().RaceFinished.Raise();
    EXPECT_EQ(Model().currentTimedEvent(), 2);
    EXPECT_NE(Model().rewardDialog(), nullptr);
    EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(201)->PromoUnlocked());
    EXPECT_EQ(Alert(), 1); // a move in the race scene
}

TEST_F(TimedEventModelTest, StageFilledInARaceLeftEarlyCompletesAtTheNextLoadEvenWhenItsTimeRanOut) {
    inRace = true;
    StoreLevel(2);
    StoreChain(0, 0, TimedEventState::ACTIVE, 14, HoursFromNow(0.5));
    Load();
    Race().RaceStarted.Raise();
    Model().IncrementHorseFed(IntIdArrayEventArgs({0}));
    EXPECT_EQ(Model().currentStage(), 0);

    // The player leaves before the finish; the next scene is built an hour later.
    inRace = false;
    // The stored end was half an hour ahead, so it is now half an hour past. The stored progress
    // is already full at 15, and the load has to look at that before the expired time, or the
    // earned reward would be lost.
    game.SetClock(game.Clock() + std::chrono::hours(1));
    Load();
    EXPECT_EQ(Model().currentStage(), 1);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STAGE_KEY), 1);
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE);
    game.RunFrames(30);
    EXPECT_EQ(Toast(), "Butterfly Leg Wraps unlocked!");
}

TEST_F(TimedEventModelTest, TheChainEndsForGoodAndEveryLoadRepeatsItsEnd) {
    withMainView = true;
    StoreLevel(36);
    StoreChain(11, 2, TimedEventState::ACTIVE, 0, HoursFromNow(-1));
    Load();
    Model().FailTimedEvent();
    // Failing the very last stage stores 3, COMPLETED, instead of FAILED, and the event index
    // stays at 11. There is no event to move on to, so this state marks the end of the chain.
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STATE_KEY), 3);
    EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_KEY), 11);
    EXPECT_EQ(Model().currentTimedEvent(), 11);

    // The last timer is still held: neither gems nor progress may pay the last horse again.
    Hub().CurrencyBank().AddGems(1000);
    const int gems = Hub().CurrencyBank().GemsTotal();
    Model().UseGems();
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems);
    Model().CompleteTimedEvent();
    // Horse 211 is the last event's reward, following the pattern of 200 for event 0 and 201 for
    // event 1.
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(211)->PromoUnlocked());

    for (int load = 0; load < 2; ++load) {
        // Puts FAILED back into the store before each load. The load has to turn it into COMPLETED
        // again, and a second pass shows that the outcome does not depend on how often the scene
        // is built.
        game.runtime().GetProtectedPrefs().SetInt(TimedEventModel::CURRENT_EVENT_STATE_KEY, 4);
        Load();
        EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STATE_KEY), 3);
        EXPECT_EQ(Stage().State, TimedEventState::COMPLETED);
        Model().IncrementFreeRun(IntIdArrayEventArgs({9000}));
        EXPECT_EQ(Stage().Progress(), 0);
    }
}

TEST_F(TimedEventModelTest, CompletedOrFailedStageStoredBeforeTheLastEventMovesOnAtLoad) {
    StoreLevel(4);
    // A finished stage can be left in the store without the move that should follow it. Load makes
    // up for that: stage 2 is the event's last, so the chain goes on to event 1, which waits at
    // level 4.
    StoreChain(0, 2, TimedEventState::COMPLETED);
    Load();
    EXPECT_EQ(Model().currentTimedEvent(), 1);
    EXPECT_EQ(Stage().State, TimedEventState::DELAYED);
}

TEST_F(TimedEventModelTest, OnlyTheRaceSceneRaisesTheAlert) {
    for (bool race : {false, true}) {
        SCOPED_TRACE(race);
        // The prefs survive a new scene, so the key is removed to make -1 mean that this round
        // raised no alert.
        game.runtime().GetPrefs().DeleteKey(TimedEventModel::ALERT_ACTIVE_KEY);
        inRace = race;
        StoreLevel(1);
        StoreChain(0, 0, TimedEventState::ACTIVE, 0, HoursFromNow(1));
        Load();
        Model().FailTimedEvent();
        EXPECT_EQ(Alert(), race ? 1 : -1);
    }
}

TEST_F(TimedEventModelTest, LevelUpHorseshoesDoNotCountTowardTheStageTheirLevelOpened) {
    StoreLevel(2);
    StoreChain(0, 2, TimedEventState::INACTIVE);
    Load();
    // The curve holds totals, so the difference between two entries is exactly the XP from level 2
    // to level 3. The stage must be open before the rewards are granted, or there would be nothing
    // for them to count toward.
    Hub().XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[2] - DifficultyCurves::PlayerXPandLevelCurve[1]);
    ASSERT_EQ(Stage().State, TimedEventState::ACTIVE);
    const int before = Hub().CurrencyBank().HorseshoesTotal();
    Hub().GrantLevelUpRewards(3);
    // Long enough for the reward to reach the bank and for the ignore flag to be lowered again.
    // The ten horseshoes added afterwards show that counting has resumed.
    game.RunFor(5.1);
    EXPECT_GT(Hub().CurrencyBank().HorseshoesTotal(), before);
    EXPECT_EQ(Stage().Progress(), 0);
    EXPECT_FALSE(Model().ignoreHorseshoeReward);
    Hub().CurrencyBank().AddHorseshoes(10);
    EXPECT_EQ(Stage().Progress(), 10);
}

TEST_F(TimedEventModelTest, NewHubReadsTheStoreNotTheStagesMemory) {
    StoreChain(0, 0, TimedEventState::ACTIVE, 3, HoursFromNow(1));
    Load();
    EXPECT_EQ(Stage().Progress(), 3);
    // Spoils the shared stage object while the store keeps 3 and ACTIVE. The next Load has to
    // overwrite both fields from the store.
    TableStage(0).SetProgress(10);
    TableStage(0).State = TimedEventState::FAILED;
    Load();
    EXPECT_EQ(Stage().Progress(), 3);
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE);
}

TEST_F(TimedEventModelTest, StageProgressIsCappedAtItsTarget) {
    // The fifth argument, 5, is the target: 7 is cut down to it, and a negative value is raised to
    // 0.
    TimedEventStage stage(1, 25, EventRewardType::GEMS, TimedEventType::RACE, 5, 0, 0, 1.0f, 0, 3);
    stage.SetProgress(7);
    EXPECT_EQ(stage.Progress(), 5);
    stage.SetProgress(-2);
    EXPECT_EQ(stage.Progress(), 0);
}

// A damaged or missing end of a running or waiting stage means no timer runs: the stage starts
// over from the start check rather than failing at once.
TEST_F(TimedEventModelTest, UnreadableStoredEndRestartsTheStageKeepingItsProgress) {
    struct Case {
        const char* name;
        int event, level;
        TimedEventState stored;
        TimedEventState expected;
        double hours;
    };
    // The third case changes state: a first stage from event 1 on passes through the start check
    // again, so it goes back to waiting although it had been running. Its 0.1 hours are the
    // six-minute delay. Event 0 has no delay and gets eight hours at once.
    for (const Case c : {Case{"running stage", 0, 1, TimedEventState::ACTIVE, TimedEventState::ACTIVE, 8},
                         Case{"waiting first stage", 1, 4, TimedEventState::DELAYED, TimedEventState::DELAYED, 0.1},
                         Case{"running first stage", 1, 4, TimedEventState::ACTIVE, TimedEventState::DELAYED, 0.1}}) {
        for (const char* text : {"", "2026-12-18 10:00", "garbage"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + text);
            StoreLevel(c.level);
            // The timer key is written in every round, replacing the valid end that the previous
            // round's load stored. Without that, later rounds would find a readable time.
            StoreChain(c.event, 0, c.stored, 4, std::string(text));
            Load();
            EXPECT_EQ(Model().currentTimedEvent(), c.event);
            EXPECT_EQ(Stage().State, c.expected);
            EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_STATE_KEY), static_cast<int>(c.expected));
            EXPECT_EQ(StoredTimer(), HoursFromNow(c.hours));
            EXPECT_EQ(Stage().Progress(), 4);
            EXPECT_EQ(Stored(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY), 4);
        }
    }
}

TEST_F(TimedEventModelTest, OutOfRangeStoredIndicesStartFromTheBeginning) {
    // Event, stage and state all lie outside their ranges. The indices fall back to 0 and the
    // stage starts as it does for a new player, so nothing is looked up beyond the table.
    StoreChain(40, 7, static_cast<TimedEventState>(9));
    Load();
    EXPECT_EQ(Model().currentTimedEvent(), 0);
    EXPECT_EQ(Model().currentStage(), 0);
    EXPECT_EQ(Stage().State, TimedEventState::ACTIVE);
}

TEST_F(TimedEventModelTest, ServesTheLevelRewardItsStageGate) {
    StoreLevel(3);
    StoreChain(0, 2, TimedEventState::ACTIVE, 0, HoursFromNow(1));
    Load();
    auto* gate = Hub().Model<TimedEventStageGate>();
    // The model is first cast to the interface and only then to void, because a base class part
    // can sit at a different address than the whole object. Equal addresses prove that the hub
    // hands out this very model and not a second gate.
    ASSERT_EQ(static_cast<void*>(gate), static_cast<void*>(static_cast<TimedEventStageGate*>(&Model())));
    EXPECT_EQ(gate->CurrentStageLevelRequirement(), 3);
    gate->SetIgnoreHorseshoeReward(true);
    EXPECT_TRUE(Model().ignoreHorseshoeReward);
}

}
}

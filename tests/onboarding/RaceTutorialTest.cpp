/*
 * Plays the race tutorial in the race scene and checks that its steps follow one another: a
 * welcome, a jump taught with time stopped, and a last step that points at a quest claim. The
 * current step is the tutorial event's activeFrame; tests read it and move it on by starting the
 * countdown, raising obstacle windows and touching the screen. Enter, StartRace and PassJump go in
 * that order, since each builds on the state left by the one before. The later tests ride to the
 * finish and check when scoreboard, notice and countdown appear.
 */
#include "tests/racing/RaceWorld.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/race/IndicatorJumpFrame.h"
#include "onboarding/race/RaceCompleteFrame.h"
#include "onboarding/race/RaceSceneEventController.h"
#include "onboarding/race/RaceWelcomeFrame.h"

#include "core/banks/XPandLevelBank.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/levelup/HorseLevelUpDue.h"
#include "mainscene/levelup/HorseLevelUpPanel.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/judge/ObstacleCollisionDetector.h"
#include "racing/powerups/powerupGUINew.h"
#include "racing/results/ScoreboardGUI.h"
#include "racing/states/StateRaceComplete.h"
#include "racing/states/StateReadyingUp.h"
#include "ui/WindowStack.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::GameMode;

// A first race: the race tutorial has not run on this profile.
racetest::Profile FirstRace(int level) {
    racetest::Profile profile;
    profile.level = level;
    profile.raceTutorialRun = false;
    return profile;
}

class RaceTutorial : public ::testing::Test {
protected:
    racetest::RaceWorld world{1, 7, true};

    void Enter(int level) {
        // The profile has not run the tutorial yet, and two frames let the scene start and put up
        // its first step.
        world.EnterOffline(GameMode::AI, FirstRace(level));
        world.Frames(2);
    }
    template <class F>
    auto With(F f) {
        // Calls such as FindObjectOfType and Input::Current take no runtime argument, so they go
        // through here to act on world 0's runtime.
        return world.With(0, f);
    }
    TutorialEvent* Event() {
        return With([] {
            for (auto* event : engine::Object::FindObjectsOfType<TutorialEvent>())
                if (event->uniqueEventName == RaceSceneEventController::EVENT_NAME) return event;
            // The cast gives both returns the same type, which the lambda's deduced return type
            // requires.
            return static_cast<TutorialEvent*>(nullptr);
        });
    }
    template <class T>
    T* Active() {
        // Null means either that there is no event or that another step is active, so a non-null
        // result proves both the event and its step.
        TutorialEvent* event = Event();
        return event ? dynamic_cast<T*>(event->activeFrame.Get()) : nullptr;
    }
    double TimeScale() { return world.Rt(0).GetTime().timeScale(); }
    RaceHorseController& Horse() { return *world.Manager(0).LocalRacehorse(); }
    void Zone(bool clearable) {
        // The detector's event is raised directly, so a test picks the moment and kind of a window
        // without riding up to an obstacle.
        With([&] { Horse().obstacleCollisionDetector->ZoneEntered.Raise(clearable); });
    }
    void Touch() {
        With([] { engine::input::Input::Current().InjectMouseDown(0); });
        // A frame between press and release lets the game see the button held down.
        world.Frames(1);
        With([] { engine::input::Input::Current().InjectMouseUp(0); });
    }
    void StartRace() {
        With([&] {
            world.Manager(0).rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown();
        });
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::ACTIVE; }, 5));
    }
    // The first good window, the tap, and time back to normal.
    void PassJump() {
        Zone(true);
        // This wait covers the ease to a stop and the point at which jumping is allowed again; the
        // one after the touch covers the ease back.
        world.RunFor(1.5);
        Touch();
        world.RunFor(1.0);
    }
};

TEST_F(RaceTutorial, RunsOnceAProfileAndMarksItBeforeAnyStep) {
    Enter(2);
    EXPECT_TRUE(world.Manager(0).tutorialActive);
    EXPECT_TRUE(With([&] { return world.Rt(0).GetProtectedPrefs().GetBool(RaceSceneEventController::RACING_TUTORIAL_DIRTY_KEY); }));
    EXPECT_NE(Active<RaceWelcomeFrame>(), nullptr) << "the welcome greets the player before the countdown";

    // A second load on the same profile finds the flag set, so neither the controller nor the
    // event is left in the scene.
    With([&] { world.Rt(0).GetSceneManager().LoadScene("RacingScene"); });
    world.Frames(2);
    EXPECT_FALSE(world.Manager(0).tutorialActive);
    EXPECT_EQ(With([] { return engine::Object::FindObjectOfType<RaceSceneEventController>(); }), nullptr);
    EXPECT_EQ(Event(), nullptr);
}

TEST_F(RaceTutorial, AnEventBegunInAnEarlierRunIsNotShownAgain) {
    // Dirty without the switch's own flag: an older profile whose race tutorial was cut short.
    With([&] { world.Rt(0).GetProtectedPrefs().SetBool("tutorialracescene_event_isDirty", true); });
    // The event's own flag has to be set before the race is entered. It keeps the event away, and
    // the switch's flag is still written on this run.
    Enter(2);
    EXPECT_EQ(Event(), nullptr);
    EXPECT_TRUE(With([&] { return world.Rt(0).GetProtectedPrefs().GetBool(RaceSceneEventController::RACING_TUTORIAL_DIRTY_KEY); }));
}

TEST_F(RaceTutorial, TheWelcomeEndsWhenTheCountdownBegins) {
    Enter(2);
    ASSERT_NE(Active<RaceWelcomeFrame>(), nullptr);
    // The countdown, not a tap, moves the tutorial on: once the race is active the jump step has
    // replaced the welcome.
    StartRace();
    EXPECT_NE(Active<IndicatorJumpFrame>(), nullptr);
}

TEST_F(RaceTutorial, NoJumpBeforeTheFirstGoodWindowThenTheGameEasesToAStop) {
    Enter(2);
    StartRace();
    auto* jump = Active<IndicatorJumpFrame>();
    ASSERT_NE(jump, nullptr);
    EXPECT_FALSE(Horse().raceMovement->canJump) << "from the start of the run";
    // A window that cannot be cleared leaves both the jump lock and the time scale as they were.
    Zone(false);
    EXPECT_FALSE(Horse().raceMovement->canJump);
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);

    Zone(true);
    // The ease has to be measured in real time, because game time itself slows down as the scale
    // falls to 0. Halfway through, the scale lies around 0.5.
    world.RunFor(jump->timeScaleLerpTime / 2);
    EXPECT_GT(TimeScale(), 0.3);
    EXPECT_LT(TimeScale(), 0.7) << "eased over the lerp time, not cut";
    // The extra 0.05 s carries the run past the end of the ease, so that the scale can be compared
    // with exactly 0.
    world.RunFor(jump->timeScaleLerpTime / 2 + 0.05);
    EXPECT_DOUBLE_EQ(TimeScale(), 0.0);

    // A later window (true or not) changes nothing: only the first one acts.
    world.RunFor(1.5);
    Zone(false);
    Zone(true);
    EXPECT_DOUBLE_EQ(TimeScale(), 0.0);
    EXPECT_TRUE(Horse().raceMovement->canJump) << "allowed again just before the awaited tap";
    EXPECT_EQ(Active<IndicatorJumpFrame>(), jump) << "nothing but the tap ends the freeze";
}

// At the stopped jump only the jump answers: the power-ups, whose boost would end the stop
// without a jump, answer again once the race plays on after the step.
TEST_F(RaceTutorial, AtTheStoppedJumpOnlyTheJumpAnswers) {
    Enter(2);
    StartRace();
    Zone(true);
    world.RunFor(1.5);
    ASSERT_NE(Active<IndicatorJumpFrame>(), nullptr);
    auto* hud = With([] { return engine::Object::FindObjectOfType<RacingViewGUICallerScript>(); });
    ASSERT_TRUE(hud && hud->powerupGUI && hud->horseInputTrigger);
    // Reaches asks whether a tap would get to a control, so nothing is pressed and the freeze
    // stays in place.
    const auto reaches = [&](const engine::GameObject& control) {
        return With([&] { return engine::ui::UIEvents::Current().Reaches(control); });
    };
    EXPECT_TRUE(reaches(hud->horseInputTrigger->gameObject()));
    EXPECT_FALSE(reaches(*hud->powerupGUI->boostButton)) << "the boost at the stopped jump";
    Touch();
    world.RunFor(1.0);
    ASSERT_NE(Active<RaceCompleteFrame>(), nullptr);
    EXPECT_TRUE(reaches(*hud->powerupGUI->boostButton)) << "the race plays on";
}

TEST_F(RaceTutorial, TheTapEasesTimeBackToNormalAndEndsTheStep) {
    Enter(2);
    StartRace();
    auto* jump = Active<IndicatorJumpFrame>();
    ASSERT_NE(jump, nullptr);
    Zone(true);
    world.RunFor(1.5);
    ASSERT_DOUBLE_EQ(TimeScale(), 0.0);
    Touch();
    world.RunFor(jump->timeScaleLerpTime / 2);
    EXPECT_GT(TimeScale(), 0.2);
    EXPECT_LT(TimeScale(), 0.8);
    // The margin of 0.2 s leaves room for the step to end and the next one to become active after
    // the ease.
    world.RunFor(jump->timeScaleLerpTime / 2 + 0.2);
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
    EXPECT_NE(Active<RaceCompleteFrame>(), nullptr);
    EXPECT_TRUE(Horse().raceMovement->canJump);
}

TEST_F(RaceTutorial, LeavingTheSceneDuringTheFreezeGivesTimeBack) {
    Enter(2);
    StartRace();
    Zone(true);
    world.RunFor(1.0);
    ASSERT_DOUBLE_EQ(TimeScale(), 0.0);
    // No touch is made before the scene changes, so the step has to give time back on its way out;
    // otherwise the new scene would run with the scale at 0.
    With([&] { world.Rt(0).GetSceneManager().LoadScene("RacingScene"); });
    world.Frames(2);
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0) << "the global time scale outlives the scene";
}

TEST_F(RaceTutorial, TheResultsWaitForTheClaimOfTheRaceQuest) {
    Enter(2);  // level 2 has a race quest, which this race completes
    StartRace();
    PassJump();
    auto* complete = Active<RaceCompleteFrame>();
    ASSERT_NE(complete, nullptr);
    auto* hud = With([] { return engine::Object::FindObjectOfType<RacingViewGUICallerScript>(); });
    engine::ui::UIButton& claim = hud->questNotifier->claimButton();
    // The player's finish is reported (the race manager's RaceFinished); the board with the place
    // and the rewards comes in first, the quest's notice over it once the board has stood 2 s, and
    // its claim is offered as it comes.
    ASSERT_TRUE(world.RunUntil([&] { return Horse().hasCrossedFinishLine; }, 90));
    const auto boardIn = [&] { return With([&] { return hud->scoreboardShowing(); }); };
    ASSERT_TRUE(world.RunUntil(boardIn, 10));
    EXPECT_FALSE(hud->questNotifierShowing()) << "the board comes first";
    // The 2 s are counted from the frame in which the board was first seen, so the notice is still
    // away at the end of this run and then gets 2 s more to appear.
    world.RunFor(2.0);
    EXPECT_FALSE(hud->questNotifierShowing()) << "not before the board has stood 2 s";
    EXPECT_FALSE(claim.isEnabled());
    EXPECT_FALSE(complete->pointingArrow->active);
    ASSERT_TRUE(world.RunUntil([&] { return hud->questNotifierShowing(); }, 2));
    EXPECT_FALSE(With([&] { return engine::ui::UIEvents::Current().Reaches(hud->horseInputTrigger->gameObject()); }))
        << "the race is over: its jump answers no more beside the notice";
    ASSERT_TRUE(world.RunUntil([&] { return claim.isEnabled(); }, 1));
    EXPECT_TRUE(boardIn()) << "the board stands beside the claim";
    EXPECT_TRUE(world.RunUntil([&] { return complete->pointingArrow->active; }, 1)) << "once the notice is in";
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::COMPLETE; }, 10));
    // With no claim the count brings the race back to READYING_UP within 12 s, as the last test
    // shows, so 15 s without a change means that it is held.
    world.RunFor(15);
    EXPECT_EQ(world.State(0), RACESTATUS::COMPLETE) << "the results stay up until the claim";
    EXPECT_EQ(Active<RaceCompleteFrame>(), complete);
    auto* board = With([] { return engine::Object::FindObjectOfType<::ScoreboardGUI>(); });
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->timer->UiLabel()->text(), "") << "no count stands still while the results wait";
}

// A horse level-up pending at the first race's finish waits behind the race quest's notice: the
// board comes in, the notice over it with its claim once it has stood, and no second window comes
// beside the notice while the results wait for the claim.
TEST_F(RaceTutorial, APendingLevelUpWaitsBehindTheRaceQuestsClaim) {
    Enter(2);
    // The level is raised before the start, so the level-up is already pending when the race ends.
    With([&] { world.Manager(0).oversightModel->XpAndLevelBank().IncreaseHorseLevel(0); });
    StartRace();
    PassJump();
    auto* complete = Active<RaceCompleteFrame>();
    ASSERT_NE(complete, nullptr);
    auto* hud = With([] { return engine::Object::FindObjectOfType<RacingViewGUICallerScript>(); });
    ASSERT_TRUE(world.RunUntil([&] { return Horse().hasCrossedFinishLine; }, 90));
    ASSERT_TRUE(world.RunUntil([&] { return With([&] { return hud->scoreboardShowing(); }); }, 10));
    ASSERT_TRUE(world.RunUntil([&] { return hud->questNotifierShowing(); }, 5));
    ASSERT_TRUE(world.RunUntil([&] { return hud->questNotifier->claimButton().isEnabled(); }, 10));
    EXPECT_TRUE(With([&] { return hud->scoreboardShowing(); })) << "the board stands under the notice";
    EXPECT_TRUE(world.RunUntil([&] { return complete->pointingArrow->active; }, 1));
    world.RunFor(15);
    EXPECT_EQ(Active<RaceCompleteFrame>(), complete) << "the results wait for the claim";
    EXPECT_TRUE(hud->questNotifierShowing());
    EXPECT_FALSE(With([&] { return QuillmoorGames::Stallwend::WindowStack::IsOpen(hud->horseLevelUpPanel->gameObject()); }))
        << "one window at a time: the panel waits its turn";
    // A value of 0 counts as due here, not as none, and matches the 0 passed to
    // IncreaseHorseLevel.
    EXPECT_EQ(QuillmoorGames::Stallwend::MainScene::HorseLevelUpDue(world.Rt(0).GetPrefs()).Panel(), 0)
        << "kept as due, for the main scene the claim leads to";
    // The notice is cross-cast to Component to get at its game object, which is then compared by
    // address with the top window.
    EXPECT_EQ(With([] { return QuillmoorGames::Stallwend::WindowStack::TopWindow(); }),
              &dynamic_cast<engine::Component*>(hud->questNotifier.Get())->gameObject());
}

TEST_F(RaceTutorial, WithNoClaimOnOfferTheResultsCountDownAsAfterAnyRace) {
    Enter(1);  // no race quest at level 1
    StartRace();
    PassJump();
    auto* complete = Active<RaceCompleteFrame>();
    ASSERT_NE(complete, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::COMPLETE; }, 90));
    // The step ends by itself when there is no claim to wait for. It is still read below, so the
    // frame object must outlive its run.
    ASSERT_TRUE(world.RunUntil([&] { return !complete->running(); }, 8)) << "2 s after the board the step ends";
    EXPECT_TRUE(Event()->isComplete);
    EXPECT_TRUE(complete->stateRaceComplete->canCountdown) << "the count runs";
    EXPECT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::READYING_UP; }, 12))
        << "never held with nothing to tap";
}

}

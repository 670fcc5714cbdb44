/*
 * Starts single tutorial steps in a booted main scene and checks what they hold back, what they
 * point at, what ends them and what they put back. Enter builds the world, Start finds a step by
 * its class and runs the event from there, and Active tells which step the event has moved on to.
 * The tests then let time run, touch the screen or raise the game event a step listens for. The
 * typed suite at the end builds bare step objects under the event instead, with no scene links
 * set.
 */
#include "tests/onboarding/HintWorld.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/intro/MainSceneEventController.h"
#include "onboarding/intro/SkipButtonFrame.h"
#include "onboarding/steps/ClaimQuestFrame.h"
#include "onboarding/steps/DisableHorseViewFrame.h"
#include "onboarding/steps/EnergyBarFrame.h"
#include "onboarding/steps/FeedButtonFrame.h"
#include "onboarding/steps/GoToRaceSceneFrame.h"
#include "onboarding/steps/AppleClaimFrame.h"
#include "onboarding/steps/AppleTimerFrame.h"
#include "onboarding/steps/GlobalXPButtonFrame.h"
#include "onboarding/steps/HorsePurchaseFrame.h"
#include "onboarding/steps/QuestAchievedFrame.h"
#include "onboarding/steps/ShopButtonFrame.h"
#include "onboarding/steps/FarmFoodFrame.h"
#include "onboarding/steps/QuestLogFrame.h"
#include "onboarding/steps/QuestsButtonFrame.h"
#include "onboarding/steps/SkipGemCostFrame.h"
#include "onboarding/steps/WalkHorseAroundFrame.h"
#include "onboarding/steps/WelcomeFrame.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/EnergyBank.h"
#include "core/hub/OversightModel.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StablesModel.h"
#include "mainscene/world/HorseMovement.h"
#include "quests/level/Quest.h"
#include "shop/horses/BuyHorsePanel.h"
#include "shop/horses/ShopController.h"
#include "quests/log/QuestController.h"
#include "quests/log/QuestPanel.h"
#include "quests/log/QuestsUI.h"
#include "ui/TimeDelayUI.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

class MainSteps : public ::testing::Test {
protected:
    // A first run at the tutorial: the switch starts the event at its first step.
    void EnterTutorial() { Enter("Tutorial"); }
    // A finished profile: the switch leaves; a test starts a step itself.
    void EnterGame() { Enter("Game"); }
    // Replaces the whole world, so pointers taken from an earlier one are dead afterwards. Tests
    // that loop over cases call it again in each pass to start from untouched state.
    void Enter(const std::string& mode, int level = 1) {
        world = std::make_unique<hinttest::HintWorld>(hinttest::HintWorld::Profile{mode, level, 1, 0});
        ASSERT_TRUE(world->InMainScene());
        ASSERT_NE(Event(), nullptr);
    }
    // Events are told apart by their unique name, since the scene may hold several. Enter asserts
    // that the result is not null, and the helpers below rely on that.
    TutorialEvent* Event() {
        return world->With([] {
            for (auto* event : engine::Object::FindObjectsOfType<TutorialEvent>())
                if (event->uniqueEventName == MainSceneEventController::MAIN_EVENT) return event;
            // The cast gives both returns of the lambda the same type, without which its return
            // type could not be deduced.
            return static_cast<TutorialEvent*>(nullptr);
        });
    }
    template <class T>
    T* Active() {
        // Null when the active step is of another class, so a null check also tells whether the
        // event has moved on.
        return dynamic_cast<T*>(Event()->activeFrame.Get());
    }
    // Starts the n-th step of that class (0 the first) on its own.
    template <class T>
    T* Start(int nth = 0) {
        TutorialEvent& event = *Event();
        for (std::size_t i = 0; i < event.tutorialEventFrames.size(); ++i)
            if (auto* step = dynamic_cast<T*>(event.tutorialEventFrames[i].Get()); step && nth-- == 0) {
                world->With([&] { event.StartEventFromFrame(static_cast<int>(i)); });
                return step;
            }
        return nullptr;
    }
    // Press and release each get a frame of their own, so the steps can see the button go down
    // before it comes up.
    void Touch() {
        world->With([] { engine::input::Input::Current().InjectMouseDown(0); });
        world->Frames(1);
        world->With([] { engine::input::Input::Current().InjectMouseUp(0); });
        world->Frames(1);
    }
    MainViewGUICallerScript& View() { return *world->Find<MainViewGUICallerScript>(); }
    QuestController& Quests() { return *world->Find<QuestController>(); }
    // Look the row up again after the log has remade its rows, as an earlier pointer then belongs
    // to an old one. Null means the log lists no quest of this type.
    QuestPanel* Row(QuestType type) {
        for (auto* row : Quests().GetQuestPanels())
            if (row->Quest && row->Quest->Type == type) return row;
        return nullptr;
    }
    bool Stored(const char* key) { return world->With([&] { return world->Rt().GetArrayPrefs().GetBool(key); }); }

    std::unique_ptr<hinttest::HintWorld> world;
};

TEST_F(MainSteps, TheWelcomeEndsOnATouchThenTheSkipButtonShowsAndTheGateStepsEndAtOnce) {
    EnterTutorial();
    ASSERT_NE(Active<WelcomeFrame>(), nullptr);
    auto* controller = world->Find<MainSceneEventController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->tutorialSkipButton->activeSelf()) << "hidden until its step";
    world->RunFor(0.5);
    Touch();
    // Gives the event a few frames to pass through the steps that end at once and settle on the
    // walk-around.
    world->Frames(3);
    // The skip step and the close-up gate both end in their own start.
    EXPECT_NE(Active<WalkHorseAroundFrame>(), nullptr);
    EXPECT_TRUE(controller->tutorialSkipButton->activeSelf());
    EXPECT_FALSE(View().canShowCloseUpView);
    EXPECT_TRUE(Stored(WalkHorseAroundFrame::PARTIALLY_COMPLETE_KEY)) << "stored when the walk-around starts";
}

TEST_F(MainSteps, TheWalkAroundEndsTenSecondsAfterTheTouchWhenTheHorseStays) {
    EnterGame();
    auto* walk = Start<WalkHorseAroundFrame>();
    ASSERT_NE(walk, nullptr);
    // Held as a Ref rather than a raw pointer, because the test asks after the step's end whether
    // the object still exists.
    engine::Ref<engine::GameObject> marker = walk->moveToPoint;
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->activeSelf());
    world->RunFor(2.0);  // the wait, the hides, the message and the arrow
    Touch();
    // Nine seconds after the touch the step must still run; the next 1.5 s makes 10.5 and carries
    // it past the ten-second limit. The horse is never moved, so time alone ends the step.
    world->RunFor(9.0);
    EXPECT_EQ(Active<WalkHorseAroundFrame>(), walk);
    world->RunFor(1.5);
    EXPECT_NE(Active<EnergyBarFrame>(), nullptr);
    EXPECT_FALSE(marker) << "the marker goes with the step";
    EXPECT_FALSE(walk->newArrow) << "and its arrow";
}

TEST_F(MainSteps, TheWalkAroundEndsWhenTheHorseReachesTheMarker) {
    EnterGame();
    auto* walk = Start<WalkHorseAroundFrame>();
    ASSERT_NE(walk, nullptr);
    world->RunFor(2.0);
    Touch();
    // Only a few frames pass from the touch to the end of this test, so the ten-second limit
    // cannot be what ends the step.
    world->Frames(3);
    ASSERT_EQ(Active<WalkHorseAroundFrame>(), walk);
    HorseMovement* horse = world->Find<MainViewNavigator>()->PlayerHorse();
    ASSERT_NE(horse, nullptr);
    // One unit beside the marker, not on it: coming near has to count as reaching it.
    world->With([&] { horse->transform().SetPosition(walk->moveToPoint->transform().position() + engine::Vector3(1, 0, 0)); });
    world->Frames(3);
    EXPECT_NE(Active<EnergyBarFrame>(), nullptr);
}

// The ride asks for the ground: while it runs the world answers a tap, but what stands in it (a farm
// plot, another horse) opens nothing; the next step asks for no world, and the map's objects answer
// again once the ride is over.
TEST_F(MainSteps, TheRideAsksForTheGroundAloneAndTheNextStepForNoWorld) {
    EnterGame();
    auto* walk = Start<WalkHorseAroundFrame>();
    ASSERT_NE(walk, nullptr);
    auto& navigator = *world->Find<MainViewNavigator>();
    EXPECT_TRUE(walk->worldLiveWhileRunning);
    EXPECT_FALSE(navigator.canInteract) << "no farm plot or horse answers on the way";
    world->RunFor(2.0);
    Touch();
    // Past the ten seconds that follow the touch, so the event has moved on to the energy bar
    // step.
    world->RunFor(11.0);
    ASSERT_NE(Active<EnergyBarFrame>(), nullptr);
    EXPECT_TRUE(navigator.canInteract);
    EXPECT_FALSE(Active<EnergyBarFrame>()->worldLiveWhileRunning);
}

TEST_F(MainSteps, AQuestLogStepLeavesOnlyItsKindOfGoButtonAndEndsOnItsGoAction) {
    struct Case {
        QuestType kind;
        QuestType other;
        int nth;
    };
    // The tutorial has two quest log steps: the first is for the farm quest and the second for the
    // feeding quest, so nth picks the step that belongs to the kind. The assert on
    // questTypeToEnable guards that order.
    for (const Case& c : {Case{QuestType::FARM_FOOD, QuestType::FEED_HORSE, 0}, Case{QuestType::FEED_HORSE, QuestType::FARM_FOOD, 1}}) {
        EnterGame();
        // The log is opened before the step starts, so its rows are already on screen when the
        // step picks its target.
        world->With([&] { View().ShowQuestsUI(); });
        world->RunFor(1.0);
        auto* step = Start<QuestLogFrame>(c.nth);
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->questTypeToEnable, c.kind);
        world->RunFor(1.2);
        QuestPanel* own = Row(c.kind);
        QuestPanel* other = Row(c.other);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(own->goButton->isEnabled());
        EXPECT_FALSE(other->goButton->isEnabled());
        EXPECT_EQ(step->arrowTarget.Get(), &own->goButton->gameObject());
        // The other kind's go action does not end the step.
        world->With([&] {
            (c.other == QuestType::FARM_FOOD ? Quests().GoingToFarmAction : Quests().GoingToFeedAction).Raise();
        });
        EXPECT_TRUE(step->running());
        // No time runs between the raise and the checks: the step has to end, and switch the other
        // button back on, inside the event itself.
        world->With([&] { (c.kind == QuestType::FARM_FOOD ? Quests().GoingToFarmAction : Quests().GoingToFeedAction).Raise(); });
        EXPECT_FALSE(step->running());
        EXPECT_TRUE(other->goButton->isEnabled()) << "switched back on at the end";
    }
}

TEST_F(MainSteps, PlantingKeepsAddedSlotButtonsOffUntilFoodIsPlanted) {
    EnterGame();
    auto* plant = Start<FarmFoodFrame>();
    ASSERT_NE(plant, nullptr);
    auto* navigator = world->Find<MainViewNavigator>();
    // While the step runs the navigator may not stop a drag; the step's end gives that back, and
    // so must a skip.
    EXPECT_FALSE(navigator->canStopDrag);
    FarmUI& farm = *world->Find<FarmUI>();
    engine::ui::UIButton* button = world->With([] {
        return &engine::GameObject::Create("AddedSlot").AddComponent<engine::ui::UIButton>();
    });
    // Stands in for the farm panel adding a slot button. The step hears it and switches the new
    // button off.
    world->With([&] { farm.SlotButtonAdded.Raise(*button); });
    EXPECT_FALSE(button->isEnabled());
    // Default arguments are enough, as it is the planting event itself that ends the step.
    world->With([&] { farm.OnAddFoodToSlot.Raise(farm, FarmFoodEventArgs{}); });
    EXPECT_FALSE(plant->running());
    EXPECT_TRUE(navigator->canStopDrag);
    EXPECT_TRUE(button->isEnabled());
    // The button is live again by now, so a handler still subscribed would show itself by
    // switching it off a second time.
    world->With([&] { farm.SlotButtonAdded.Raise(*button); });
    EXPECT_TRUE(button->isEnabled()) << "a later slot button is no longer the step's";
}

TEST_F(MainSteps, ASkipDuringPlantingLeavesNoHandlerBehind) {
    EnterTutorial();
    auto* plant = Start<FarmFoodFrame>();
    ASSERT_NE(plant, nullptr);
    // The skip comes from the controller, not from the planting event the step waits for, so the
    // cleanup has to hang on the step's end and not on that one handler.
    world->With([&] { world->Find<MainSceneEventController>()->SkipTutorial(); });
    world->Frames(2);
    EXPECT_FALSE(plant->running());
    EXPECT_TRUE(world->Find<MainViewNavigator>()->canStopDrag);
    FarmUI& farm = *world->Find<FarmUI>();
    engine::ui::UIButton* button = world->With([] {
        return &engine::GameObject::Create("AddedSlot").AddComponent<engine::ui::UIButton>();
    });
    world->With([&] { farm.SlotButtonAdded.Raise(*button); });
    EXPECT_TRUE(button->isEnabled()) << "the farm panel's add-slot button is not switched off after a skip";
}

TEST_F(MainSteps, AClaimTakesTheArrowAndMessageAwayTheShownRewardEndsTheStep) {
    EnterGame();
    world->With([&] { View().ShowQuestsUI(); });
    // The second claim step: the one before it would hear a later claim itself.
    auto* claim = Start<ClaimQuestFrame>(1);
    ASSERT_NE(claim, nullptr);
    world->RunFor(2.0);
    EXPECT_FALSE(Row(QuestType::FARM_FOOD)->goButton->isEnabled()) << "every go button is off";
    ASSERT_TRUE(claim->pointingArrow);
    // Switched on by hand, so that the arrow being off afterwards can only come from the claim.
    world->With([&] { claim->pointingArrow->Activate(); });
    int closed = 0;
    auto token = claim->tutorialDialog->DialogueClosed.Subscribe([&] { ++closed; });
    // The claim and the reward are two separate events: the first clears the arrow and the
    // message, the second ends the step.
    world->With([&] { Quests().QuestClaimed.Raise(); });
    EXPECT_FALSE(claim->pointingArrow->active);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(claim->running()) << "the step waits for the reward";
    QuestsUI& ui = *world->Find<QuestsUI>();
    world->With([&] { ui.RewardShown.Raise(ui, RewardEventArgs(-1, 0, 0, 0, 0, 0)); });
    EXPECT_FALSE(claim->running());
    EXPECT_TRUE(Row(QuestType::FARM_FOOD)->goButton->isEnabled());
    // A later claim no longer touches the shared arrow or the message box.
    world->With([&] { claim->pointingArrow->Activate(); });
    // The count so far is kept, so the check below notices a further closing whatever number came
    // before it.
    const int before = closed;
    world->With([&] { Quests().QuestClaimed.Raise(); });
    EXPECT_TRUE(claim->pointingArrow->active);
    EXPECT_EQ(closed, before);
}

TEST_F(MainSteps, TheDeliveryStepEndsWhenTheCountdownFinishesEitherWay) {
    EnterGame();
    auto* delivery = Start<SkipGemCostFrame>();
    ASSERT_NE(delivery, nullptr);
    ASSERT_TRUE(delivery->timeDelayUI);
    // The delivery step turns this panel on, while the purchase step further down keeps it off.
    EXPECT_TRUE(View().canShowStableBottomLeft);
    // Raised directly, without waiting for a real countdown; the step depends on this event and
    // not on how the time came to an end.
    world->With([&] { delivery->timeDelayUI->TimeDelayFinished.Raise(); });
    EXPECT_FALSE(delivery->running());
}

TEST_F(MainSteps, ThePurchaseStepPointsAtTheFirstHorseCardsBuyButton) {
    EnterGame();
    ShopController& shop = *world->Find<ShopController>();
    // The step starts as the shop remakes its cards, as when the shop button's step ends.
    world->With([&] { shop.RefreshNormalHorsePanels(); });
    auto* purchase = Start<HorsePurchaseFrame>();
    ASSERT_NE(purchase, nullptr);
    // Long enough for the step to have shown its arrow if it did not wait for the shop to be on
    // screen.
    world->RunFor(1.5);
    EXPECT_FALSE(purchase->pointingArrow->active) << "no arrow while the shop is shut";
    world->With([&] { View().ShowShopUI(); });
    world->RunFor(1.5);
    ASSERT_TRUE(purchase->HorsePurchaseGrid) << "the scene links the shop's grid";
    // Looked up only now, after the shop has remade its cards, so that this is the card in use.
    // Find goes by name, which means the first card has to carry exactly this one.
    engine::Transform* card = shop.buyHorseGrid->Find(HorsePurchaseFrame::FIRST_HORSE_CARD);
    ASSERT_NE(card, nullptr);
    BuyHorsePanel* panel = card->gameObject().GetComponent<BuyHorsePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buyButton->gameObject().name, "Buy 0") << "the shop's own name for the button stays";
    EXPECT_EQ(purchase->arrowTarget.Get(), &panel->buyButton->gameObject());
    EXPECT_TRUE(purchase->pointingArrow->active);
    EXPECT_FALSE(View().canShowStableBottomLeft);
}

TEST_F(MainSteps, TheRaceQuestStepLeavesOnlyTheRaceQuestsGoButtonAndPointsAtIt) {
    Enter("Game", 2);  // level 2 lists a race quest
    world->With([&] { View().ShowQuestsUI(); });
    auto* race = Start<GoToRaceSceneFrame>();
    ASSERT_NE(race, nullptr);
    // Leaves time for the step's waits before its target and arrow are read.
    world->RunFor(4.0);
    QuestPanel* row = Row(QuestType::RACE);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(race->arrowTarget.Get(), &row->goButton->gameObject());
    EXPECT_TRUE(race->pointingArrow->active);
    // Checks that the go buttons of the other quests are off and returns how many it looked at.
    // The callers require more than zero, since an empty log would otherwise pass without checking
    // anything. Buttons that are hidden are left out.
    auto othersOff = [&] {
        int others = 0;
        for (auto* panel : Quests().GetQuestPanels())
            if (panel->Quest && panel->Quest->Type != QuestType::RACE && panel->goButton->gameObject().activeSelf()) {
                ++others;
                EXPECT_FALSE(panel->goButton->isEnabled()) << QuestTypeName(panel->Quest->Type);
            }
        return others;
    };
    EXPECT_GT(othersOff(), 0) << "the level lists other quests to go to";
    EXPECT_TRUE(row->goButton->isEnabled());
    // The log makes its rows anew (a quest moved on): the new rows are held the same way.
    world->With([&] { Quests().RefreshQuestPanels(); });
    world->Frames(2);
    QuestPanel* remade = Row(QuestType::RACE);
    ASSERT_NE(remade, nullptr);
    // Different addresses prove that the rows really were replaced; without this the checks below
    // could pass on the old row.
    ASSERT_NE(remade, row);
    EXPECT_EQ(race->arrowTarget.Get(), &remade->goButton->gameObject());
    // The step's own target and the shared arrow's target are stored separately, so both have to
    // move to the new row.
    EXPECT_EQ(race->pointingArrow->target.Get(), &remade->goButton->gameObject()) << "the arrow follows the new row";
    EXPECT_GT(othersOff(), 0);
    world->With([&] { race->oversightModel->GoingToRaceScene.Raise(); });
    EXPECT_FALSE(race->running());
    // These are the remade rows, so the step has to release the buttons it holds now and not those
    // it found at its start.
    for (auto* panel : Quests().GetQuestPanels()) EXPECT_TRUE(panel->goButton->isEnabled()) << "all on again at the end";
}

// As the log opens on the race step, its message, its arrow and the other go buttons switched
// off come together: no moment leaves every go button live under no word of which to tap.
TEST_F(MainSteps, TheRaceQuestStepsMessageArrowAndHeldGoButtonsComeTogether) {
    Enter("Game", 2);  // level 2 lists a race quest
    world->With([&] { View().ShowQuestsUI(); });
    int messages = 0;
    // Subscribed before the step starts, so a message sent during the start is counted too.
    auto said = world->With([&] { return Event()->tutorialDialogue->TextChanged.Subscribe([&] { ++messages; }); });
    auto* race = Start<GoToRaceSceneFrame>();
    ASSERT_NE(race, nullptr);
    auto othersLive = [&] {
        int live = 0;
        for (auto* panel : Quests().GetQuestPanels())
            if (panel->Quest && panel->Quest->Type != QuestType::RACE && panel->goButton->isEnabled()) ++live;
        return live;
    };
    // Read before any time has run, which shows that the buttons are held in the start itself and
    // not after a wait.
    EXPECT_EQ(othersLive(), 0) << "switched off as the step starts";
    world->RunFor(1.0);
    // Exactly one: a message that came late or was said twice would both fail here.
    EXPECT_EQ(messages, 1) << "the message with them";
    EXPECT_TRUE(race->pointingArrow->active) << "the arrow once the log is on screen";
    QuestPanel* row = Row(QuestType::RACE);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(race->pointingArrow->target.Get(), &row->goButton->gameObject());
    EXPECT_TRUE(row->goButton->isEnabled());
}

// A delivered horse has no energy; the delivery step's countdown end gives the tutorial's horse
// what its first race needs, since the next steps lead to riding it into that race. A skipped
// tutorial gives nothing.
TEST_F(MainSteps, TheDeliveryStepGivesTheDeliveredHorseTheEnergyOfItsFirstRace) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "delivered");
        Enter("Game", 2);  // two stables: the bought horse goes to slot 1
        OversightModel& hub = *world->Find<OversightModel>();
        auto* stables = hub.Model<StablesModel>();
        ASSERT_NE(stables, nullptr);
        const int slot = world->With([&] {
            // Pays for the horse bought on the next line, with plenty to spare.
            hub.CurrencyBank().AddHorseshoes(5000);
            return stables->StartAddingHorseToStable(0);
        });
        // Slot 0 already holds the profile's horse, so the purchase has to land in slot 1. The
        // energy checks below depend on that.
        ASSERT_EQ(slot, 1);
        auto* delivery = Start<SkipGemCostFrame>();
        ASSERT_NE(delivery, nullptr);
        // ForceComplete ends the step without the countdown event, and the energy is given on that
        // event alone.
        if (skipped) world->With([&] { Event()->ForceComplete(); });
        else world->With([&] { delivery->timeDelayUI->TimeDelayFinished.Raise(); });
        EXPECT_FALSE(delivery->running());
        const int needed = world->With([&] { return hub.EnergyRequiredToRace(); });
        // If the race cost nothing, the skipped and the delivered case would expect the same 0 and
        // the test could not tell them apart.
        ASSERT_GT(needed, 0);
        EXPECT_EQ(hub.EnergyBank().GetHorseEnergy(slot), skipped ? 0 : needed);
        EXPECT_EQ(hub.EnergyBank().GetHorseEnergy(0), 0) << "the first horse keeps its own";
    }
}

// Also when the step starts while the log is closed: its rows were made hidden.
TEST_F(MainSteps, TheRaceQuestStepPointsAtTheRaceQuestsGoButton) {
    for (bool logOpen : {true, false}) {
        SCOPED_TRACE(logOpen ? "log open" : "log closed");
        Enter("Game", 2);  // level 2 lists a race quest
        if (logOpen) world->With([&] { View().ShowQuestsUI(); });
        auto* race = Start<GoToRaceSceneFrame>();
        ASSERT_NE(race, nullptr);
        world->RunFor(4.0);
        QuestPanel* row = Row(QuestType::RACE);
        ASSERT_NE(row, nullptr);
        // With the log closed the row exists but is not active in the scene, yet the step must
        // still find it and take its button as target.
        EXPECT_EQ(row->gameObject().activeInHierarchy(), logOpen);
        EXPECT_EQ(race->arrowTarget.Get(), &row->goButton->gameObject());
        if (!logOpen) {
            EXPECT_FALSE(race->pointingArrow->active) << "the arrow waits for its target on screen";
            world->With([&] { View().ShowQuestsUI(); });
            // Opening the log is all that changes here, so the arrow has to notice by itself that
            // its target has come on screen.
            world->RunFor(1.0);
        }
        EXPECT_TRUE(race->pointingArrow->active);
        world->With([&] { race->oversightModel->GoingToRaceScene.Raise(); });
        EXPECT_FALSE(race->running());
    }
}

TEST_F(MainSteps, TheFeedButtonStepEndsOnAnyChangeOfTheFollowView) {
    for (bool opens : {true, false}) {
        EnterGame();
        // Not in this tutorial's sequence: a step of its own under the event.
        TutorialEvent& event = *Event();
        FeedButtonFrame* feed = world->With([&] {
            return &engine::GameObject::Create("FeedButtonStep", &event.transform()).AddComponent<FeedButtonFrame>();
        });
        world->Frames(1);
        world->With([&] {
            // Set to false first, so that finding it true after the start shows the step did it.
            View().canShowCloseUpView = false;
            // This step is built by hand, so the link the scene would otherwise give it is set
            // here, before StartFrame uses it.
            feed->mainViewGUI = View();
            feed->Initialize(event.tutorialDialogue.Get(), event.pointingArrow.Get());
            feed->StartFrame();
        });
        ASSERT_TRUE(feed->running());
        EXPECT_TRUE(View().canShowCloseUpView);
        world->With([&] {
            engine::GameObject& horse = engine::GameObject::Create("ProbeHorse");
            // Opening passes a horse and true, closing passes null and false; the step has to end
            // on both and may not rely on the transform being there.
            View().HorseFollowViewEnabled().Raise(opens ? &horse.transform() : nullptr, opens);
        });
        EXPECT_FALSE(feed->running()) << (opens ? "opening" : "closing");
    }
}

TEST_F(MainSteps, AStepWhoseObjectGoesWithoutItsEndLeavesNoLiveHandler) {
    EnterGame();
    auto* plant = Start<FarmFoodFrame>();
    ASSERT_NE(plant, nullptr);
    // Destroyed without EndFrame, so the handlers must go with the object and not only with the
    // step's proper end.
    world->With([&] { engine::Object::Destroy(&plant->gameObject()); });
    world->Frames(1);
    FarmUI& farm = *world->Find<FarmUI>();
    engine::ui::UIButton* button = world->With([] {
        return &engine::GameObject::Create("AddedSlot").AddComponent<engine::ui::UIButton>();
    });
    // A handler left over would run for a step that is gone, or switch this button off.
    world->With([&] { farm.SlotButtonAdded.Raise(*button); });
    EXPECT_TRUE(button->isEnabled());
}

// Steps whose links the scene lacks start and end without harm: a lookup that finds nothing
// leaves the step without a target.
template <class T>
class UnlinkedStep : public MainSteps {};
using StepKinds = ::testing::Types<WalkHorseAroundFrame, FeedButtonFrame, FarmFoodFrame, AppleTimerFrame,
                                   AppleClaimFrame, QuestLogFrame, QuestAchievedFrame, ClaimQuestFrame,
                                   GlobalXPButtonFrame, ShopButtonFrame, HorsePurchaseFrame, SkipGemCostFrame,
                                   GoToRaceSceneFrame>;
// One instance of the test below runs for each class in StepKinds; a new step class is covered
// only once it is added to that list.
TYPED_TEST_SUITE(UnlinkedStep, StepKinds);

// The base class depends on the type parameter, so the fixture's members have to be reached
// through this->.
TYPED_TEST(UnlinkedStep, StartsRunsAndEndsWithNothingLinked) {
    this->EnterGame();
    TutorialEvent& event = *this->Event();
    TypeParam* step = this->world->With([&] {
        engine::GameObject& object = engine::GameObject::Create("UnlinkedStep", &event.transform());
        return &object.AddComponent<TypeParam>();
    });
    this->world->Frames(1);
    this->world->With([&] {
        // The dialogue and the arrow are still the event's own; what stays unset is the step's
        // links into the scene.
        step->Initialize(event.tutorialDialogue.Get(), event.pointingArrow.Get());
        step->StartFrame();
    });
    // A step without links must not end in its own start either.
    EXPECT_TRUE(step->running());
    // Lets the delayed parts of a step, such as waits and the search for a target, run while there
    // is nothing to find.
    this->world->RunFor(6.0);
    this->world->With([&] { step->EndFrame(); });
    EXPECT_FALSE(step->running());
}

}

/*
 * Checks that the farm controller keeps the map in step with the farm model: plots, food icons,
 * timers and the farm panel. Tests usually store levels, slots, foods and end times before Load,
 * then make changes through the model, the panel or a tap and read the result from the scene. Food
 * is stored in one flat list with four places to a farm, so entry 4 is the first slot of farm 1.
 * Time has two sides: the clock decides when a timer is due, and game.RunFor passes the frames in
 * which the controller notices it.
 */
#include "tests/mainscene/FarmsFixture.h"

#include "mainscene/follow/OverlayIcon.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/world/PlayerSpawner.h"

#include "engine/net/Client.h"

namespace farmstest {
namespace {

class FarmControllerTest : public FarmsScene {
protected:
    int madeAvailable = 0;
    std::vector<int> selected;
    std::vector<engine::Subscription> tokens;

    // Hears the controller's event from the moment the scene is built, as the tutorial does.
    void ListenFromTheStart() {
        // Food that came due while the game was closed raises the event during the load, so a
        // subscription made after Load would miss it. The hook runs while the scene is being
        // built, and tokens holds the subscription for the rest of the test.
        duringBuild = [this] {
            auto* controller = engine::Object::FindObjectOfType<FarmController>();
            tokens.push_back(controller->FarmFoodMadeAvailable.Subscribe([this] { ++madeAvailable; }));
        };
    }
};

// Level 7 gives the player four farms. The stored values touch both limits: farm 2 is at level 5
// and cannot be upgraded, and farm 1 has four slots and can take no more.
TEST_F(FarmControllerTest, EachFarmThePlayerHasGetsThePlotOfItsLevelFilledFromTheModel) {
    StoreLevel(7);
    StoreFarmLevels({1, 3, 5, 2});
    StoreFarmSlots({1, 4, 2, 1});
    Load();
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        FarmInteractable* plot = Plot(f);
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->gameObject().name, "Farm_Level" + std::to_string(Farms().GetFarmLevel(f)) + "(Clone)");
        EXPECT_EQ(plot->FarmID, f);
        EXPECT_EQ(plot->Level(), Farms().GetFarmLevel(f));
        EXPECT_EQ(plot->NumOfSlots, Farms().GetNumOfSlots(f));
        EXPECT_EQ(plot->CanUpgrade, Farms().GetFarmLevel(f) < 5);
        EXPECT_EQ(plot->UpgradeCost, Farms().GetFarmLevelUpCost(f));
        EXPECT_EQ(plot->CanAddSlot, Farms().GetNumOfSlots(f) < 4);
        EXPECT_EQ(plot->AddSlotCost, Farms().GetAddSlotCost(f));
        EXPECT_EQ(Icon(f), nullptr) << "nothing grows";
    }
    // The loop compares the plot with the model and would pass if both had the same wrong price,
    // so two figures are fixed here: 2000 to raise a level 3 farm and 20 for the third slot.
    EXPECT_EQ(Plot(1)->UpgradeCost, 2000);
    EXPECT_EQ(Plot(2)->AddSlotCost, 20);
}

// Slot 0 holds food 1 with five minutes to go, and slot 1 holds food 0 with no end time, which
// counts as ready. The ready one gets the icon although its slot comes second. Picture names count
// from one, so food 0 shows as food1.
TEST_F(FarmControllerTest, ReadyFoodShowsItsIconOverThePlotInsteadOfTheFoodStillGrowing) {
    StoreFarmSlots({2, 1});
    StoreFood({1, 0});
    StoreFoodTimes({Date(5), ""});
    Load();
    GameObject* icon = Icon(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "ReadyFood_Apple(Clone)");
    EXPECT_EQ(IconSprite(0), "food1");
    auto* food = icon->GetComponent<FoodInteractable>();
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->foodID, 0);
    EXPECT_EQ(food->SlotNum(), 1);
    EXPECT_EQ(food->farmParent(), Plot(0));
    EXPECT_EQ(icon->GetComponent<QuillmoorGames::Stallwend::OverlayIcon>()->TargetTransform(), &Plot(0)->transform());
    EXPECT_EQ(Plot(0)->FoodInSlots, (std::array<int, 4>{1, 0, -1, -1}));
    EXPECT_TRUE(Plot(0)->FoodTimeDelays[0]);
    EXPECT_FALSE(Plot(0)->FoodTimeDelays[1]);
}

// The food icons stand over the map: the stables and the follow view put them away at once,
// and the way back to the map brings them in again.
TEST_F(FarmControllerTest, TheFoodIconsLeaveWithTheMapAndComeBackWithIt) {
    Plain().SetString("Mode", "Game");
    StoreFood({0});
    StoreFoodTimes({""});
    auto& client = game.runtime().Single<engine::net::Client>();
    ASSERT_TRUE(client.SetOfflineMode(true));
    ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
    Load();
    game.RunFor(1.0);
    auto& shell = *game.Find<MainViewGUICallerScript>();
    // One pointer serves the whole test, so this same icon has to be hidden and shown again; a
    // replacement made on the way back would not pass.
    GameObject* icon = Icon(0);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->activeInHierarchy()) << "on the map";

    shell.ShowStablesView();
    game.RunFor(1.0);
    EXPECT_FALSE(icon->activeInHierarchy()) << "put away in the stables";
    shell.HideStablesView();
    game.RunFor(1.0);
    EXPECT_TRUE(icon->activeInHierarchy()) << "back with the map";

    GameObject* horse = game.Find<PlayerSpawner>()->PlayerHorse();
    ASSERT_NE(horse, nullptr);
    shell.ShowHorseFollowView(horse->transform());
    game.RunFor(1.0);
    EXPECT_FALSE(icon->activeInHierarchy()) << "put away in the follow view";
    shell.CloseHorseFollowView();
    game.RunFor(1.0);
    EXPECT_TRUE(icon->activeInHierarchy()) << "back with the map";
}

TEST_F(FarmControllerTest, GrowingFoodShowsItsTimerPictureOverThePlot) {
    StoreLevel(7);
    // Entries 0, 4, 8 and 12 are the first slots of the four farms. They hold foods 1 to 4, hence
    // the pictures food2_timer to food5_timer.
    StoreFood({1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1, 4});
    StoreFoodTimes({Date(5), "", "", "", Date(5), "", "", "", Date(5), "", "", "", Date(20)});
    Load();
    const char* sprites[] = {"food2_timer", "food3_timer", "food4_timer", "food5_timer"};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        ASSERT_NE(Icon(f), nullptr);
        EXPECT_EQ(Icon(f)->name, "GrowingFoodIcon(Clone)");
        EXPECT_EQ(IconSprite(f), sprites[f]);
        EXPECT_EQ(Icon(f)->GetComponent<QuillmoorGames::Stallwend::OverlayIcon>()->TargetTransform(), &Plot(f)->transform());
        EXPECT_EQ(Icon(f)->GetComponent<engine::ui::UISprite>()->depth, -5);
    }
}

// The tap itself empties the slot, counts for the quests and picks the next icon, while the stock
// is read two seconds later, once the food has flown in. Slots 0 and 1 are ready and slot 2 is
// growing, so the pictures go food2, food1, food5_timer.
TEST_F(FarmControllerTest, TappingTheReadyIconCollectsIntoTheStockCountsForTheQuestsAndShowsTheNextIcon) {
    StoreFarmSlots({3, 1});
    StoreFood({1, 0, 4});
    StoreFoodTimes({"", "", Date(9)});
    Load();
    ASSERT_EQ(IconSprite(0), "food2");
    GameObject* first = Icon(0);
    ASSERT_TRUE(game.Tap(*first));
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(StoredFood()[0], -1);
    ASSERT_EQ(quests->farmed.size(), 1u);
    EXPECT_EQ(quests->farmed[0], (std::array<int, 3>{1, 1, 0}));
    // The plot shows the next ready food, then the growing one.
    EXPECT_EQ(IconSprite(0), "food1");
    game.RunFor(2.0);
    EXPECT_EQ(Stock(), (std::vector<int>{0, 1, 0, 0, 0})) << "the carrot landed in the stock";
    ASSERT_TRUE(game.Tap(*Icon(0)));
    EXPECT_EQ(IconSprite(0), "food5_timer");
    game.RunFor(2.0);
    EXPECT_EQ(Stock(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(quests->farmed.size(), 2u);
}

TEST_F(FarmControllerTest, ACollectedFoodStillInTheAirWhenTheSceneEndsIsInTheStock) {
    StoreFood({3});
    Load();
    ASSERT_TRUE(game.Tap(*Icon(0)));
    // No time passes between the tap and the change of scene, so the flight cannot finish by
    // itself. The slot is already emptied by then, and food that counted only on landing would be
    // lost.
    ASSERT_TRUE(game.LoadScene("Trans"));
    EXPECT_EQ(Stock(), (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(StoredFood()[0], -1);
}

TEST_F(FarmControllerTest, FoodDueWhileTheGameWasClosedIsReadyAtTheStartAndSaysSo) {
    ListenFromTheStart();
    StoreFood({0, -1, -1, -1, 2});
    StoreFoodTimes({Date(-10), "", "", "", Date(-1)});
    Load();
    EXPECT_EQ(madeAvailable, 2);
    EXPECT_EQ(IconSprite(0), "food1");
    EXPECT_EQ(IconSprite(1), "food3");
    EXPECT_FALSE(FarmControl().farmFoodTimeDelays[0]);
}

TEST_F(FarmControllerTest, GrowingFoodBecomesReadyAtThePollAfterItsEndOrWhenSkippedWithGems) {
    ListenFromTheStart();
    Load();
    ASSERT_TRUE(Farms().AddFoodToSlot(0, 0, 0));
    ASSERT_TRUE(Farms().AddFoodToSlot(1, 0, 0));
    EXPECT_EQ(IconSprite(0), "food1_timer");
    // An apple takes one minute, so 1.05 puts both timers just past their end. Moving the clock
    // alone would not be enough: the 0.6 seconds of frames let the poll find them.
    clock->AddMinutes(1.05f);
    game.RunFor(0.6);
    EXPECT_EQ(madeAvailable, 2);
    EXPECT_EQ(IconSprite(0), "food1");
    EXPECT_FALSE(FarmControl().farmFoodTimeDelays[0]);

    ASSERT_TRUE(game.Tap(*Icon(0)));
    ASSERT_TRUE(Farms().AddFoodToSlot(0, 0, 0));
    TimeDelay* timer = FarmControl().farmFoodTimeDelays[0].Get();
    ASSERT_NE(timer, nullptr);
    // A skip needs neither the clock nor the poll. The gem is spent, the event raised and the icon
    // changed before the call returns.
    EXPECT_TRUE(timer->SkipTimeDelay());
    EXPECT_EQ(Gems(), 19);
    EXPECT_EQ(madeAvailable, 3);
    EXPECT_EQ(IconSprite(0), "food1");
}

TEST_F(FarmControllerTest, APlotThatMayNotBeTappedIgnoresTaps) {
    Load();
    // Farm 1 is used because the selection starts at 0, so a tap wrongly let through would show.
    // The second of running time would also reveal a panel that opens late.
    Plot(1)->canInteract = false;
    Plot(1)->OnInteraction();
    game.RunFor(1.0);
    EXPECT_FALSE(Panel().showing());
    EXPECT_EQ(FarmControl().selectedFarm(), 0);
    Plot(1)->canInteract = true;
    Plot(1)->OnInteraction();
    EXPECT_TRUE(Panel().showing());
    EXPECT_EQ(FarmControl().selectedFarm(), 1);
    EXPECT_EQ(Panel().currentDisplayedFarm(), Plot(1));
}

// Plots are compared by address: the same address means the plot was left alone, a new one that it
// was rebuilt. When farm 1 changes, the panel has to move on to the new plot, or it would keep
// pointing at the one that was replaced.
TEST_F(FarmControllerTest, OnlyTheChangedFarmIsRebuiltAndOnlyTheSelectedFarmRefreshesThePanel) {
    Load();
    OpenFarm(1);
    FarmInteractable* second = Plot(1);
    ASSERT_TRUE(Farms().AddFoodToSlot(0, 0, 0));
    EXPECT_EQ(Plot(1), second) << "farm 1 did not change";
    EXPECT_EQ(Panel().currentDisplayedFarm(), second);
    clock->AddMinutes(1.05f);
    game.RunFor(0.6);
    EXPECT_EQ(Panel().currentDisplayedFarm(), second) << "the panel keeps showing farm 1";
    ASSERT_TRUE(Farms().AddFoodToSlot(1, 0, 0));
    EXPECT_NE(Plot(1), second);
    EXPECT_EQ(Panel().currentDisplayedFarm(), Plot(1));
    EXPECT_EQ(Panel().currentDisplayedFarm()->FoodInSlots[0], 0);
}

TEST_F(FarmControllerTest, ReachingLevelSevenRebuildsThePlotsWithTheTwoNewFarms) {
    StoreLevel(6);
    StoreFarmLevels({3, 2});
    Load();
    EXPECT_EQ(Plot(2), nullptr);
    // The curve's entry at index level - 1 is the XP at which that level begins. The player starts
    // at entry 5, so adding entry 6 minus entry 5 lands exactly on level 7.
    Hub().XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[6] - DifficultyCurves::PlayerXPandLevelCurve[5]);
    ASSERT_EQ(Hub().XpAndLevelBank().PlayerLevel(), 7);
    ASSERT_NE(Plot(2), nullptr);
    ASSERT_NE(Plot(3), nullptr);
    EXPECT_EQ(Plot(2)->Level(), 1);
    EXPECT_EQ(Plot(3)->NumOfSlots, 1);
    EXPECT_EQ(Plot(0)->Level(), 3);
}

TEST_F(FarmControllerTest, TheHighGroundBoughtBeforeLevelSevenShowsNewPlotsOnlyAtTheNextLevelUp) {
    StoreLevel(4);
    Load();
    // The key is written straight into the prefs after the load, so nothing announces it. Changes
    // to farm 0, and even to farm 2 itself, do not create the missing plots; the step from level 4
    // to 5 does, well short of level 7.
    Protected().SetBool(OversightModel::HIGH_GROUND_UNLOCKED_KEY, true);
    ASSERT_TRUE(Farms().AddFoodToSlot(0, 0, 0));
    Farms().UpgradeFarmViaCompleter(5);
    EXPECT_EQ(Farms().GetFarmLevel(0), 2);
    EXPECT_EQ(Plot(2), nullptr);
    Farms().UpgradeFarm(2);
    EXPECT_EQ(Plot(2), nullptr) << "a change of farm 2 shows no plot before the level-up";
    Hub().XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[4] - DifficultyCurves::PlayerXPandLevelCurve[3]);
    EXPECT_NE(Plot(2), nullptr);
    EXPECT_NE(Plot(3), nullptr);
}

TEST_F(FarmControllerTest, ThePanelsRequestsReachTheModelWithTheirSoundsOnlyWhenItAgrees) {
    Load();
    OpenFarm(0);
    Panel().UpgradeFarmLevel();
    EXPECT_TRUE(Farms().FarmIsUpgrading(0));
    EXPECT_EQ(Plays("spendHorseshoes"), 1);
    Panel().UpgradeFarmLevel();
    EXPECT_EQ(Plays("spendHorseshoes"), 1) << "already upgrading";
    Panel().Hide();
    OpenFarm(1);
    Panel().AddSlotToFarm();
    EXPECT_EQ(Farms().GetNumOfSlots(1), 2);
    EXPECT_EQ(Plays("spendGems"), 1);
    // The panel takes the food first and the slot second, and supplies the farm it is showing,
    // whereas the model's call takes farm, slot, food. Food 0 in slot 1 of farm 1 lands in entry 1
    // * 4 + 1 = 5. Slot 1 exists because it was bought just above; without it the planting would
    // be refused.
    Panel().AddFoodToSlot(0, 1);
    EXPECT_EQ(StoredFood()[5], 0);
    EXPECT_EQ(Plays("spendHorseshoes"), 2);
    Panel().AddFoodToSlot(0, 1);
    EXPECT_EQ(Plays("spendHorseshoes"), 2);
    EXPECT_EQ(Toast(), "Something is already growing in this slot");
}

}
}

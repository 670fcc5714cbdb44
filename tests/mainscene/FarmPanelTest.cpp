/*
 * Loads the main scene and checks the farm panel through what it puts on screen, the events it
 * raises and the stores behind it. A test writes farm levels, slots, food or finish times first,
 * then calls Load, then opens the panel through a plot or calls it directly; the stores are filled
 * first because the scene is to start from them. Event counts begin with ListenToThePanel, which
 * therefore stands between Load and OpenFarm. Game time moves through the fixture's run calls, so
 * a check on something animated follows a RunFor.
 */
#include "tests/mainscene/FarmsFixture.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/feeding/FoodSlotDragDropContainer.h"
#include "ui/TimeDelayUI.h"

#include "engine/ui/TweenPosition.h"

namespace farmstest {
namespace {

class FarmPanelTest : public FarmsScene {
protected:
    std::vector<bool> opened;
    int slotButtons = 0;
    // Declared after the fields its handlers write to, so on destruction the subscriptions go
    // first and the fields after them.
    std::vector<engine::Subscription> tokens;

    // Needs the loaded scene, because Panel() dereferences the FarmUI it finds, and must come
    // before the panel opens for the opening to be recorded.
    void ListenToThePanel() {
        tokens.push_back(Panel().FarmOpened.Subscribe([this](bool open) { opened.push_back(open); }));
        tokens.push_back(Panel().SlotButtonAdded.Subscribe([this](engine::ui::UIButton&) { ++slotButtons; }));
    }
    // Null counts as inactive, so a false result covers both a hidden object and one that does not
    // exist.
    static bool Active(GameObject* object) { return object && object->activeInHierarchy(); }
    // The child number is one of FarmUI's SLOT_ constants. A null slot gives null, but the child
    // itself is dereferenced, so a slot must have it.
    static GameObject* Part(GameObject* slot, int child) {
        return slot ? &slot->transform().GetChild(child)->gameObject() : nullptr;
    }
    // Foods are the children of foodTypesParent in food order, so 0 is the apple and 4 the last of
    // the five.
    FoodDragDropItem* FoodItem(int food) {
        return Panel().foodTypesParent->GetChild(food)->GetComponent<FoodDragDropItem>();
    }
    // The item of a panel group (its first), shown or not.
    static bool GroupShown(const char* path) {
        // Reads the first child's own flag, not the group's. A group that cannot be found or has
        // no children counts as not shown.
        GameObject* group = GameObject::Find(path);
        return group && group->transform().childCount() > 0 && group->transform().GetChild(0)->gameObject().activeSelf();
    }
    // Without the icon or its tween the answer is a point far off the screen, so a comparison with
    // a real counter fails instead of crashing.
    engine::Vector3 FlightTarget(const char* icon) {
        GameObject* flying = GameObject::Find(icon);
        auto* tween = flying ? flying->GetComponent<engine::ui::TweenPosition>() : nullptr;
        return tween ? tween->to : engine::Vector3(-9999, -9999, -9999);
    }
};

// With nothing stored the farm starts at level 1 with one slot, so the grid holds two children:
// that slot and the button that sells the next one.
TEST_F(FarmPanelTest, ALevelOneFarmShowsItsEmptySlotTheSlotAndUpgradePricesAndOnlyTheApple) {
    Load();
    ListenToThePanel();
    OpenFarm(0);
    EXPECT_TRUE(OnScreen("label FarmHeader: Farm level 1"));
    const auto slots = SlotObjects();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->name, "AvailSlot1(Clone)");
    EXPECT_EQ(slots[1]->name, "AddSlotButton(Clone)");
    EXPECT_TRUE(Active(Part(slots[0], FarmUI::SLOT_EMPTY_MARKER)));
    EXPECT_FALSE(Active(Part(slots[0], FarmUI::SLOT_FOOD_ICON)));
    EXPECT_FALSE(Active(Part(slots[0], FarmUI::SLOT_TIMER)));
    EXPECT_FALSE(Active(Part(slots[0], FarmUI::SLOT_READY_GROUP)));
    EXPECT_EQ(slots[1]->transform().GetChild(0)->GetComponent<engine::ui::UILabel>()->text(), "Add a slot for 10 gems");
    EXPECT_EQ(slotButtons, 1);
    EXPECT_TRUE(OnScreen("label UpgradeFarmCost: 600"));
    EXPECT_TRUE(FoodItem(0)->draggable);
    // Apart from the apple, food 0, the other four are still locked at level 1.
    for (int food = 1; food < 5; ++food) EXPECT_FALSE(FoodItem(food)->draggable) << food;
    EXPECT_EQ(game.Label("UI Root/Farm/FarmFoods/FarmFood_Apple/Cost"), "50");
    EXPECT_EQ(game.Label("UI Root/Farm/FarmFoods/FarmFood_Watermelon/Cost"), "120");
    EXPECT_EQ(opened, std::vector<bool>{true});
}

// A farm of level L opens foods 0 to L - 1. Farm 0 at level 2 offers foods 0 and 1, while farm 3
// at level 5 offers all five, which is the food <= farm + 1 below.
TEST_F(FarmPanelTest, FoodsOpenWithTheFarmsLevel) {
    StoreLevel(7);
    StoreFarmLevels({2, 3, 4, 5});
    Load();
    for (int farm = 0; farm < 4; ++farm) {
        SCOPED_TRACE(farm);
        // Switches the displayed farm directly, so the loop needs no opening or closing in
        // between.
        Panel().SetFarmToDisplay(*Plot(farm));
        for (int food = 0; food < 5; ++food) EXPECT_EQ(FoodItem(food)->draggable, food <= farm + 1) << food;
    }
}

// Four is the most slots a farm has, so the grid must end with the fourth slot and no button may
// be announced.
TEST_F(FarmPanelTest, AFarmWithFourSlotsShowsNoAddSlotButton) {
    StoreFarmSlots({4, 1});
    Load();
    ListenToThePanel();
    OpenFarm(0);
    const auto slots = SlotObjects();
    ASSERT_EQ(slots.size(), 4u);
    // Each slot by a name of its own, the first as the tutorial finds it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slots[i]->name, "AvailSlot" + std::to_string(i + 1) + "(Clone)");
    EXPECT_EQ(slotButtons, 0);
    // Slot numbers count from 0 while the names count from 1: AvailSlot1 carries slotNum 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slots[i]->GetComponent<FoodSlotDragDropContainer>()->slotNum(), i);
}

TEST_F(FarmPanelTest, SlotsShowGrowingFoodWithItsTimerAndReadyFoodWithItsCollectButton) {
    StoreFarmSlots({2, 1});
    // Sprite names count foods from 1, so food 2 in the first slot shows as food3_timer while it
    // grows, and the ready food 0 in the second shows as plain food1.
    StoreFood({2, 0});
    StoreFoodTimes({Date(2), ""});
    Load();
    OpenFarm(0);
    const auto slots = SlotObjects();
    // At least two, since the add-slot button may follow the farm's two slots in the grid.
    ASSERT_GE(slots.size(), 2u);
    EXPECT_EQ(Part(slots[0], FarmUI::SLOT_FOOD_ICON)->GetComponent<engine::ui::UISprite>()->spriteName, "food3_timer");
    EXPECT_TRUE(Active(Part(slots[0], FarmUI::SLOT_TIMER)));
    // The slot's timer must be bound to the controller's own delay, so that both run out together.
    EXPECT_EQ(Part(slots[0], FarmUI::SLOT_TIMER)->GetComponent<TimeDelayUI>()->timeDelay(), FarmControl().farmFoodTimeDelays[0].Get());
    EXPECT_FALSE(Active(Part(slots[0], FarmUI::SLOT_READY_GROUP)));
    EXPECT_FALSE(Active(Part(slots[0], FarmUI::SLOT_EMPTY_MARKER)));
    EXPECT_EQ(Part(slots[1], FarmUI::SLOT_FOOD_ICON)->GetComponent<engine::ui::UISprite>()->spriteName, "food1");
    EXPECT_TRUE(Active(Part(slots[1], FarmUI::SLOT_READY_GROUP)));
    EXPECT_FALSE(Active(Part(slots[1], FarmUI::SLOT_TIMER)));
}

TEST_F(FarmPanelTest, AFarmUnderUpgradeShowsTheHeaderTheStarsAndTheTimerOnly) {
    StoreFarmLevels({2});
    // An upgrade still running hides the slots and the upgrade price, though the header keeps the
    // current level.
    StoreUpgradeTimes({Date(40)});
    Load();
    OpenFarm(0);
    EXPECT_TRUE(OnScreen("label FarmHeader: Farm level 2"));
    EXPECT_TRUE(GroupShown("UI Root/FarmUpgradeTimer"));
    EXPECT_FALSE(GroupShown("UI Root/UpgradeFarmGroup"));
    EXPECT_FALSE(GroupShown("UI Root/FoodSlotsGroup"));
    EXPECT_TRUE(OnScreen("label Description: Upgrading farm"));
    EXPECT_EQ(Panel().upgradingTimeDelay->timeDelay(), FarmControl().farmUpgradeTimeDelays[0].Get());
    // Finished with gems, the normal view comes back at the next level.
    ASSERT_TRUE(FarmControl().farmUpgradeTimeDelays[0]->SkipTimeDelay());
    // Skipping the delay ends the upgrade from level 2 to 3; the panel gets a second to swap its
    // groups before they are read.
    game.RunFor(1.0);
    EXPECT_TRUE(OnScreen("label FarmHeader: Farm level 3"));
    EXPECT_TRUE(GroupShown("UI Root/FoodSlotsGroup"));
    EXPECT_TRUE(OnScreen("label UpgradeFarmCost: 2000"));
    EXPECT_FALSE(GroupShown("UI Root/FarmUpgradeTimer"));
}

TEST_F(FarmPanelTest, DraggingTheAppleOntoTheEmptySlotPlantsItAndADisabledFoodCannotBeDragged) {
    Load();
    OpenFarm(0);
    // The result is true even for a food that cannot be dragged, so it says nothing about
    // planting. The untouched slot and horseshoes show the refusal.
    EXPECT_TRUE(DragFoodOntoFirstSlot("Banana"));
    EXPECT_EQ(StoredFood()[0], -1) << "the banana needs a level 3 farm";
    EXPECT_EQ(Horseshoes(), 4000);
    EXPECT_TRUE(DragFoodOntoFirstSlot("Apple"));
    EXPECT_EQ(StoredFood()[0], 0);
    // The apple's price of 50 is taken once: 4000 - 50 = 3950.
    EXPECT_EQ(Horseshoes(), 3950);
    EXPECT_EQ(GameObject::Find("DraggedFood_Apple(Clone)"), nullptr) << "the dragged copy is gone";
    EXPECT_EQ(IconSprite(0), "food1_timer");
    // A drop on a slot that holds food asks the model, which refuses.
    game.RunFor(1.0);
    EXPECT_TRUE(DragFoodOntoFirstSlot("Apple"));
    EXPECT_EQ(Toast(), "Something is already growing in this slot");
    // The refused second apple costs nothing, so the balance stays at 3950.
    EXPECT_EQ(Horseshoes(), 3950);
}

TEST_F(FarmPanelTest, FoodCollectedInThePanelFliesToItsOwnCounterAndFromTheIconToTheMainCounter) {
    StoreFarmSlots({2, 1});
    StoreFood({0, 1});
    Load();
    OpenFarm(0);
    // The collect button is the first child of the slot's ready group.
    GameObject* collect = &SlotObjects()[0]->transform().GetChild(FarmUI::SLOT_READY_GROUP)->GetChild(0)->gameObject();
    ASSERT_TRUE(game.Tap(*collect));
    EXPECT_EQ(FlightTarget("CollectIcon_Apple(Clone)"), GameObject::Find("UI Root/Farm/FarmFoodCounters/FarmCounter_Apple")->transform().position());
    EXPECT_EQ(Plays("Farm_ClaimFood"), 1);
    EXPECT_EQ(quests->farmed.size(), 1u);
    // With the apple gone from slot 0, the map's icon moves on to the carrot in slot 1.
    ASSERT_EQ(Icon(0)->name, "ReadyFood_Carrot(Clone)");
    game.RunFor(2.0);
    EXPECT_EQ(game.Label("UI Root/Farm/FarmFoodCounters/FarmCounter_Apple/Count"), "1");
    // The map's icon answers once the panel over the map has closed.
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("FarmCloseButton"));
    game.RunFor(1.0);
    ASSERT_TRUE(game.Tap(*Icon(0)));
    // Collected from the map, the carrot heads for the main food counter, not the panel's own.
    EXPECT_EQ(FlightTarget("CollectIcon_Carrot(Clone)"), Framework().foodBank->transform().position());
    EXPECT_EQ(Plays("Farm_ClaimFood"), 2);
    game.RunFor(2.0);
    EXPECT_EQ(Stock(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(game.Label("UI Root/Counters/FoodCounters/CollectIcon_Carrot/Count"), "1");
}

TEST_F(FarmPanelTest, ASlotThatHoldsNoReadyFoodGivesNothingToCollect) {
    StoreFarmSlots({2, 1});
    StoreFood({0, 1});
    StoreFoodTimes({"", Date(3)});
    Load();
    // Each entry is farm, slot, food. Slot 0 of farm 0 holds a ready food 0 and slot 1 a growing
    // food 1, so the calls are, in order: still growing, another food than the one held, an empty
    // slot, a slot past the farm's two, a farm past the four, and a food past the five.
    const std::tuple<int, int, int> calls[] = {{0, 1, 1}, {0, 0, 2}, {1, 0, 0}, {0, 3, 0}, {5, 0, 0}, {0, 0, 7}};
    for (const auto& [farm, slot, food] : calls) Panel().CollectFoodInSlot(farm, slot, food, engine::Vector3::zero, false);
    game.RunFor(2.0);
    EXPECT_EQ(Stock(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(quests->farmed.empty());
    EXPECT_EQ(Plays("Farm_ClaimFood"), 0);
    // The ready apple is still in its slot after all six calls.
    EXPECT_EQ(StoredFood()[0], 0);
}

TEST_F(FarmPanelTest, ShowWhileOpenChangesNothingAndEachOpenAndCloseIsHeardOnce) {
    Load();
    ListenToThePanel();
    OpenFarm(0);
    // The panel is already open on farm 0, so this call must neither change the farm nor raise
    // FarmOpened again.
    Panel().Show(*Plot(1));
    EXPECT_EQ(Panel().currentDisplayedFarm(), Plot(0));
    Panel().Hide();
    // The second Hide must be silent: the list below holds one true and one false.
    Panel().Hide();
    game.RunFor(1.0);
    EXPECT_FALSE(GroupShown("UI Root/FoodSlotsGroup"));
    EXPECT_FALSE(ShownSomewhere("FarmHeader"));
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

TEST_F(FarmPanelTest, TheCloseButtonClosesThePanel) {
    Load();
    OpenFarm(1);
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("FarmCloseButton"));
    // Closing is animated, so the header is looked for a second later.
    game.RunFor(1.0);
    EXPECT_FALSE(Panel().showing());
    EXPECT_FALSE(ShownSomewhere("FarmHeader"));
}

}
}

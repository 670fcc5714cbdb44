/*
 * Exercises the farm model's rules: prices, durations, refusals, level rewards and how stored
 * values are read back. Most tests seed the stored arrays before Load, call the model and compare
 * its answers with the prefs, the purse and the order of its events. The model answers for four
 * farms however many the player has, and marks an empty food slot with -1. It stores the end
 * times, and the farm controller runs timers from them, so tests on ending timers move the clock
 * and then let frames pass. Two tables drive the refusals and the level rewards.
 */
#include "tests/mainscene/FarmsFixture.h"

#include "core/hub/FarmLevelUp.h"
#include "core/time/TimeDelay.h"

#include "engine/text/NumberText.h"

namespace farmstest {
namespace {

class FarmModelTest : public FarmsScene {
protected:
    std::vector<std::string> events;
    std::vector<engine::Subscription> tokens;

    // Writes three kinds of event into one list, so that a test can check their order across kinds
    // and not just their number. A line gives the kind, the ids and the minutes: "food 1 4 12" is
    // food slot 1, food 4, twelve minutes. It needs the model, so it is called after Load.
    void Record() {
        tokens.push_back(Farms().OnFarmChanged.Subscribe(
            [this](FarmModel&, const IntIdEventArgs& a) { events.push_back("changed " + std::to_string(a.ID)); }));
        tokens.push_back(Farms().OnUpgradeStarted.Subscribe([this](FarmModel&, const TimerEventArgs& a) {
            events.push_back("upgrade " + std::to_string(a.ID) + " " + engine::NumberText::Default(a.TotalTime));
        }));
        tokens.push_back(Farms().OnFarmFoodStarted.Subscribe([this](FarmModel&, const FarmFoodTimerEventArgs& a) {
            events.push_back("food " + std::to_string(a.FoodArgs.FoodSlotID) + " " + std::to_string(a.FoodArgs.FoodID) +
                             " " + engine::NumberText::Default(a.TimerArgs.TotalTime));
        }));
    }
};

TEST_F(FarmModelTest, TheHubBuildsOneFarmModelThatServesTheLevelReward) {
    Load();
    FarmModel* model = Hub().Model<FarmModel>();
    ASSERT_NE(model, nullptr);
    // Both lookups have to reach one object. A second model behind FarmLevelUp would raise levels
    // that the farms on the map do not show.
    EXPECT_EQ(Hub().Model<FarmLevelUp>(), static_cast<FarmLevelUp*>(model));
}

TEST_F(FarmModelTest, ANewPlayerHasTwoLevelOneFarmsWithOneEmptySlotEach) {
    Load();
    EXPECT_EQ(Hub().GetCurrentNumOfFarms(), 2);
    // The loop covers four farms although the player has two: a farm not yet owned reads like a
    // new one. The count by level further down leaves those out, hence 2 in the first place and
    // not 4.
    for (int f = 0; f < FarmModel::NUM_OF_FARMS; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Farms().GetFarmLevel(f), 1);
        EXPECT_EQ(Farms().GetNumOfSlots(f), 1);
        EXPECT_EQ(Farms().GetFoodSlotsForFarm(f), (std::array<int, 4>{-1, -1, -1, -1}));
        EXPECT_FALSE(Farms().FarmIsUpgrading(f));
    }
    EXPECT_EQ(Farms().GetFarmsOfEachLevel(), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_NE(Plot(0), nullptr);
    EXPECT_NE(Plot(1), nullptr);
    EXPECT_EQ(Plot(2), nullptr);
}

TEST_F(FarmModelTest, FourFarmsCountFromLevelSevenOrOnceTheHighGroundIsOpen) {
    struct Case {
        int level;
        bool highGround;
        int farms;
    } const cases[] = {{6, false, 2}, {7, false, 4}, {1, true, 4}, {3, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.highGround ? " high ground" : ""));
        // Each case gets a game of its own, so that the XP and the high ground key of one do not
        // carry over to the next. The rows stand on both sides of the step from 6 to 7, and level
        // 1 with the high ground shows that the key alone is enough.
        test::TestGame other;
        other.runtime().GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[c.level - 1]);
        if (c.highGround) other.runtime().GetProtectedPrefs().SetBool(OversightModel::HIGH_GROUND_UNLOCKED_KEY, true);
        other.runtime().GetArrayPrefs().SetIntArray(FarmModel::FARM_LEVELS_KEY, {2, 1, 3, 4});
        other.runtime().GetSceneManager().Register("Play", [](engine::Scene& s) { stallwend::scenes::AddPlayScaffold(s); });
        ASSERT_TRUE(other.LoadScene("Play"));
        OversightModel* hub = other.Find<OversightModel>();
        EXPECT_EQ(hub->GetCurrentNumOfFarms(), c.farms);
        const std::vector<int> counts = hub->Model<FarmModel>()->GetFarmsOfEachLevel();
        // Of the stored levels 2, 1, 3 and 4, two farms count the first two, one at level 1 and
        // one at level 2. With four farms, levels 3 and 4 join in.
        const std::vector<int> expected = c.farms == 2 ? std::vector<int>{1, 1, 0, 0, 0} : std::vector<int>{1, 1, 1, 1, 0};
        EXPECT_EQ(counts, expected);
    }
}

// The purse is followed through one running sum, so a charge that is missing or doubled shows at
// its own step: 50, 600 and 120 out of 4000 leave 3230. The end times show the lengths: one minute
// for an apple, twelve for a watermelon, ten for the upgrade from level 1.
TEST_F(FarmModelTest, PricesAndMinutesOfPlantingUpgradingAndAddingSlots) {
    Load();
    Record();
    EXPECT_EQ(Farms().GetFoodTypeCosts(), (std::vector<int>{50, 60, 75, 100, 120}));
    EXPECT_EQ(Farms().GetFarmLevelUpCost(0), 600);
    EXPECT_EQ(Farms().GetAddSlotCost(0), 10);

    ASSERT_TRUE(Farms().AddFoodToSlot(0, 0, static_cast<int>(FoodType::APPLE)));
    EXPECT_EQ(Horseshoes(), 4000 - 50);
    EXPECT_EQ(Arrays().GetStringArray(FarmModel::FARM_FOOD_FINISH_TIMES)[0], Date(1));
    ASSERT_TRUE(Farms().StartUpgradingFarm(1));
    EXPECT_EQ(Horseshoes(), 4000 - 50 - 600);
    EXPECT_EQ(Arrays().GetStringArray(FarmModel::FARM_UPGRADE_FINISH_TIMES)[1], Date(10));
    EXPECT_EQ(Farms().GetFarmLevel(1), 1) << "the level waits for the timer";
    // A new slot is there at once, costs gems and starts no timer, so it adds just a change event
    // to the list. It has to come before the watermelon, which is planted in that slot.
    ASSERT_TRUE(Farms().AddSlotToFarm(0));
    EXPECT_EQ(Gems(), 20 - 10);
    EXPECT_EQ(Farms().GetAddSlotCost(0), 20);
    ASSERT_TRUE(Farms().AddFoodToSlot(0, 1, static_cast<int>(FoodType::WATERMELON)));
    EXPECT_EQ(Horseshoes(), 4000 - 50 - 600 - 120);
    EXPECT_EQ(Arrays().GetStringArray(FarmModel::FARM_FOOD_FINISH_TIMES)[1], Date(12));
    EXPECT_EQ(StoredFood(), (std::vector<int>{0, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    // Each timer event comes before its change event.
    EXPECT_EQ(events, (std::vector<std::string>{"food 0 0 1", "changed 0", "upgrade 1 10", "changed 1", "changed 0",
                                                "food 1 4 12", "changed 0"}));
}

// The skip price grows more slowly than the time: one minute costs 1, twelve cost 5 and 290 cost
// 11. Farm 0 is stored at level 4 to get an upgrade of that length. Food timers are found by food
// slot id, upgrade timers by farm.
TEST_F(FarmModelTest, SkipPricesFollowTheTimersLength) {
    StoreFarmLevels({4, 1});
    StoreFarmSlots({2, 1});
    Load();
    ASSERT_TRUE(Farms().AddFoodToSlot(0, 0, static_cast<int>(FoodType::APPLE)));
    ASSERT_TRUE(Farms().AddFoodToSlot(0, 1, static_cast<int>(FoodType::WATERMELON)));
    ASSERT_TRUE(Farms().StartUpgradingFarm(0));
    ASSERT_TRUE(FarmControl().farmFoodTimeDelays[0]);
    ASSERT_TRUE(FarmControl().farmFoodTimeDelays[1]);
    ASSERT_TRUE(FarmControl().farmUpgradeTimeDelays[0]);
    EXPECT_EQ(FarmControl().farmFoodTimeDelays[0]->SkipCost, 1);
    EXPECT_EQ(FarmControl().farmFoodTimeDelays[1]->SkipCost, 5);
    EXPECT_EQ(FarmControl().farmUpgradeTimeDelays[0]->SkipCost, 11);
    EXPECT_FLOAT_EQ(FarmControl().farmUpgradeTimeDelays[0]->TotalTimeToWait, 290);
    EXPECT_EQ(FarmControl().farmUpgradeTimeDelays[0]->DescriptionTerm, "Upgrading Farm");
}

// One request the model has to turn down: a call that must return false and the toast it must
// leave. The text in what also becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct Refusal {
    const char* what;
    std::function<bool(FarmModel&)> act;
    const char* toast;
};

// Named in test listings by their case, so that the names stay the same from run to run.
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.what; }

class FarmRefusals : public FarmModelTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FarmRefusals, ShowTheirToastAndChangeNothing) {
    // 100 horseshoes and 5 gems fall short of the 120 for a watermelon, the 600 for an upgrade and
    // the 10 for a slot, but cover food 1 at 60 and food 0 at 50. The two cases on occupied slots
    // therefore fail on the slot and not on the price. Farm 0 has a second, empty slot so that the
    // watermelon fails on the price alone.
    Protected().SetInt("Horseshoes", 100);
    Protected().SetInt("Gems", 5);
    StoreFarmSlots({2, 1});
    StoreFood({0, -1, -1, -1, 1});
    // One end time for two foods: farm 0 has food growing, while the food of farm 1, in entry 4,
    // has no end time and is ready.
    StoreFoodTimes({Date(5)});
    Load();
    const auto food = StoredFood();
    EXPECT_FALSE(GetParam().act(Farms()));
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(Toast(), GetParam().toast);
    EXPECT_EQ(Horseshoes(), 100);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(StoredFood(), food);
    EXPECT_EQ(Farms().GetFarmLevels(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_FALSE(Farms().FarmIsUpgrading(0));
    EXPECT_EQ(Farms().GetNumOfSlots(1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Farms, FarmRefusals,
    ::testing::Values(
        Refusal{"growing", [](FarmModel& m) { return m.AddFoodToSlot(0, 0, 1); }, "Something is already growing in this slot"},
        Refusal{"ready", [](FarmModel& m) { return m.AddFoodToSlot(1, 0, 0); }, "Something is already growing in this slot"},
        Refusal{"food", [](FarmModel& m) { return m.AddFoodToSlot(0, 1, 4); }, "Not enough horseshoes to plant this food"},
        Refusal{"upgrade", [](FarmModel& m) { return m.StartUpgradingFarm(0); }, "Not enough horseshoes to upgrade this farm"},
        Refusal{"slot", [](FarmModel& m) { return m.AddSlotToFarm(1); }, "Not enough gems for another farm slot"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST_F(FarmModelTest, OutOfRangeFarmsSlotsAndFoodsAreRefusedSilentlyWithNothingSpentOrStored) {
    // Farm 0 stands at both limits, level 5 and four slots, so there is nothing left to buy for
    // it. Farm 1 has one usable slot, which puts its slot 1 out of reach although that index is
    // below four.
    StoreFarmLevels({5, 1});
    StoreFarmSlots({4, 1});
    Load();
    const std::pair<const char*, std::function<bool(FarmModel&)>> calls[] = {
        {"farm -1", [](FarmModel& m) { return m.AddFoodToSlot(-1, 0, 0); }},
        {"farm 4", [](FarmModel& m) { return m.AddFoodToSlot(4, 0, 0); }},
        {"slot past the usable ones", [](FarmModel& m) { return m.AddFoodToSlot(1, 1, 0); }},
        {"slot 4", [](FarmModel& m) { return m.AddFoodToSlot(0, 4, 0); }},
        {"food 5", [](FarmModel& m) { return m.AddFoodToSlot(1, 0, 5); }},
        {"food -1", [](FarmModel& m) { return m.AddFoodToSlot(1, 0, -1); }},
        {"upgrade of farm 4", [](FarmModel& m) { return m.StartUpgradingFarm(4); }},
        {"upgrade at the top level", [](FarmModel& m) { return m.StartUpgradingFarm(0); }},
        {"fifth slot", [](FarmModel& m) { return m.AddSlotToFarm(0); }},
        {"slot of farm -2", [](FarmModel& m) { return m.AddSlotToFarm(-2); }},
        {"collect from farm 9", [](FarmModel& m) { return m.CollectFoodInSlot(9, 0); }},
        {"collect from an empty slot", [](FarmModel& m) { return m.CollectFoodInSlot(1, 0); }},
    };
    for (const auto& [what, act] : calls) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(act(Farms()));
        EXPECT_FALSE(ToastShown());
        EXPECT_EQ(Horseshoes(), 4000);
        EXPECT_EQ(Gems(), 20);
    }
    // A missing key shows more than an unchanged value would: the refused calls did not even write
    // back what they had read.
    EXPECT_FALSE(Plain().HasKey(FarmModel::FOOD_IN_SLOTS_KEY));
    EXPECT_FALSE(Plain().HasKey(FarmModel::FARM_UPGRADE_FINISH_TIMES));
    // The queries read an unknown farm as nothing.
    EXPECT_EQ(Farms().GetFarmLevel(7), 0);
    EXPECT_EQ(Farms().GetFarmLevelUpCost(-1), 0);
    // Farm 0 is a known farm, but with four slots it has no next one to price. Food slot ids run
    // from 0 to 15, so 16 is the first past the end.
    EXPECT_EQ(Farms().GetAddSlotCost(0), 0);
    EXPECT_FALSE(Farms().SlotHasFood(16));
}

// Levels and slot counts are pulled to the nearest limit: level 9 reads as 5 and 0 as 1, slot
// counts 7 and -2 as 4 and 1. A food that does not exist, such as 12 or -7, reads as an empty slot
// instead, and the valid 3 beside them is kept. Entries past the end of a short array read as for
// a new player.
TEST_F(FarmModelTest, DamagedStoredArraysReadOntoWhatTheFarmsAllow) {
    StoreFarmLevels({9, 0});
    StoreFarmSlots({7, -2, 3});
    Arrays().SetIntArray(FarmModel::FOOD_IN_SLOTS_KEY, {12, -7, 3});
    Load();
    EXPECT_EQ(Farms().GetFarmLevels(), (std::vector<int>{5, 1, 1, 1}));
    EXPECT_EQ(Farms().GetNumOfSlots(0), 4);
    EXPECT_EQ(Farms().GetNumOfSlots(1), 1);
    EXPECT_EQ(Farms().GetNumOfSlots(2), 3);
    EXPECT_EQ(Farms().GetNumOfSlots(3), 1);
    EXPECT_EQ(Farms().GetFoodSlotsForFarm(0), (std::array<int, 4>{-1, -1, 3, -1}));
    for (int i = 4; i < 16; ++i) EXPECT_FALSE(Farms().SlotHasFood(i)) << i;
}

// The id is farm * 4 + slot, so farm 2, slot 3 gives 2 * 4 + 3 = 11. The event args are built from
// farm and slot and work out the same id, with the farm itself kept in ID.
TEST_F(FarmModelTest, FoodSlotIdsJoinFarmAndSlot) {
    EXPECT_EQ(FarmModel::GetFoodSlotID(2, 3), 11);
    EXPECT_EQ(FarmModel::GetFoodSlotID(0, 0), 0);
    EXPECT_EQ(FarmModel::GetFoodSlotID(3, 3), 15);
    const FarmFoodEventArgs args(2, 3, 1);
    EXPECT_EQ(args.ID, 2);
    EXPECT_EQ(args.FoodSlotID, 11);
}

// The farms before a level reward and the levels of farms 0 and 1 after it. The upgrading list may
// be shorter than levels; a farm past its end has no upgrade running.
struct LevelUpCase {
    const char* what;
    std::vector<int> levels;
    std::vector<bool> upgrading;
    std::vector<int> after;
};

void PrintTo(const LevelUpCase& c, std::ostream* out) { *out << c.what; }

class FarmLevelUps : public FarmModelTest, public ::testing::WithParamInterface<LevelUpCase> {};

// An upgrade running at level 4 will bring its farm to the top by itself, so a free level there
// would waste the paid one, and the reward passes to another farm: {4, 4} with farm 0 upgrading
// gives {4, 5}. At level 2 there is room for both, so {4, 2} with farm 1 upgrading gives {4, 3}.
// Between equal levels the first farm wins.
TEST_P(FarmLevelUps, RaiseTheLowestFarmButNeverOneWhosePaidLastUpgradeRuns) {
    const LevelUpCase& c = GetParam();
    StoreFarmLevels(c.levels);
    std::vector<std::string> ends;
    for (bool running : c.upgrading) ends.push_back(running ? Date(300) : "");
    StoreUpgradeTimes(ends);
    Load();
    Farms().UpgradeFarmViaLevelUp();
    EXPECT_EQ(Farms().GetFarmLevel(0), c.after[0]);
    EXPECT_EQ(Farms().GetFarmLevel(1), c.after[1]);
    EXPECT_EQ(Farms().GetFarmLevel(2), 1) << "only the farms the player has";
}

INSTANTIATE_TEST_SUITE_P(
    Farms, FarmLevelUps,
    ::testing::Values(LevelUpCase{"lowest", {3, 2}, {}, {3, 3}}, LevelUpCase{"firstOfTheLowest", {2, 2}, {}, {3, 2}},
                      LevelUpCase{"runningLowerUpgradeStillRises", {4, 2}, {false, true}, {4, 3}},
                      LevelUpCase{"levelFourUpgradingPassedOver", {4, 4}, {true}, {4, 5}},
                      LevelUpCase{"noneLeft", {4, 4}, {true, true}, {4, 4}},
                      LevelUpCase{"allAtTheTop", {5, 5}, {}, {5, 5}}),
    [](const ::testing::TestParamInfo<LevelUpCase>& info) { return std::string(info.param.what); });

TEST_F(FarmModelTest, TheQuestCompleterRaisesTheHighestFarmBelowTheLevelAsked) {
    StoreLevel(7);
    StoreFarmLevels({1, 3, 2, 3});
    Load();
    // Farms 0 and 2 are below level 3, at 1 and 2; farm 2 is the higher of them and rises to 3.
    // With 1 asked for further down, no farm is below it and nothing changes.
    Farms().UpgradeFarmViaCompleter(3);
    EXPECT_EQ(Farms().GetFarmLevels(), (std::vector<int>{1, 3, 3, 3}));
    Farms().UpgradeFarmViaCompleter(1);
    EXPECT_EQ(Farms().GetFarmLevels(), (std::vector<int>{1, 3, 3, 3}));
}

TEST_F(FarmModelTest, AnUpgradeAlreadyRunningCannotBeBoughtAgain) {
    Load();
    ASSERT_TRUE(Farms().StartUpgradingFarm(0));
    // The purse still holds 3400 against a price of 600, so it is the running upgrade and not a
    // lack of horseshoes that refuses this one.
    EXPECT_FALSE(Farms().StartUpgradingFarm(0));
    EXPECT_EQ(Horseshoes(), 4000 - 600);
}

TEST_F(FarmModelTest, AnUpgradeRunningWithGrowingFoodResumesAllItsTimersAtTheNextStart) {
    StoreFarmSlots({2, 1});
    StoreFood({0, 2});
    StoreFoodTimes({Date(0.5), Date(2)});
    StoreUpgradeTimes({Date(5)});
    duringBuild = [this] {
        auto* controller = engine::Object::FindObjectOfType<FarmController>();
        tokens.push_back(controller->FarmFoodMadeAvailable.Subscribe([this] { events.push_back("ready"); }));
    };
    Load();
    EXPECT_TRUE(FarmControl().farmUpgradeTimeDelays[0]);
    EXPECT_TRUE(FarmControl().farmFoodTimeDelays[0]);
    EXPECT_TRUE(FarmControl().farmFoodTimeDelays[1]);
    EXPECT_TRUE(Plot(0)->IsUpgrading);
    // The three ends lie at 0.5, 2 and 5 minutes. A clock at 0.6 passes just the first; the later
    // step of 5 brings it to 5.6, past the other two. The upgrade adds no food event, so the list
    // ends with two entries.
    clock->AddMinutes(0.6f);
    game.RunFor(0.6);
    EXPECT_TRUE(Farms().SlotIsReady(0));
    EXPECT_FALSE(Farms().SlotIsReady(1));
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    clock->AddMinutes(5);
    game.RunFor(0.6);
    EXPECT_TRUE(Farms().SlotIsReady(1));
    EXPECT_EQ(Farms().GetFarmLevel(0), 2);
    EXPECT_FALSE(Farms().FarmIsUpgrading(0));
    EXPECT_EQ(quests->checks, 1) << "a finished upgrade re-checks the quests";
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "ready"}));
}

// An end time that cannot be read counts as passed, so the food is ready and the upgrade done
// instead of staying stuck. A well-shaped date with a day 40 is treated like plain text. Entries
// 0, 1 and 4 give three ready events, and the finished upgrade of farm 1 gives none.
TEST_F(FarmModelTest, TimersThatEndedOrWhoseEndDoesNotParseEndAtSceneStart) {
    StoreFarmSlots({2, 1});
    StoreFood({0, 3, -1, -1, 4});
    StoreFoodTimes({Date(-3), "not a date", "", "", "12/40/2026 1:00:00 PM"});
    StoreUpgradeTimes({"", "garbage"});
    duringBuild = [this] {
        auto* controller = engine::Object::FindObjectOfType<FarmController>();
        tokens.push_back(controller->FarmFoodMadeAvailable.Subscribe([this] { events.push_back("ready"); }));
    };
    Load();
    EXPECT_TRUE(Farms().SlotIsReady(0));
    EXPECT_TRUE(Farms().SlotIsReady(1));
    EXPECT_TRUE(Farms().SlotIsReady(4));
    EXPECT_EQ(Farms().GetFarmLevel(1), 2);
    EXPECT_FALSE(Farms().FarmIsUpgrading(1));
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "ready", "ready"}));
    // The unreadable text is cleared once its timer has ended; left in place, it would end the
    // same timer again at the next start.
    EXPECT_EQ(Arrays().GetStringArray(FarmModel::FARM_FOOD_FINISH_TIMES)[1], "");
}

}
}

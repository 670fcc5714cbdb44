/*
 * Tests the quest model without the log, over real prefs and stables. A test stores a state, loads
 * the scene, reports races, runs or food, and reads back the list, the events and the stored
 * arrays. A report raises a count, the count moves a quest's progress, and full progress sets a
 * stored claimable flag; a claim then removes the quest, and a level-up clears the counts and
 * brings a new list. Tests that load the scene twice show which part of this is read from the
 * store and which is rebuilt.
 */
#include "tests/quests/QuestsFixture.h"

#include "core/tables/FoodType.h"

#include "engine/core/Random.h"

namespace queststest {
namespace {

using T = QuestType;

// The expected list of one level. The three vectors run in parallel, indexed by slot, and all
// quests of the level pay the same xp.
struct FixedRow {
    int level;
    std::vector<T> types;
    std::vector<int> quantities, levels;
    int xp;
};

class QuestsModelTest : public QuestsScene {};

TEST_F(QuestsModelTest, FixedListsOfTheFirstFourLevelsPayTheirLevelsXpAndAreNeverStored) {
    const FixedRow rows[] = {
        {1, {T::FEED_HORSE, T::FARM_FOOD}, {1, 1}, {0, 0}, 6},
        {2, {T::FARM_FOOD, T::HORSE_LEVEL, T::RACE, T::FEED_HORSE}, {1, 2, 1, 1}, {0, 1, 1, 0}, 6},
        {3, {T::STABLE_LEVEL, T::FREE_RUN, T::FARM_FOOD, T::FARM_FOOD}, {1, 1, 1, 1}, {2, 1, 1, 0}, 10},
        {4, {T::FEED_HORSE, T::FREE_RUN, T::RACE, T::FARM_LEVEL}, {1, 1, 1, 2}, {1, 1, 1, 2}, 15},
    };
    Load();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        const auto& list = Model().GetQuestsForLevel(row.level);
        ASSERT_EQ(list.size(), row.types.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->Index, static_cast<int>(i));
            EXPECT_EQ(list[i]->Type, row.types[i]);
            EXPECT_EQ(list[i]->RequiredQuantity, row.quantities[i]);
            EXPECT_EQ(list[i]->RequiredLevel, row.levels[i]);
            EXPECT_EQ(list[i]->PlayerXPReward, row.xp);
        }
    }
    // It matters that nothing is stored: a stored list is taken up whatever the level, so it would
    // hide the fixed list of the next one.
    EXPECT_FALSE(Plain().HasKey(QuestsModel::CURRENT_QUEST_TYPES));
    // Together they pay exactly the first level.
    EXPECT_EQ(6 * 2, DifficultyCurves::PlayerXPandLevelCurve[1]);
}

TEST_F(QuestsModelTest, AStoredListIsTakenUpWhateverTheLevelWithTheXpOfTheCurrentLevel) {
    StoreLevel(2);
    // Kind 9 is no quest kind, yet it keeps slot 2 and counts toward the size of the list.
    StoreList({static_cast<int>(T::RACE), static_cast<int>(T::FARM_FOOD), 9}, {3, 2, 1}, {1, 4, 1});
    Load();
    const auto list = Model().GetCurrentQuests();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Type, T::RACE);
    EXPECT_EQ(list[1]->RequiredLevel, 4);
    // The share is worked out from the current level, 2, and the number of quests, 3, not from the
    // level the list was made for.
    EXPECT_EQ(list[0]->PlayerXPReward, DifficultyCurves::GetXpPerQuestForLevel(2, 3));
    // This is the number of races asked for, not the number of race quests.
    EXPECT_EQ(Model().GetNumQuestRaces(), 3);
    EXPECT_EQ(Model().GetNumQuestFreeruns(), 0);
    // The kind 9 is no quest: it never turns claimable, whatever is reported.
    for (int i = 0; i < 5; ++i) Model().IncrementRacesCompleteCount(false, false);
    // Five races are more than the three slot 0 needs, so its flag is set; slot 1 still waits for
    // food 4.
    EXPECT_EQ(StoredClaimable(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(list[2]->Progress(), 0);
}

TEST_F(QuestsModelTest, ShorterStoredArraysArePadded) {
    // Written directly, because StoreList would pad the arrays to seven slots.
    Arrays().SetIntArray(QuestsModel::CURRENT_QUEST_TYPES, {static_cast<int>(T::FREE_RUN)});
    Arrays().SetIntArray(QuestsModel::QUEST_REQ_QUANTITY, {2});
    Arrays().SetIntArray(QuestsModel::QUEST_REQ_LEVEL, {1});
    Arrays().SetBoolArray(QuestsModel::CLAIMED_QUESTS_KEY, {false});
    Arrays().SetBoolArray(QuestsModel::CLAIMABLE_QUESTS_KEY, {});
    Arrays().SetIntArray(QuestsModel::FEED_TRACKING_KEY, {1});
    Arrays().SetIntArray(QuestsModel::FARM_TRACKING_KEY, {});
    Load();
    EXPECT_EQ(Types(), (std::vector<int>{static_cast<int>(T::FREE_RUN)}));
    Model().AddToFarmFoodCount(static_cast<int>(FoodType::WATERMELON), 1, false);
    Model().AddToFeedCount(FoodType::WATERMELON, false);
    // Food 4 needs the fifth place, so the empty array grows to five entries before the count goes
    // in; the feeding array keeps its 1 in front.
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::FARM_TRACKING_KEY), (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::FEED_TRACKING_KEY), (std::vector<int>{1, 0, 0, 0, 1}));
    // Two runs fill the goal of 2. The length does not matter: a run of 0 counts as much as one of
    // 10.
    Model().IncrementFreeRunsCompleteCount(10, false);
    Model().IncrementFreeRunsCompleteCount(0, false);
    EXPECT_TRUE(Model().IsQuestClaimable(0));
}

TEST_F(QuestsModelTest, SlotsOutsideTheCurrentListAreIgnored) {
    Load();
    std::vector<int> claimedEvents;
    auto sub = Model().OnQuestClaimed.Subscribe([&](QuestsModel&, const IntIdEventArgs& a) { claimedEvents.push_back(a.ID); });
    // Level 1 has slots 0 and 1, so 2 is the first slot outside the list; 6 is the last stored
    // place and 7 the first beyond the arrays.
    for (int slot : {-1, 2, 6, 7, 100}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(Model().GetQuestType(slot).has_value());
        EXPECT_FALSE(Model().IsQuestClaimable(slot));
        Model().ClaimQuest(slot);
    }
    EXPECT_TRUE(claimedEvents.empty());
    EXPECT_FALSE(Plain().HasKey(QuestsModel::CLAIMED_QUESTS_KEY));
    EXPECT_EQ(Model().GetQuestType(1), T::FARM_FOOD);
    // The slot is accepted although no apple was farmed: ClaimQuest looks at whether the slot is
    // in the list and leaves the goal to its callers.
    Model().ClaimQuest(1);
    EXPECT_EQ(claimedEvents, std::vector<int>{1});
    EXPECT_EQ(Types(), std::vector<int>{static_cast<int>(T::FEED_HORSE)});
}

TEST_F(QuestsModelTest, ReportsIgnoreFoodsOutsideTheFiveAndNegativeAmounts) {
    Load();
    int events = 0;
    auto a = Model().OnFoodFarmed.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs&) { ++events; });
    auto b = Model().OnHorseFed.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs&) { ++events; });
    // The foods run from 0 to 4, so -1 and 5 are the nearest values outside. A refused report must
    // leave no trace: no event, no stored array and no claimable quest.
    Model().AddToFarmFoodCount(-1, 1, false);
    Model().AddToFarmFoodCount(5, 1, false);
    Model().AddToFarmFoodCount(0, -1, false);
    Model().AddToFeedCount(static_cast<FoodType>(-1), false);
    Model().AddToFeedCount(static_cast<FoodType>(5), false);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Plain().HasKey(QuestsModel::FARM_TRACKING_KEY));
    EXPECT_FALSE(Plain().HasKey(QuestsModel::FEED_TRACKING_KEY));
    EXPECT_FALSE(Model().IsQuestClaimable(0));
    EXPECT_FALSE(Model().IsQuestClaimable(1));
}

// Each kind's measure, at a level whose stored list holds that one quest.
struct KindCase {
    // Becomes part of the generated test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    T type;
    // What level means depends on the kind: the lowest level that counts for farms, horses and
    // stables, the food for farming and feeding.
    int quantity, level;
    // Null when the stored list is all the case needs.
    std::function<void(QuestsScene&)> before; // the state before the scene starts
    std::function<void(QuestsScene&)> report;  // what turns it claimable
};

class QuestCheckPass : public QuestsScene {
protected:
    void Prepare(const KindCase& c) {
        StoreLevel(5);
        StoreGameMode();
        StoreList({static_cast<int>(c.type)}, {c.quantity}, {c.level});
        // Runs after the common prefs, so a case can overwrite them, and before the load, which is
        // when the model first counts.
        if (c.before) c.before(*this);
        Load();
    }
};

const KindCase kKindCases[] = {
    {"FarmLevelsCountAllFourFarms", T::FARM_LEVEL, 3, 2,
     [](QuestsScene& s) {
         // Farms 2 and 3 are not available, yet they have to count: the available farms alone
         // could never make three.
         s.farms->available = 2;
         s.farms->levels = {2, 1, 2, 1};
     },
     [](QuestsScene& s) {
         // Higher levels count too: with farm 3 at level 3, farms 0, 2 and 3 are the three of
         // level 2 or more.
         s.farms->levels[3] = 3;
         // The fake announces nothing when its levels change, so the model has to be told to look
         // again.
         s.Model().CheckCurrentQuests();
     }},
    {"HorseLevelsCountDeliveredHorses", T::HORSE_LEVEL, 1, 2, nullptr, [](QuestsScene& s) { s.Xp().IncreaseHorseLevel(0); }},
    {"StableLevelsCountEveryStoredStable", T::STABLE_LEVEL, 1, 2, nullptr,
     [](QuestsScene& s) {
         s.Stables().UpgradeStable(0);
         s.Model().CheckCurrentQuests();
     }},
    {"RacesCountLosses", T::RACE, 2, 1, nullptr,
     [](QuestsScene& s) {
         // One loss and one win make the two races.
         s.Model().IncrementRacesCompleteCount(false, false);
         s.Model().IncrementRacesCompleteCount(true, false);
     }},
    {"FreeRunsOfAnyLength", T::FREE_RUN, 1, 1, nullptr, [](QuestsScene& s) { s.Model().IncrementFreeRunsCompleteCount(0, false); }},
    {"FarmedFoodOfTheKind", T::FARM_FOOD, 3, 2, nullptr,
     [](QuestsScene& s) {
         // Five carrots are more than enough in number but are the wrong food; only the three
         // bananas that follow fill the goal.
         s.Model().AddToFarmFoodCount(1, 5, false);
         s.Model().AddToFarmFoodCount(2, 3, false);
     }},
    {"FedFoodOfTheKind", T::FEED_HORSE, 1, 4, nullptr, [](QuestsScene& s) { s.Model().AddToFeedCount(FoodType::WATERMELON, false); }},
};

class QuestCheckPerKind : public QuestCheckPass, public ::testing::WithParamInterface<int> {};

TEST_P(QuestCheckPerKind, TurnsClaimableFromItsMeasureWithTheFlagStoredBeforeTheProgressEvent) {
    const KindCase& c = kKindCases[GetParam()];
    Prepare(c);
    EXPECT_FALSE(Model().IsQuestClaimable(0));
    std::vector<bool> storedAtEvent;
    std::vector<int> progress;
    auto sub = Model().OnQuestProgress.Subscribe([&](QuestsModel& m, const IntIdEventArgs& a) {
        // Read from the prefs and not from the model, to prove that a listener finds the flag
        // already stored when the event reaches it.
        storedAtEvent.push_back(StoredClaimable()[static_cast<std::size_t>(a.ID)]);
        progress.push_back(m.GetCurrentQuests()[0]->Progress());
    });
    c.report(*this);
    EXPECT_TRUE(Model().IsQuestClaimable(0));
    ASSERT_FALSE(storedAtEvent.empty());
    // A goal may take several reports, and the earlier events come while it is still unmet, so
    // only the last one must find the flag.
    EXPECT_TRUE(storedAtEvent.back());
    EXPECT_EQ(progress.back(), c.quantity);
    // A full quest is not looked at again.
    const auto events = progress.size();
    // Nothing has changed and the quest is full, so this check must raise no further event.
    Model().CheckCurrentQuests();
    EXPECT_EQ(progress.size(), events);
}

// The range has to match the number of rows in kKindCases: a row beyond it would not run, and a
// larger range would read past the table.
INSTANTIATE_TEST_SUITE_P(Kinds, QuestCheckPerKind, ::testing::Range(0, 7),
                         [](const auto& info) { return std::string(kKindCases[info.param].name); });

TEST_F(QuestCheckPass, HorsesInDeliveryAndEmptySlotsDoNotCount) {
    StoreLevel(5);
    StoreList({static_cast<int>(T::HORSE_LEVEL)}, {2}, {1});
    // Slot 0 holds a horse, slot 1 a horse still being delivered, and slot 2, with -1, is empty.
    Arrays().SetIntArray(MainScene::StablesModel::STABLE_HORSES_KEY, {0, 3, -1});
    std::vector<std::string> ends(20, "");
    // The finish time is far ahead, so the delivery in slot 1 is still running when the scene
    // loads.
    ends[1] = "12/18/2099 2:03:27 PM";
    Arrays().SetStringArray(MainScene::StablesModel::ADD_HORSE_FINISH_TIMES, ends);
    Load();
    // Only slot 0 counts, one of the two asked for; ending the delivery by hand below brings the
    // second.
    EXPECT_EQ(Model().GetCurrentQuests()[0]->Progress(), 1);
    EXPECT_FALSE(Model().IsQuestClaimable(0));
    Stables().FinishAddingHorse(1);
    Model().CheckCurrentQuests();
    EXPECT_TRUE(Model().IsQuestClaimable(0));
}

TEST_F(QuestCheckPass, ProgressIsRebuiltAtConstructionAndAClaimableFlagOutlivesAFallingCount) {
    StoreLevel(5);
    StoreGameMode();
    StoreList({static_cast<int>(T::HORSE_LEVEL), static_cast<int>(T::RACE)}, {1, 3}, {2, 1});
    // Two horses of the same level, of which only the first is raised to 2; selling it takes the
    // count from 1 back to 0.
    Arrays().SetIntArray(MainScene::StablesModel::STABLE_HORSES_KEY, {0, 0});
    // Stored before the load, so the 2 of 3 seen afterwards can only come from the model reading
    // it as it is built.
    Protected().SetInt(QuestsModel::RACES_COMPLETED_KEY, 2);
    Load();
    EXPECT_EQ(Model().GetCurrentQuests()[1]->Progress(), 2);
    Xp().IncreaseHorseLevel(0);
    ASSERT_TRUE(Model().IsQuestClaimable(0));
    // The horse is sold: the count falls, the flag stays, in this scene and after a restart.
    ASSERT_TRUE(Stables().SellHorseInStable(0));
    Model().CheckCurrentQuests();
    EXPECT_TRUE(Model().IsQuestClaimable(0));
    ASSERT_TRUE(game.LoadScene("Play"));
    EXPECT_TRUE(Model().IsQuestClaimable(0));
    // After the restart the count is taken anew from the stables and gives 0, while the flag comes
    // from the store; neither corrects the other.
    EXPECT_EQ(Model().GetCurrentQuests()[0]->Progress(), 0);
    EXPECT_EQ(Model().GetCurrentQuests()[1]->Progress(), 2);
}

TEST_F(QuestsModelTest, AGoalMetWhenItsListIsTakenUpIsClaimableAtOnce) {
    StoreLevel(4);
    // Slot 3 of level 4 asks for two farms of level 2, which these already are, so no report is
    // needed.
    farms->levels = {2, 2, 1, 1};
    Load();
    EXPECT_TRUE(Model().IsQuestClaimable(3));
    EXPECT_EQ(StoredClaimable()[3], true);
}

TEST_F(QuestsModelTest, ReportEventsComeBeforeTheCountsAndTheCompletersReportsRaiseNone) {
    Load();
    std::vector<std::string> seen;
    auto farmed = Model().OnFoodFarmed.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs& a) {
        // Shows the count as it stands when the event arrives: "farmed 0x2 stored 0" is food 0,
        // two pieces, not yet added. Unlike the progress event, report events come before anything
        // is stored.
        seen.push_back("farmed " + std::to_string(a.ID[0]) + "x" + std::to_string(a.ID[1]) + " stored " +
                       std::to_string(Arrays().GetIntArray(QuestsModel::FARM_TRACKING_KEY, 0, 5)[0]));
    });
    auto fed = Model().OnHorseFed.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs& a) {
        seen.push_back("fed " + std::to_string(a.ID[0]));
    });
    auto raced = Model().OnRaceCompleted.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs& a) {
        seen.push_back("race " + std::to_string(a.ID[0]) + " stored " +
                       std::to_string(Protected().GetInt(QuestsModel::RACES_COMPLETED_KEY, 0)));
    });
    auto ran = Model().OnFreeRunCompleted.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs& a) {
        seen.push_back("run " + std::to_string(a.ID[0]));
    });
    Model().AddToFarmFoodCount(0, 2, false);
    // The completer's three apples raise no event but are counted, which gives 2 + 3 = 5 below.
    Model().AddToFarmFoodCount(0, 3, true);
    Model().AddToFeedCount(FoodType::CARROT, false);
    Model().AddToFeedCount(FoodType::CARROT, true);
    Model().IncrementRacesCompleteCount(false, false);
    Model().IncrementRacesCompleteCount(true, true);
    // The length goes out with the event only; the stored number rises by one for each run.
    Model().IncrementFreeRunsCompleteCount(412, false);
    Model().IncrementFreeRunsCompleteCount(0, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"farmed 0x2 stored 0", "fed 1", "race 0 stored 0", "run 412"}));
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::FARM_TRACKING_KEY)[0], 5);
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::FEED_TRACKING_KEY)[1], 2);
    EXPECT_EQ(Protected().GetInt(QuestsModel::RACES_COMPLETED_KEY, 0), 2);
    EXPECT_EQ(Protected().GetInt(QuestsModel::FREERUNS_COMPLETED_KEY, 0), 2);
    // The completer's farm food still counts toward the quest.
    EXPECT_TRUE(Model().IsQuestClaimable(1));
}

TEST_F(QuestsModelTest, ALevelUpClearsTheLevelGrantsItsRewardBeforeDrawingAndAnnouncesLast) {
    StoreLevel(2);
    StoreGameMode();
    Load();
    // Gives each counter and the claimed flags something to lose; otherwise the zeros checked
    // after the level-up would prove nothing.
    Model().AddToFarmFoodCount(0, 1, false);
    Model().IncrementRacesCompleteCount(true, false);
    Model().IncrementFreeRunsCompleteCount(1, false);
    Model().AddToFeedCount(FoodType::APPLE, false);
    Model().ClaimQuest(0);
    auto news = Model().OnNewQuests.Subscribe([&](QuestsModel& m, const EventArgs&) {
        log.push_back("new quests, level " + std::to_string(m.CurrentPlayerLevel()) + ", claimed stored " +
                      std::to_string(Arrays().GetBoolArray(QuestsModel::CLAIMED_QUESTS_KEY, false, 7)[0]));
    });
    // Level 3 carries a free farm upgrade: the farm rises before the level's list is read.
    Xp().AddPlayerXP(XpToNextLevel());
    // The order is the point: the farm reward comes first, so the new list can count the raised
    // farm, and listeners are told only when the old claims are gone and the level reads 3.
    EXPECT_EQ(log, (std::vector<std::string>{"farmLevelUp", "new quests, level 3, claimed stored 0"}));
    EXPECT_EQ(StoredClaimable(), std::vector<bool>(7, false));
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::FARM_TRACKING_KEY), std::vector<int>(5, 0));
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::FEED_TRACKING_KEY), std::vector<int>(5, 0));
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Protected().GetInt(QuestsModel::RACES_COMPLETED_KEY, -1), 0);
    EXPECT_EQ(Protected().GetInt(QuestsModel::FREERUNS_COMPLETED_KEY, -1), 0);
    EXPECT_EQ(Model().GetCurrentQuests().size(), 4u);
    // The first quest of level 3's fixed list, as proof that the list was replaced and not only
    // emptied.
    EXPECT_EQ(Model().GetCurrentQuests()[0]->Type, T::STABLE_LEVEL);
}

TEST_F(QuestsModelTest, OneGainOverTwoLevelsIsOneChangeAndTheDrawnListIsStoredAndKept) {
    StoreLevel(3);
    StoreGameMode();
    Load();
    int changes = 0;
    auto news = Model().OnNewQuests.Subscribe([&](QuestsModel&, const EventArgs&) { ++changes; });
    // Index 4 is the start of level 5, so this one gain passes over level 4 completely and its
    // list is never announced.
    Xp().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[4] - Xp().GetPlayerXP());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Xp().PlayerLevel(), 5);
    const auto drawn = Types();
    ASSERT_GE(drawn.size(), 4u);
    ASSERT_LE(drawn.size(), 5u);
    auto stored = Arrays().GetIntArray(QuestsModel::CURRENT_QUEST_TYPES);
    // The stored array keeps its seven slots; the empty ones are cut off before the comparison.
    stored.resize(drawn.size());
    EXPECT_EQ(stored, drawn);
    // The same list after a restart, whatever the seed.
    game.runtime().GetRandom().InitState(99);
    // The seed was changed just before, so a list drawn again would most likely differ; an equal
    // one was read from the store.
    ASSERT_TRUE(game.LoadScene("Play"));
    EXPECT_EQ(Types(), drawn);
    const int xp = Model().GetCurrentQuests()[0]->PlayerXPReward;
    // The quests share the level's XP without a remainder, so claiming all of them lands exactly
    // on the next level.
    EXPECT_EQ(xp * static_cast<int>(drawn.size()), DifficultyCurves::PlayerXPandLevelCurve[5] - DifficultyCurves::PlayerXPandLevelCurve[4]);
}

TEST_F(QuestsModelTest, TheTopLevelHasNoQuestsAndStoresAnEmptyList) {
    StoreLevel(39);
    // A stored race gives the level-up something to overwrite; a leftover would be taken up again
    // at the next load.
    StoreList({static_cast<int>(T::RACE)}, {1}, {1});
    Load();
    Xp().AddPlayerXP(XpToNextLevel());
    ASSERT_EQ(Xp().PlayerLevel(), 40);
    EXPECT_TRUE(Model().GetCurrentQuests().empty());
    EXPECT_EQ(Model().GetNumQuestRaces(), 0);
    EXPECT_EQ(Model().GetNumQuestFreeruns(), 0);
    // An empty list is written as seven times -1.
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::CURRENT_QUEST_TYPES), std::vector<int>(7, -1));
    EXPECT_EQ(Arrays().GetIntArray(QuestsModel::QUEST_REQ_QUANTITY), std::vector<int>(7, -1));
    // With no list there is no slot to fill, so the report must leave the flags untouched.
    Model().IncrementRacesCompleteCount(true, false);
    EXPECT_EQ(StoredClaimable(), std::vector<bool>(7, false));
}

}
}

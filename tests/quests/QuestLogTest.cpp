/*
 * Runs the quest log inside a simulated game: prefs are stored, the main scene is loaded, the
 * model gets reports of farmed or fed food, and buttons are tapped while game time moves on in
 * small steps. The central path is a claim, which goes from the tap through the reward row and the
 * flying icon to the paid XP and the returning log. Prefs, and withShell where a test uses it, are
 * set before LoadMain because the scene takes them up as it is built. The checks compare what is
 * on screen with the stored values and with the order of recorded events.
 */
#include "tests/quests/QuestLogFixture.h"

#include "shop/levels/PlayerLevelUpPanel.h"

#include "core/tables/FoodType.h"

#include "engine/core/Object.h"

namespace queststest {
namespace {

using T = QuestType;

class QuestLogTest : public QuestLogScene {
public:
    void SetUp() override {
        // The base setup comes first; the mode is then stored so that a scene loaded later has a
        // horse in slot 0.
        QuestLogScene::SetUp();
        StoreGameMode();
    }
    // Finds a row by its quest's slot in the level's list, not by its place on screen: a claimed
    // row drops out and the others move up, while their slots stay the same. Gives null when no
    // row holds the slot, so a caller that dereferences the result must know the quest is still
    // listed.
    QuestPanel* Row(int slot) {
        for (auto* row : Rows())
            if (row->Quest && row->Quest->Index == slot) return row;
        return nullptr;
    }
    void OpenLog() {
        test::OpenPanel(Log(), [this] { Log().Show(); });
        // Leaves time for the log to come in, which takes about a quarter of a second, before a
        // test taps anything.
        game.RunFor(0.5);
    }
    // The row is tested first, so a missing row fails the caller's assertion instead of
    // dereferencing null.
    bool TapClaim(int slot) { return Row(slot) && game.Tap(Row(slot)->claimButton->gameObject()); }
    // The icon is known only by the name of its clone; renaming the prefab would make this false
    // without any compile error.
    bool IconFlying() { return engine::GameObject::Find("CollectIcon_GlobalXP(Clone)") != nullptr; }
};

TEST_F(QuestLogTest, TheFirstLevelListsFeedingAndFarmingAnAppleWithEmptyBarsAndGoButtons) {
    LoadMain();
    OpenLog();
    EXPECT_TRUE(LogShowing());
    const auto rows = Rows();
    // An assertion, not an expectation, because the indexed reads that follow would run past the
    // end of a shorter list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0]->questDescription), "Feed your horse 1 apple");
    EXPECT_EQ(Text(rows[1]->questDescription), "Farm 1 apple");
    for (auto* row : rows) {
        // Two quests share the 12 XP of the first level, so each row offers 6.
        EXPECT_EQ(row->xpReward->text(), "6");
        EXPECT_EQ(row->progressBar->sliderValue(), 0.0f);
        EXPECT_TRUE(Shows(row->goButton));
        EXPECT_FALSE(Shows(row->claimButton));
    }
    // Nothing to buy at the first level.
    EXPECT_FALSE(Log().buyLevelUpButton->gameObject().activeSelf());
}

TEST_F(QuestLogTest, DescriptionsAreTheKindsTermsWithTheirNumbers) {
    // The three upgrade and ownership kinds pass LEVEL as a parameter. For food quests the level
    // picks the food, so it ends up in the term's name: FARM_FOOD with level 2 gives
    // "Quest_FarmBanana". The foods run from 0 to 4, so level 5 in the last row has no name and
    // falls back to "type 5".
    const struct {
        T type;
        int quantity, level;
        const char* term;
        std::vector<engine::l10n::Parameter> params;
    } rows[] = {
        {T::FARM_LEVEL, 2, 3, "Quest_UpgradeXFarmLevelX", {{"QUANTITY", "2"}, {"LEVEL", "3"}}},
        {T::HORSE_LEVEL, 1, 4, "Quest_OwnXHorseLevelX", {{"QUANTITY", "1"}, {"LEVEL", "4"}}},
        {T::STABLE_LEVEL, 3, 2, "Quest_UpgradeXStableLevelX", {{"QUANTITY", "3"}, {"LEVEL", "2"}}},
        {T::RACE, 4, 1, "Quest_CompleteRace", {{"QUANTITY", "4"}}},
        {T::FREE_RUN, 5, 1, "Quest_CompleteFreeRun", {{"QUANTITY", "5"}}},
        {T::FARM_FOOD, 7, 2, "Quest_FarmBanana", {{"QUANTITY", "7"}}},
        {T::FEED_HORSE, 1, 1, "Quest_FeedHorseCarrot", {{"QUANTITY", "1"}}},
        {T::FEED_HORSE, 1, 4, "Quest_FeedHorseWatermelon", {{"QUANTITY", "1"}}},
        {T::FARM_FOOD, 1, 5, "Quest_FarmFood type 5", {{"QUANTITY", "1"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.term);
        const Quest quest(0, 10, row.type, row.quantity, row.level);
        EXPECT_EQ(QuestPanel::DescriptionTerm(quest), row.term);
        const auto params = QuestPanel::DescriptionParameters(quest);
        // A differing count ends the test here, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(params.size(), row.params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            EXPECT_EQ(params[i].name, row.params[i].name);
            EXPECT_EQ(params[i].value, row.params[i].value);
        }
    }
}

TEST_F(QuestLogTest, ATermTheDataLacksShowsAsRawTextAndAnUnknownKindAsDebugText) {
    StoreLevel(5);
    // Slot 0 farms food 7, which is past the five foods, so its term has no text and is shown as
    // it stands. Slot 1 has kind 9, which is no quest kind. Slot 2 is an ordinary race, there to
    // show that the odd rows do not disturb a good one.
    StoreList({static_cast<int>(T::FARM_FOOD), 9, static_cast<int>(T::RACE)}, {1, 2, 3}, {7, 1, 1});
    LoadMain();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Text(rows[0]->questDescription), "Quest_FarmFood type 7");
    EXPECT_EQ(Text(rows[1]->questDescription), "Quest type 9, quantity 2, level 1");
    EXPECT_EQ(Text(rows[2]->questDescription), "Finish 3 races");
}

// The rows are made while the log is closed; a horse-level quest's info button still shows the
// toast once the log is opened and the button tapped.
TEST_F(QuestLogTest, AHorseLevelRowMadeWhileTheLogIsClosedShowsItsInfoWhenOpened) {
    StoreLevel(5);
    // Slot 0 asks for a horse of level 4, which the stored horse has not reached. The race in slot
    // 1 is the counterpart that must get no info button.
    StoreList({static_cast<int>(T::HORSE_LEVEL), static_cast<int>(T::RACE)}, {1, 3}, {4, 1});
    LoadMain();
    ASSERT_FALSE(LogShowing());
    ASSERT_EQ(Rows().size(), 2u);
    OpenLog();
    // The button is instantiated from a template under the row, so it carries the template's name
    // with the engine's "(Clone)" suffix.
    engine::Transform* info = Row(0)->transform().Find(std::string(QuestController::INFO_BUTTON_TEMPLATE) + "(Clone)");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Row(1)->transform().Find(std::string(QuestController::INFO_BUTTON_TEMPLATE) + "(Clone)"), nullptr);
    ASSERT_TRUE(game.Tap(info->gameObject()));
    game.RunFor(0.5);
    EXPECT_EQ(Toast(), "Your horse's level is too low for this quest");
}

TEST_F(QuestLogTest, AClaimShowsTheRewardThenFliesTheXpThenPaysAndReopensTheLog) {
    LoadMain();
    // One apple, food 0, fills the goal of slot 1. The false marks the report as the player's own,
    // not the completer's.
    Model().AddToFarmFoodCount(0, 1, false);
    OpenLog();
    ASSERT_TRUE(Shows(Row(1)->claimButton));
    std::vector<std::string> events;
    // The handlers note the XP at the moment they run, so the list shows both the order of the
    // events and on which side of the payment each one falls.
    auto claimed = Controller().QuestClaimed.Subscribe([&] { events.push_back("QuestClaimed xp " + std::to_string(GlobalXP())); });
    auto shown = Log().RewardShown.Subscribe([&](QuestsUI&, const RewardEventArgs& a) {
        // Written as slot, reward and current total: "RewardShown 1 6 xp 6" means that the 6 XP of
        // slot 1 were already banked when this handler ran.
        events.push_back("RewardShown " + std::to_string(a.ID) + " " + std::to_string(a.PlayerXP) + " xp " +
                         std::to_string(GlobalXP()));
    });
    auto modelClaim = Model().OnQuestClaimed.Subscribe(
        [&](QuestsModel&, const IntIdEventArgs& a) { events.push_back("OnQuestClaimed " + std::to_string(a.ID)); });
    ASSERT_TRUE(TapClaim(1));
    // The controller's event is raised by the tap itself, long before the model hears of the
    // claim.
    EXPECT_EQ(events, std::vector<std::string>{"QuestClaimed xp 0"});
    game.RunFor(0.2);
    EXPECT_FALSE(RewardRowShowing());
    game.RunFor(0.1); // 0.3 s
    EXPECT_TRUE(RewardRowShowing());
    EXPECT_FALSE(IconFlying());
    game.RunFor(0.75); // 1.05 s
    EXPECT_TRUE(IconFlying());
    EXPECT_EQ(GlobalXP(), 0);
    game.RunFor(0.5); // 1.55 s
    EXPECT_EQ(events.size(), 1u);
    game.RunFor(0.1); // 1.65 s
    // The log's own handler records and pays the claim first.
    EXPECT_EQ(events, (std::vector<std::string>{"QuestClaimed xp 0", "OnQuestClaimed 1", "RewardShown 1 6 xp 6"}));
    EXPECT_EQ(GlobalXP(), 6);
    // The claimed row goes at the payment, while the log is still away, so the player comes back
    // to a list with only the feeding quest.
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->Quest->Type, T::FEED_HORSE);
    EXPECT_FALSE(LogShowing());
    game.RunFor(0.65); // 2.3 s: reopened at 2.1, in after 0.25 s more
    EXPECT_FALSE(LogShowing());
    game.RunFor(0.1);
    EXPECT_TRUE(LogShowing());
}

// The player-level bar leaves with the map when the log opens over it; a claim brings it in with
// the reward row, so the XP is seen arriving, and takes it out again as the log comes back.
TEST_F(QuestLogTest, TheLevelBarComesInForAClaimsRewardAndLeavesAsTheLogComesBack) {
    LoadMain();
    Model().AddToFarmFoodCount(0, 1, false);
    auto& shell = *game.Find<MainViewGUICallerScript>();
    // The bar counts as showing when its full path can be found; the checks below rely on that
    // lookup failing once the bar has left.
    const auto barShowing = [] { return engine::GameObject::Find("UI Root/PlayerXP/PlayerXPBar") != nullptr; };
    game.RunFor(0.5);
    ASSERT_TRUE(barShowing()) << "on the map";
    // The shell opens the log here instead of OpenLog, because the map and its bar have to leave
    // as well.
    shell.ShowQuestsUI();
    game.RunFor(1.0);
    ASSERT_TRUE(LogShowing());
    EXPECT_FALSE(barShowing()) << "gone with the map";
    ASSERT_TRUE(TapClaim(1));
    game.RunFor(0.3);
    EXPECT_TRUE(RewardRowShowing());
    EXPECT_TRUE(barShowing()) << "in beside the reward";
    // Just past the payment, which the claim test above finds between 1.55 and 1.65 s; the bar
    // must still be there to show the XP arriving.
    game.RunFor(1.4); // 1.7 s: paid
    EXPECT_EQ(GlobalXP(), 6);
    EXPECT_TRUE(barShowing());
    game.RunFor(0.8); // 2.5 s: the log is back
    EXPECT_TRUE(LogShowing());
    EXPECT_FALSE(barShowing());
    shell.HideQuestsUI();
    game.RunFor(1.0);
    EXPECT_TRUE(barShowing()) << "back with the map";
}

TEST_F(QuestLogTest, AClaimPaysOnceEvenWhenTheLogIsReopenedOrTheLevelBoughtMeanwhile) {
    StoreLevel(3);
    StoreGems(100);
    LoadMain();
    // At level 3 slot 2 asks for a carrot and slot 3 for an apple, so this report fills slot 3
    // alone.
    Model().AddToFarmFoodCount(0, 1, false);
    OpenLog();
    ASSERT_TRUE(TapClaim(3));
    // The button is disabled from the tap on, well before the model records the claim.
    EXPECT_FALSE(Row(3)->claimButton->isEnabled());
    // Reopened by hand while the sequence runs: the row's claim stays disabled.
    test::OpenPanel(Log(), [this] { Log().Show(); });
    game.RunFor(0.5);
    ASSERT_TRUE(Row(3));
    EXPECT_FALSE(Row(3)->claimButton->isEnabled());
    // Goes past the disabled button straight to the controller with slot 3 and its 10 XP. Had it
    // started a second claim, the XP check at the end would find too much.
    Controller().ClaimQuest(3, 10);
    // The rest of the level bought before the reward is shown: it claims and pays slot 3 too.
    Log().BuyLevelUp();
    ASSERT_EQ(Xp().PlayerLevel(), 4);
    // 100 gems less the 15 that level 3 costs.
    EXPECT_EQ(Protected().GetInt("Gems", 0), 85);
    const int xp = GlobalXP();
    // Level n starts at index n - 1 of the curve, so index 3 is the exact start of level 4, with
    // nothing paid on top.
    EXPECT_EQ(xp, DifficultyCurves::PlayerXPandLevelCurve[3]);
    // With the half second above this makes 2 s since the tap, beyond the moment at which the
    // waiting claim would have paid.
    game.RunFor(1.5);
    EXPECT_EQ(GlobalXP(), xp);
    // The flags belong to slots, not to quests: a late claim of the old slot 3 would mark slot 3
    // of the new level's list as claimed.
    EXPECT_EQ(Arrays().GetBoolArray(QuestsModel::CLAIMED_QUESTS_KEY, false, 7), std::vector<bool>(7, false));
}

TEST_F(QuestLogTest, AClaimCutShortByTheEndOfTheSceneIsPaidWithItsLevelRewardInFull) {
    LoadMain();
    Model().AddToFarmFoodCount(0, 1, false);
    // Both goals are met up front, because only the two claims together finish level 1.
    Model().AddToFeedCount(FoodType::APPLE, false);
    OpenLog();
    ASSERT_TRUE(TapClaim(0));
    // Long enough for the first claim to end completely, so that only the second is open when the
    // scene goes.
    game.RunFor(2.5);
    ASSERT_EQ(GlobalXP(), 6);
    OpenLog();
    const int horseshoes = Protected().GetInt("Horseshoes", 0);
    const int gems = Protected().GetInt("Gems", 0);
    ASSERT_TRUE(TapClaim(1));
    // One second in, the reward is on screen but the XP is not paid until about 1.6 s, so the
    // scene ends with the claim still owed.
    game.RunFor(1.0);
    game.runtime().GetSceneManager().LoadScene("Trans");
    // 6 and 6 make 12, the start of level 2, which is why a level reward falls due in the same
    // moment.
    EXPECT_EQ(GlobalXP(), 12);
    // Level 2's reward: no 5 s wait is left, so it is paid as the scene goes.
    EXPECT_EQ(Protected().GetInt("Horseshoes", 0), horseshoes + DifficultyCurves::PlayerLevelHorseshoeRewards[1]);
    EXPECT_EQ(Protected().GetInt("Gems", 0), gems + DifficultyCurves::PlayerLevelGemRewards[1]);
    EXPECT_EQ(Arrays().GetBoolArray(QuestsModel::CLAIMED_QUESTS_KEY, false, 7), std::vector<bool>(7, false));
    LoadMain();
    // The next scene lists the four quests of level 2, none of them marked as claimed by the old
    // list.
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(QuestLogTest, AClaimableQuestOffersItsClaimEvenWhenItsRebuiltProgressIsLower) {
    StoreLevel(5);
    StoreList({static_cast<int>(T::HORSE_LEVEL), static_cast<int>(T::RACE)}, {1, 3}, {2, 1});
    // Only slot 0 is stored; the model pads the array. The flag contradicts the count on purpose:
    // no horse has level 2, so the progress is rebuilt as 0.
    Arrays().SetBoolArray(QuestsModel::CLAIMABLE_QUESTS_KEY, {true});
    LoadMain();
    EXPECT_EQ(Row(0)->Quest->Progress(), 0);
    EXPECT_TRUE(Shows(Row(0)->claimButton));
    EXPECT_FALSE(Shows(Row(0)->goButton));
    OpenLog();
    ASSERT_TRUE(TapClaim(0));
    game.RunFor(1.7);
    // The player starts exactly on the threshold of level 5, index 4 of the curve, and the claim
    // adds the quest's 30 XP.
    EXPECT_EQ(GlobalXP(), DifficultyCurves::PlayerXPandLevelCurve[4] + 30);
}

TEST_F(QuestLogTest, GoActionsFallBackFromRacingToFeedingToFarming) {
    withShell = true;
    // Level 2 has a fixed list with the race in slot 2 and the quest for two horses in slot 1; the
    // row lookups below depend on that.
    StoreLevel(2);
    // All twenty entries are emptied, so the horse has too little energy whichever slot it stands
    // in.
    Arrays().SetIntArray("Energy", std::vector<int>(20, 0));
    LoadMain();
    std::vector<std::string> events;
    auto farm = Controller().GoingToFarmAction.Subscribe([&] { events.push_back("farm"); });
    auto feed = Controller().GoingToFeedAction.Subscribe([&] { events.push_back("feed"); });
    auto race = Controller().GoingToRaceAction.Subscribe([&] { events.push_back("race"); });
    OpenLog();
    // Too little energy and no food: the race's toast, then the farm.
    Controller().GoQuestAction(*Row(2)->Quest);
    EXPECT_EQ(Toast(), "Your horse needs 5 energy to race");
    EXPECT_EQ(events, std::vector<std::string>{"farm"});
    // With food the horse is fed instead.
    Food().AddFood(FoodType::CARROT, 1);
    Controller().GoQuestAction(*Row(2)->Quest);
    EXPECT_EQ(events, (std::vector<std::string>{"farm", "feed"}));
    // back() on an empty vector is undefined, so the record is checked first.
    ASSERT_FALSE(Shell().calls.empty());
    EXPECT_EQ(Shell().calls.back(), "closeUp");
    // Two horses asked for, one owned: the shop, and the stables stay shut.
    Shell().calls.clear();
    Controller().GoQuestAction(*Row(1)->Quest);
    // The whole record is compared, so an extra call to open the stables would fail here.
    EXPECT_EQ(Shell().calls, (std::vector<std::string>{"hideQuests", "shop"}));
    // The map view's energy bar leads to feeding.
    events.clear();
    // The carrot added above is still in stock; without food this would not be expected to end in
    // feeding.
    Controller().EnergyBarMainViewAction();
    EXPECT_EQ(events, std::vector<std::string>{"feed"});
}

TEST_F(QuestLogTest, TheStablesViewsEnergyBarSelectsTheHorseAndFeedsItALittleLater) {
    withShell = true;
    LoadMain();
    Food().AddFood(FoodType::APPLE, 2);
    int fed = 0;
    auto feed = Controller().GoingToFeedAction.Subscribe([&] { ++fed; });
    Shell().stableView = true;
    Controller().EnergyBarFeedOrStablesViewAction();
    EXPECT_EQ(Shell().calls, std::vector<std::string>{"hideStables"});
    // The stables are hidden at once, but the feeding follows only between 0.75 and 0.85 s later.
    game.RunFor(0.75);
    EXPECT_EQ(fed, 0);
    game.RunFor(0.1);
    EXPECT_EQ(fed, 1);
}

TEST_F(QuestLogTest, TheBuyButtonIsOfferedFromLevelThreeToThirtyNineAndNeverChargesForNothing) {
    withShell = true;
    // The levels sit on both sides of each limit: 2 and 3 at the lower end, 39 and 40 at the
    // upper.
    const struct {
        int level;
        bool offered;
        const char* cost;
    } rows[] = {{1, false, ""}, {2, false, ""}, {3, true, "15"}, {39, true, "700"}, {40, false, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        StoreLevel(row.level);
        // Level and gems are stored again for each row, since all rows share one game. 1000 gems
        // cover even the dearest price of 700, so a refusal below cannot come from a lack of gems.
        StoreGems(1000);
        LoadMain();
        OpenLog();
        EXPECT_EQ(Log().buyLevelUpButton->gameObject().activeSelf(), row.offered);
        EXPECT_EQ(Log().buyLevelUpCostLabel->text(), row.cost);
        if (!row.offered) {
            // The hidden button is bypassed: the controller itself must refuse and leave the gems
            // alone.
            EXPECT_FALSE(Controller().BuyLevelUp());
            EXPECT_EQ(Protected().GetInt("Gems", 0), 1000);
        }
    }
}

TEST_F(QuestLogTest, TooFewGemsForTheLevelOpenTheGemShopAndChangeNothing) {
    withShell = true;
    StoreLevel(3);
    // One gem short of the 15 that level 3 costs.
    StoreGems(14);
    LoadMain();
    OpenLog();
    Log().BuyLevelUp();
    EXPECT_EQ(Toast(), "Not enough gems");
    ASSERT_FALSE(Shell().calls.empty());
    EXPECT_EQ(Shell().calls.back(), "gemShop");
    EXPECT_EQ(Xp().PlayerLevel(), 3);
    EXPECT_EQ(Protected().GetInt("Gems", 0), 14);
    EXPECT_TRUE(LogShowing());
}

TEST_F(QuestLogTest, TheNoticeWaitsASecondOrThreeForFeedingAndNeverForQuestsAlreadyDone) {
    LoadMain();
    // The shell makes the notice as it starts; the notice listens from its own start, a frame on.
    game.RunFrames(1);
    std::vector<std::pair<int, double>> notices;
    auto sub = Notice().QuestAchieved().Subscribe(
        [&](QuestAchievedNotice&, const IntIdEventArgs& a) { notices.emplace_back(a.ID, Now()); });
    // The delays are measured from here, so both reports must follow without any game time in
    // between.
    const double start = Now();
    Model().AddToFarmFoodCount(0, 1, false);
    Model().AddToFeedCount(FoodType::APPLE, false);
    // The farming notice is due after 1 s: nothing at 0.98 s, one at 1.03 s. The feeding notice,
    // though reported almost together with it, follows at 3 s.
    game.RunFor(0.98);
    EXPECT_TRUE(notices.empty());
    game.RunFor(0.05);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, 1);
    // The tolerance allows for a notice being raised on a frame and not on the exact second.
    EXPECT_NEAR(notices[0].second - start, 1.0, 0.02);
    game.RunFor(2.0);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].first, 0);
    EXPECT_NEAR(notices[1].second - start, 3.0, 0.02);
    // The stand-in shell plays the notice; its claim opens the log.
    game.RunFor(0.5);
    EXPECT_TRUE(NoticeShowing());
    ASSERT_TRUE(game.Tap(Notice().claimButton().gameObject()));
    game.RunFor(0.5);
    EXPECT_TRUE(LogShowing());
    // Quests claimable when the scene starts are not announced again.
    ASSERT_TRUE(game.LoadScene("MainScene"));
    int again = 0;
    auto sub2 = Notice().QuestAchieved().Subscribe([&](QuestAchievedNotice&, const IntIdEventArgs&) { ++again; });
    Model().CheckCurrentQuests();
    // Longer than the 3 s of the slowest notice, so a repeated one would have turned up by now.
    game.RunFor(4);
    EXPECT_EQ(again, 0);
}

TEST_F(QuestLogTest, ABoughtLevelUpSchedulesNoNotice) {
    StoreLevel(3);
    StoreGems(100);
    LoadMain();
    int notices = 0;
    auto sub = Notice().QuestAchieved().Subscribe([&](QuestAchievedNotice&, const IntIdEventArgs&) { ++notices; });
    OpenLog();
    Log().BuyLevelUp();
    ASSERT_EQ(Xp().PlayerLevel(), 4);
    auto& celebration = *game.Find<PlayerLevelUpPanel>();
    EXPECT_TRUE(celebration.leveledUpSinceLastChecked);
    // The panel takes up the level-up half a second after the purchase: the mark is still set at
    // 0.45 s and the panel shows by 0.55 s.
    game.RunFor(0.45);
    EXPECT_TRUE(celebration.leveledUpSinceLastChecked) << "asked 0.5 s after the purchase";
    game.RunFor(0.1);
    EXPECT_TRUE(celebration.isShowing());
    game.RunFor(4);
    EXPECT_EQ(notices, 0);
    // The level-up panel celebrates the new level in place of the log; its quests are ready.
    EXPECT_FALSE(LogShowing());
    EXPECT_EQ(Rows().size(), 4u);
    // The notice has to be left enabled after the purchase, or the new level's quests would go
    // unannounced.
    EXPECT_FALSE(Notice().questNotificationDisabled);
}

TEST_F(QuestLogTest, AClaimInTheRaceSceneOpensTheLogOnceOnArrivalAfterTheScenesStart) {
    withShell = true;
    LoadMain();
    // The request is kept in a singleton that outlives the scene, which is how it reaches the next
    // load.
    StateDDOL::Instance()->SetShowQuestsPanelOnLoad(true);
    ASSERT_TRUE(game.LoadScene("MainScene"));
    EXPECT_EQ(Shell().calls, std::vector<std::string>{"showQuests"});
    // Still set while the scene's starts run, so the currency drop does not open over the log.
    EXPECT_TRUE(StateDDOL::Instance()->ShowQuestsPanelOnLoad());
    game.RunFrames(2);
    EXPECT_FALSE(StateDDOL::Instance()->ShowQuestsPanelOnLoad());
    ASSERT_TRUE(game.LoadScene("MainScene"));
    // The record starts anew with the scene, and the request was used up by the first arrival, so
    // this load opens nothing.
    EXPECT_TRUE(Shell().calls.empty());
}

TEST_F(QuestLogTest, TheStoryTabSwitchesWithItsLabelAndHoldsTheNineteenChapters) {
    LoadMain();
    OpenLog();
    EXPECT_FALSE(Log().showingStoryQuests());
    Log().ShowStoryQuests();
    game.RunFor(0.5);
    EXPECT_TRUE(Log().showingStoryQuests());
    EXPECT_TRUE(Log().storyScrollView->gameObject().activeSelf());
    EXPECT_EQ(Log().storyQuestsGrid->transform().childCount(), 19);
    // The same call switches back: it toggles between the two tabs.
    Log().ShowStoryQuests();
    game.RunFor(0.5);
    EXPECT_FALSE(Log().showingStoryQuests());
    EXPECT_TRUE(Log().questsGrid->gameObject().activeSelf());
    // Opening always starts on the daily tab.
    Log().ShowStoryQuests();
    // Shown again from the story tab without closing or running any time, so Show itself must
    // reset the tab at once.
    Log().Show();
    EXPECT_FALSE(Log().showingStoryQuests());
    EXPECT_FALSE(Log().storyScrollView->gameObject().activeSelf());
}

}
}

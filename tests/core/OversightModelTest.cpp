#include "tests/support/HubFixture.h"

#include "core/banks/OwedCredits.h"
#include "core/hub/FarmLevelUp.h"
#include "core/hub/PlayerLevelReward.h"
#include "core/hub/QuestRunCounter.h"
#include "core/hub/ShopGridFlags.h"
#include "tests/support/ShopGridStandIn.h"
#include "scenes/PanelKit.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/hub/StablesLevelUp.h"
#include "core/hub/StablesRefresher.h"
#include "core/hub/TimedEventStageGate.h"
#include "core/flow/ProfileReset.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UIInputField.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/HorseDataManager.h"

#include <optional>

namespace hubtest {
namespace {

using namespace QuillmoorGames::Stallwend;
using DC = DifficultyCurves;

// Stand-ins for the later models, recording what the hub asks of them.
struct Calls {
    std::vector<std::string> lines;
};
struct StablesDouble : StablesLevelUp {
    explicit StablesDouble(Calls& c) : calls(c) {}
    void UpgradeStableViaLevelUp() override { calls.lines.push_back("stable upgraded"); }
    Calls& calls;
};
struct FarmDouble : FarmLevelUp {
    explicit FarmDouble(Calls& c) : calls(c) {}
    void UpgradeFarmViaLevelUp() override { calls.lines.push_back("farm upgraded"); }
    Calls& calls;
};
struct StageDouble : TimedEventStageGate {
    StageDouble(Calls& c, OversightModel& h) : calls(c), hub(h) {}
    // Empty means that no stage asks for a level.
    std::optional<int> requirement;
    std::optional<int> CurrentStageLevelRequirement() const override { return requirement; }
    // Notes the horseshoe total at each switch. The two totals show whether a payment fell between
    // switching on and switching off.
    void SetIgnoreHorseshoeReward(bool ignore) override {
        calls.lines.push_back(std::string(ignore ? "ignore on" : "ignore off") + " at " +
                              std::to_string(hub.CurrencyBank().HorseshoesTotal()));
    }
    Calls& calls;
    OversightModel& hub;
};
struct QuestsDouble : QuestRunCounter {
    explicit QuestsDouble(Calls& c) : calls(c) {}
    void IncrementFreeRunsCompleteCount(int distance, bool autoCompleted) override {
        calls.lines.push_back("free run " + std::to_string(distance) + (autoCompleted ? " auto" : ""));
    }
    void IncrementRacesCompleteCount(bool won, bool autoCompleted) override {
        calls.lines.push_back(std::string(won ? "race won" : "race lost") + (autoCompleted ? " auto" : ""));
    }
    Calls& calls;
};

class HubTest : public HubScene {
protected:
    Calls calls;
    // Null until Load has run the factory below. The hub's shared pointer owns the object, so this
    // must not be used after the hub is gone.
    StageDouble* stage = nullptr;

    // Must be called before Load, because the factories run while the hub is being created.
    void RegisterDoubles() {
        auto& models = game.runtime().Single<HubModels>();
        models.Register(HubModels::Slot::FarmModel, [this](OversightModel& hub, engine::prefs::Stores&) {
            // Reads the energy bank on purpose: the factory can do so only if the bank is built
            // before the models.
            calls.lines.push_back("farm built, energy bank " + std::to_string(hub.EnergyBank().GetHorseEnergy(0)));
            return HubModels::Built().Add<FarmDouble, FarmLevelUp>(std::make_shared<FarmDouble>(calls));
        });
        models.Register(HubModels::Slot::StablesModel, [this](OversightModel&, engine::prefs::Stores&) {
            calls.lines.push_back("stables built");
            return HubModels::Built().Add<StablesDouble, StablesLevelUp>(std::make_shared<StablesDouble>(calls));
        });
        models.Register(HubModels::Slot::QuestsModel, [this](OversightModel&, engine::prefs::Stores&) {
            calls.lines.push_back("quests built");
            return HubModels::Built().Add<QuestsDouble, QuestRunCounter>(std::make_shared<QuestsDouble>(calls));
        });
        models.Register(HubModels::Slot::TimedEventModel, [this](OversightModel& hub, engine::prefs::Stores&) {
            calls.lines.push_back("timed events built");
            auto made = std::make_shared<StageDouble>(calls, hub);
            stage = made.get();
            return HubModels::Built().Add<StageDouble, TimedEventStageGate>(made);
        });
        models.Register(HubModels::Slot::RaceQualifier, [this](OversightModel& hub, engine::prefs::Stores&) {
            // The slot in this line shows that the selected horse has been read from the store by
            // the time this model is built.
            calls.lines.push_back("race qualifier built for slot " + std::to_string(hub.SelectedHorse()));
            // A factory may add no model at all. This one is here only to record its place in the
            // order.
            return HubModels::Built();
        });
    }
};

TEST_F(HubTest, CreationReadsTheStoresAndBuildsTheModelsInOrder) {
    game.runtime().GetProtectedPrefs().SetInt(OversightModel::SELECTED_HORSE_KEY, 3);
    game.runtime().GetProtectedPrefs().SetInt("Horseshoes", 777);
    // Energy goes to slot 3, while the farm factory reads slot 0 and so records 0.
    StoreEnergy(3, 4);
    RegisterDoubles();
    Load();
    EXPECT_EQ(Hub().SelectedHorse(), 3);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), 777);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(3), 4);
    ASSERT_NE(Hub().Model<FoodBank>(), nullptr) << "the food stock comes with the play scenes";
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"farm built, energy bank 0", "stables built", "quests built",
                                                     "timed events built", "race qualifier built for slot 3"}));
    EXPECT_EQ(Hub().uiFramework(), static_cast<InfoToast*>(&Framework()));
    EXPECT_NE(Hub().collectController(), nullptr);
    EXPECT_EQ(Hub().mainUI(), nullptr) << "no main view in this scene";
}

TEST_F(HubTest, GiveRewardAddsEveryKindAndIgnoresNegativeAmounts) {
    Load();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    const int gems = Hub().CurrencyBank().GemsTotal();
    // The amounts are horseshoes, gems, player XP, horse XP and energy, in that order. The -5 gems
    // are passed over without holding up the other kinds.
    Hub().GiveReward(10, -5, 0, 30, 0);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + 10);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems);
    EXPECT_EQ(Hub().XpAndLevelBank().GetPlayerXP(), 0);
    EXPECT_EQ(Hub().XpAndLevelBank().GetHorseXP(0), 30);
}

TEST_F(HubTest, NoSelectedHorseSkipsTheHorseXPAndEnergyOfAReward) {
    game.runtime().GetProtectedPrefs().SetInt(OversightModel::SELECTED_HORSE_KEY, -1);
    Load();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    Hub().GiveReward(5, 0, 7, 30, 3);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + 5);
    EXPECT_EQ(Hub().XpAndLevelBank().GetPlayerXP(), 7);
    // Goes through all 20 slots, since the XP must not land on some other horse when none is
    // selected.
    for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(Hub().XpAndLevelBank().GetHorseXP(slot), 0);
    Hub().RemoveEnergy(5);
    Hub().Train();
    // The shortened word matches both "Error" and "error". Taking energy and training without a
    // horse must pass quietly.
    EXPECT_FALSE(game.runtime().Logs().Contains("rror"));
}

TEST_F(HubTest, GradualRewardCountsOneUnitEveryFortyMillisecondsAndStopsTheLoopAfterTheLast) {
    // The energy cap grows with the player level. It has to leave room for the 5 units, or the
    // total would stop short of them.
    StoreLevel(5);
    Load();
    std::vector<double> shoeTimes, energyTimes;
    auto& time = game.runtime().GetTime();
    auto t1 = Hub().CurrencyBank().HorseshoesChanged.Subscribe([&](CurrencyBank&) { shoeTimes.push_back(time.time()); });
    auto t2 = Hub().EnergyBank().EnergyValueChanged.Subscribe(
        [&](EnergyBank&, const IntIdEventArgs&) { energyTimes.push_back(time.time()); });
    // Drops the sounds made while loading, so that only those of the count are examined.
    engine::audio::AudioLog::Current().Clear();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    const double begun = time.time();
    Hub().GiveRewardGradually(3, 0, 0, 0, 5);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + 1) << "the first units come at once";
    game.RunFor(1);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + 3);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(0), 5);
    ASSERT_EQ(shoeTimes.size(), 3u);
    ASSERT_EQ(energyTimes.size(), 5u);
    EXPECT_DOUBLE_EQ(energyTimes[0], begun);
    // A unit falls due after 40 ms but is paid on the next frame, so a gap may be longer by up to
    // one frame. The tiny allowance covers rounding in the times.
    for (std::size_t i = 1; i < energyTimes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(energyTimes[i] - energyTimes[i - 1], 0.04 - 1e-9);
        EXPECT_LT(energyTimes[i] - energyTimes[i - 1], 0.04 + test::TestGame::kFrame);
        // Horseshoes and energy are counted side by side. The 3 horseshoes share their moments
        // with the first 3 units of energy, and then energy goes on alone.
        if (i < 3) {
            EXPECT_DOUBLE_EQ(shoeTimes[i], energyTimes[i]);
        }
    }
    const auto& records = engine::audio::AudioLog::Current().Records();
    int shortTicks = 0;
    std::optional<double> loopOn, loopOff;
    for (const auto& r : records) {
        if (r.clip == "counterIncrementShort" && r.event == engine::audio::AudioEvent::Play) ++shortTicks;
        if (r.clip == "counterIncrement" && r.event == engine::audio::AudioEvent::Play && r.loop) loopOn = r.time;
        if (r.clip == "counterIncrement" && r.event == engine::audio::AudioEvent::Stop) loopOff = r.time;
    }
    EXPECT_EQ(shortTicks, 1);
    ASSERT_TRUE(loopOn && loopOff);
    // The loop is not cut off with the last unit but one interval later, again give or take a
    // frame.
    EXPECT_GE(*loopOff - energyTimes.back(), 0.04 - 1e-9);
    EXPECT_LT(*loopOff - energyTimes.back(), 0.04 + test::TestGame::kFrame);
}

TEST_F(HubTest, CountingRewardIsPaidInWholeWhenTheSceneEnds) {
    StoreLevel(5);
    Load();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    Hub().GiveRewardGradually(50, 0, 0, 0, 8);
    // Fifty units take 49 gaps of 40 ms, nearly 2 s. After 0.2 s only a few have been paid, so
    // most of the total below comes from the end of the scene.
    game.RunFor(0.2);
    ASSERT_TRUE(game.LoadScene("Other"));
    // Read from the stores, because the hub went with its scene.
    EXPECT_EQ(game.runtime().GetProtectedPrefs().GetInt("Horseshoes"), shoes + 50);
    EXPECT_EQ(game.runtime().GetArrayPrefs().GetIntArray("Energy")[0], 8);
}

TEST_F(HubTest, RaceChecksShowTheirToastAndLoadNothingWhenShort) {
    StoreLevel(10);
    // One short of the 24 that level 10 asks for, which tests the edge of the check.
    StoreEnergy(0, 23);
    Load();
    ASSERT_EQ(Hub().EnergyRequiredToRace(), 24);
    Hub().RaceOnline();
    EXPECT_EQ(Toast(), "Your horse needs 24 energy to race");
    bool going = false;
    auto token = Hub().GoingToRaceScene.Subscribe([&] { going = true; });
    EXPECT_FALSE(Hub().RaceOffline());
    EXPECT_FALSE(going);
    EXPECT_FALSE(Router().isLoading());
    // The mode is stored only for a race that really starts, so it still has its unset value.
    EXPECT_EQ(GameMode(), -1);
}

TEST_F(HubTest, FreeRunNeedsAFullHorse) {
    StoreLevel(10);
    StoreEnergy(0, 23);
    Load();
    ASSERT_EQ(Hub().GetMaxEnergy(), 24);
    EXPECT_FALSE(Hub().FreeRun());
    EXPECT_EQ(Toast(), "Your horse needs full energy (24) for a free run");
    // Fills the horse to the cap of its player level, here from 23 to 24, which is what the free
    // run asks for.
    Hub().GiveMaxEnergyToCurrentHorse();
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(0), 24);
    EXPECT_TRUE(Hub().FreeRun());
    EXPECT_TRUE(Router().isLoading());
    EXPECT_EQ(GameMode(), 0);
}

TEST_F(HubTest, RaceLoadsAreAnnouncedOnlyWhenTheRouterTakesThem) {
    StoreLevel(10);
    // Full energy meets both the race and the free run, so a refusal below can come only from the
    // router.
    StoreEnergy(0, 24);
    Load();
    int going = 0;
    auto token = Hub().GoingToRaceScene.Subscribe([&] { ++going; });
    Router().disallowSceneChange = true;
    EXPECT_FALSE(Hub().RaceOffline());
    EXPECT_FALSE(Hub().FreeRun());
    EXPECT_EQ(going, 0);
    EXPECT_TRUE(Framework().canShowInfo()) << "a refused load shows nothing";
    Router().disallowSceneChange = false;
    EXPECT_TRUE(Hub().RaceOffline());
    EXPECT_EQ(going, 1);
    EXPECT_EQ(GameMode(), 2);
    // The first load is still under way. The event must not be raised again, or listeners would
    // prepare for a race twice.
    EXPECT_FALSE(Hub().RaceOffline()) << "a load while one runs is refused";
    EXPECT_EQ(going, 1);
}

TEST_F(HubTest, NoHorseSelectedFailsTheEnergyChecks) {
    // A slot of -1 reads as no energy, so the check fails as for an empty horse: 0 is less than
    // the 5 that level 3 needs.
    game.runtime().GetProtectedPrefs().SetInt(OversightModel::SELECTED_HORSE_KEY, -1);
    StoreLevel(3);
    Load();
    EXPECT_FALSE(Hub().RaceOffline());
    EXPECT_EQ(Toast(), "Your horse needs 5 energy to race");
}

TEST_F(HubTest, SpendingFallsBackToTheShopOnlyInTheMainView) {
    Load();
    const int gems = Hub().CurrencyBank().GemsTotal();
    // One more than is held: the spend is refused whole and nothing is taken.
    EXPECT_FALSE(Hub().UseGems(gems + 1));
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems);
    EXPECT_TRUE(Framework().canShowInfo()) << "a failed spend shows no toast";
    // Spending exactly what is held is allowed and leaves zero.
    EXPECT_TRUE(Hub().UseGems(gems));
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), 0);
}

TEST_F(HubTest, ShortSpendInTheMainViewOpensTheMatchingShopTab) {
    // Must be set before Load, which builds the scene with or without the main view.
    withMainView = true;
    Load();
    auto* shop = game.Find<RecordingShop>();
    EXPECT_FALSE(Hub().UseGems(Hub().CurrencyBank().GemsTotal() + 1));
    EXPECT_FALSE(Hub().UseHorseshoes(Hub().CurrencyBank().HorseshoesTotal() + 1));
    EXPECT_TRUE(Hub().UseHorseshoes(1));
    Hub().GrantPrize();
    // The purchase that went through adds no line: only a short one opens the shop, on the tab of
    // the currency that was missing.
    EXPECT_EQ(shop->opened, (std::vector<std::string>{"gems", "horseshoes", "prize 0 when free"}));
    // GrantPrize does more than open the shop: it leaves the selected horse at level 2.
    EXPECT_EQ(Hub().GetCurrentHorseLevel(), 2);
}

TEST_F(HubTest, SelectionEnergyAndInfoOperations) {
    StoreLevel(10);
    Load();
    Hub().SetSelectedHorse(2);
    // The choice is stored at once, not when the scene ends.
    EXPECT_EQ(game.runtime().GetProtectedPrefs().GetInt(OversightModel::SELECTED_HORSE_KEY), 2);
    Hub().AddEnergyToHorse(2, 100);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(2), 24) << "clamped to the level's maximum";
    // Works on the selected horse, now slot 2, so 24 falls to 14.
    Hub().RemoveEnergy(10);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(2), 14);
    // Entry n - 1 of the curve is the XP at which level n begins, so entry 2 gives level 3.
    Hub().XpAndLevelBank().AddHorseXP(2, DC::HorseXPandLevelCurve[2]);
    EXPECT_EQ(Hub().GetCurrentHorseLevel(), 3);
    struct Case {
        void (OversightModel::*show)();
        const char* text;
    } cases[] = {{&OversightModel::ShowHorseLevelInfo, "Win races and feed your horse to raise its level"},
                 {&OversightModel::ShowHorseLevelQuestInfo, "Your horse's level is too low for this quest"},
                 {&OversightModel::ShowVipLevelInfo, "Shop purchases earn VIP points and unlock VIP horses"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        (Hub().*c.show)();
        EXPECT_EQ(Toast(), c.text);
        // Waits for the toast to end, so that the next one is free to show.
        game.RunFor(5);
    }
}

TEST_F(HubTest, NumberOfFarmsByLevelAndHighGround) {
    struct Case {
        int level;
        bool highGround;
        int farms;
    } cases[] = {{6, false, 2}, {7, false, 4}, {1, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The newer game becomes current, so the hub created below reads this store. That gives
        // each case a profile of its own.
        test::TestGame other;
        // Entry 6 is the start of level 7, where the number of farms goes from 2 to 4.
        other.runtime().GetProtectedPrefs().SetInt("GlobalXP", DC::PlayerXPandLevelCurve[c.level - 1]);
        other.runtime().GetProtectedPrefs().SetBool(OversightModel::HIGH_GROUND_UNLOCKED_KEY, c.highGround);
        auto& hub = GameObject::Create("Hub").AddComponent<OversightModel>();
        EXPECT_EQ(hub.GetCurrentNumOfFarms(), c.farms);
    }
}

TEST_F(HubTest, LevelUpUpgradesAtOnceAndPaysTheCurrenciesFiveSecondsLaterOutsideTheEventStage) {
    StoreLevel(7);
    RegisterDoubles();
    int refreshed = 0, shopMarked = 0;
    struct Stables : engine::Behaviour, StablesRefresher {
        int* count;
        explicit Stables(int* c) : count(c) {}
        void RefreshStables() override { ++*count; }
    };
    struct Shop : engine::Behaviour, test::ShopGridStandIn {
        int* count;
        explicit Shop(int* c) : count(c) {}
        void SetNormalPanelsRequireUpdating() override { ++*count; }
        void SetVipGridRequiresUpdating() override {}
    };
    // Load runs this on the hub's object, so the hub finds both helpers beside it. They count
    // through pointers to the locals above.
    onHub = [&](GameObject& hub) {
        hub.AddComponent<Stables>(&refreshed);
        hub.AddComponent<Shop>(&shopMarked);
    };
    Load();
    // Possible only after Load, which creates the stage model. The level asked for is the one
    // granted below.
    stage->requirement = 7;
    // Drops the lines recorded while the models were being built.
    calls.lines.clear();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    const int gems = Hub().CurrencyBank().GemsTotal();
    Hub().GrantLevelUpRewards(7);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(shopMarked, 1);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"stable upgraded"}) << "level 7 upgrades a stable, not a farm";
    // Owed in the store from the level's own step, so that a kill during the wait loses nothing.
    QuillmoorGames::Stallwend::OwedCredits owed(game.runtime().GetProtectedPrefs());
    // Reward tables start at level 1, so level 7 is entry 6.
    EXPECT_EQ(owed.Owed(QuillmoorGames::Stallwend::OwedCredits::HORSESHOES), DC::PlayerLevelHorseshoeRewards[6]);
    EXPECT_EQ(owed.Owed(QuillmoorGames::Stallwend::OwedCredits::GEMS), DC::PlayerLevelGemRewards[6]);
    // The payment is due at 5 s: nothing may have arrived at 4.9 s, and everything must be there
    // at 5.1 s.
    game.RunFor(4.9);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes);
    game.RunFor(0.2);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + DC::PlayerLevelHorseshoeRewards[6]);
    // The debt has to go with the payment, or the reward would be paid a second time.
    EXPECT_TRUE(owed.Accounts().empty()) << "paid off";
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems + DC::PlayerLevelGemRewards[6]);
    // The total is the old one at switching on and the new one at switching off, so the horseshoes
    // were paid in between and are kept out of the event stage.
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"stable upgraded", "ignore on at " + std::to_string(shoes),
                                                     "ignore off at " +
                                                         std::to_string(shoes + DC::PlayerLevelHorseshoeRewards[6])}));
}

TEST_F(HubTest, LevelRewardStillWaitingIsPaidWhenTheSceneEnds) {
    StoreLevel(3);
    Load();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    Hub().GrantLevelUpRewards(3);
    // Only 1 s of the 5 s wait has passed, so the payment checked below can come only from the end
    // of the scene.
    game.RunFor(1);
    ASSERT_TRUE(game.LoadScene("Other"));
    EXPECT_EQ(game.runtime().GetProtectedPrefs().GetInt("Horseshoes"), shoes + DC::PlayerLevelHorseshoeRewards[2]);
}

// A full reset cancels what was owed: nothing waiting is paid into the wiped profile.
TEST_F(HubTest, AWipeWhileALevelRewardWaitsPaysNothingIntoTheFreshProfile) {
    StoreLevel(3);
    Load();
    Hub().GrantLevelUpRewards(3);
    game.RunFor(1);
    Hub().ClearPlayerPrefs();
    ASSERT_TRUE(game.LoadScene("Other"));
    // The missing key shows more than a zero would: nothing was written to the profile after the
    // wipe, even though the scene ended with a reward waiting.
    EXPECT_FALSE(game.runtime().GetProtectedPrefs().HasKey("Horseshoes"));
    EXPECT_TRUE(QuillmoorGames::Stallwend::OwedCredits(game.runtime().GetProtectedPrefs()).Accounts().empty());
}

TEST_F(HubTest, LevelOutsideTheTableIsRefused) {
    Load();
    // The table covers levels 1 to 40, so 41 and 0 lie just outside its two ends. Both calls must
    // return without reading past it.
    Hub().GrantLevelUpRewards(41);
    Hub().GrantLevelUpRewards(0);
    EXPECT_TRUE(game.runtime().Logs().Contains("no level reward for level 41"));
}

TEST_F(HubTest, FullResetEmptiesTheStoresDropsTheMirrorsAndReboots) {
    Load();
    // Puts horseshoes and player XP into the store, so that there is something for the wipe to
    // remove.
    Hub().GiveReward(100, 5, 50, 0, 0);
    game.runtime().GetPrefs().SetString("Mode", "Game");
    // Asking for the instance creates it. FindSingle only looks, so it can show that the object
    // exists here and is gone after the reset.
    auto* records = &QuillmoorGames::Stallwend::HorseDataManager::Instance();
    const auto* table = &PlayerLevelReward::GetPlayerLevelRewards();
    ASSERT_NE(game.runtime().FindSingle<QuillmoorGames::Stallwend::HorseDataManager>(), nullptr);
    (void)records;
    (void)table;
    Hub().ClearPlayerPrefs();
    EXPECT_FALSE(game.runtime().GetPrefs().HasKey("Mode"));
    EXPECT_FALSE(game.runtime().GetProtectedPrefs().HasKey("Horseshoes"));
    EXPECT_FALSE(game.runtime().GetProtectedPrefs().HasKey("GlobalXP"));
    // This key is there although the stores were emptied, so it has to be written after the wipe:
    // the fresh profile starts with the tutorial on.
    EXPECT_TRUE(game.runtime().GetArrayPrefs().GetBool(ProfileReset::TUTORIAL_ENABLED_KEY));
    EXPECT_EQ(game.runtime().FindSingle<QuillmoorGames::Stallwend::HorseDataManager>(), nullptr);
    EXPECT_TRUE(Router().isLoading()) << "the boot scene loads again";
}

TEST_F(HubTest, RewardTableIsBuiltOnceUntilTheWipe) {
    Load();
    const auto* first = &PlayerLevelReward::GetPlayerLevelRewards();
    // Compares addresses, not contents: a second call must hand back the same table, which holds
    // one entry for each of the 40 levels.
    EXPECT_EQ(first, &PlayerLevelReward::GetPlayerLevelRewards());
    EXPECT_EQ(first->size(), 40u);
}

TEST_F(HubTest, BalancingReadoutBuysByTypedAmountAndReportsTime) {
    engine::ui::UILabel* time = nullptr;
    engine::ui::UILabel* money = nullptr;
    engine::ui::UIInputField* input = nullptr;
    // Wires the fields while the scene is being built, so that the hub can fill the readouts when
    // it starts. The values checked right after Load depend on this.
    onHub = [&](GameObject& hub) {
        auto& h = *hub.GetComponent<OversightModel>();
        auto& readout = stallwend::scenes::MakeLocalizedLabel(GameObject::Create("Time"));
        time = readout.GetComponent<engine::ui::UILabel>();
        money = &GameObject::Create("Money").AddComponent<engine::ui::UILabel>();
        input = &GameObject::Create("Input").AddComponent<engine::ui::UIInputField>();
        h.timeReport = readout;
        h.moneySpentCurrent = money;
        h.inputBuy = input;
    };
    Load();
    EXPECT_EQ(input->value(), "0");
    EXPECT_EQ(time->text(), "You have played for 0 minutes, that is 0 hours or 0 days.");
    Hub().AddTime(90);
    Hub().UpdateTimeAndMoneyUI();
    // 90 minutes are 90 / 60 = 1.5 hours, and 1.5 / 24 = 0.0625 days.
    EXPECT_EQ(time->text(), "You have played for 90 minutes, that is 1.5 hours or 0.0625 days.");
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    input->SetValue("1000");
    Hub().BuyCoins();
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + 1000);
    EXPECT_EQ(money->text(), "$1.7");
    // Not a whole number, so nothing is bought and the money spent stays as it was.
    input->SetValue("12x");
    Hub().BuyGems();
    EXPECT_EQ(money->text(), "$1.7");
    Hub().EnableCoinDoubler();
    EXPECT_TRUE(game.runtime().GetProtectedPrefs().GetBool(OversightModel::COIN_DOUBLER_KEY));
    EXPECT_TRUE(Hub().coinDoublerEnabled());
}

TEST_F(HubTest, TrainingAndSimulatedRacesPayAndReportToTheQuests) {
    StoreLevel(10);
    StoreEnergy(0, 24);
    // Stored before Load, so that the hub starts with the doubler already on.
    game.runtime().GetProtectedPrefs().SetBool(OversightModel::COIN_DOUBLER_KEY, true);
    RegisterDoubles();
    Load();
    // The models have recorded their own creation by now. Only the quest reports are of interest
    // below.
    calls.lines.clear();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    Hub().Train();
    // This table is read with the level itself, 10, and not with level - 1 as the XP curve is. The
    // doubler makes the gain count twice.
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + 2 * DC::HSGainPerRace[10]);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(0), 0);
    // Training used up all 24 units of energy, so this race cannot be paid for and must not be
    // reported to the quests.
    Hub().SimulateRace();
    EXPECT_EQ(calls.lines, std::vector<std::string>{"free run 0"}) << "no energy left: no simulated race";
}

}
}

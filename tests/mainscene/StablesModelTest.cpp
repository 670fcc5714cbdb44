/*
 * Exercises the model behind the stable slots: ownership, purchases, upgrades, deliveries, sales,
 * names and the rewards that change them. A test writes the saved state first, then loads a scene
 * so that a model is built from it, calls the model and compares three views of the outcome: its
 * getters, the stored arrays and the events it raised. Most tests load the main scene through the
 * shared fixture, while a few build a bare play scene with a runtime of its own. Finish times are
 * computed from the fixture's mock clock, so they can be compared exactly as stored text.
 */
#include "tests/mainscene/StablesFixture.h"

#include "core/banks/StablesQuery.h"
#include "core/hub/StablesLevelUp.h"
#include "core/tables/HorseCurveData.h"
#include "engine/text/NumberText.h"

namespace stablestest {
namespace {

using DC = DifficultyCurves;

// A play scene of its own with the hub and its models but no main scene, so that nothing
// listens to the model; its stores are set up first.
struct PlayOnly {
    test::TestGame game;
    // The callback fills this object's own runtime before the scene loads, because the model takes
    // its saved state from the stores when it is built. The load is checked with EXPECT because
    // the ASSERT macros return from the function and so can't be used in a constructor.
    explicit PlayOnly(const std::function<void(engine::Runtime&)>& store) {
        store(game.runtime());
        game.runtime().GetSceneManager().Register("Play",
                                                  [](engine::Scene& scene) { stallwend::scenes::AddPlayScaffold(scene); });
        EXPECT_TRUE(game.LoadScene("Play"));
    }
    StablesModel& Model() { return *game.Find<OversightModel>()->Model<StablesModel>(); }
    // Static so that a store callback can call it while the object is still being constructed. It
    // counts from the provider's time, which the fixture has already replaced with its mock clock.
    static std::string DateIn(double minutes) {
        return engine::DateText::ToStorage(TimeProvider::Now().AddMinutes(minutes));
    }
};

// Adds an event log and balance shortcuts to the scene fixture. Its members are destroyed before
// those of the base class, so the subscriptions go before the game they were made in.
class StablesModelTest : public StablesScene {
protected:
    // Holds the events in the order they were raised, as short text, so one vector comparison
    // checks kind, slot, minutes and order together.
    std::vector<std::string> events;
    std::vector<engine::Subscription> tokens;

    // Call this after Load, since it subscribes to the model of the scene that is loaded now. A
    // later Load builds another model, which needs its own call. The number after the slot in a
    // timer entry is the full duration in minutes, so "adding 2 16" is slot 2 with a 16 minute
    // delivery.
    void Record() {
        tokens.push_back(Model().OnStableChanged.Subscribe(
            [this](StablesModel&, const IntIdEventArgs& a) { events.push_back("changed " + std::to_string(a.ID)); }));
        tokens.push_back(Model().OnUpgradeStarted.Subscribe([this](StablesModel&, const TimerEventArgs& a) {
            events.push_back("upgrade " + std::to_string(a.ID) + " " + engine::NumberText::Default(a.TotalTime));
        }));
        tokens.push_back(Model().OnAddHorseStarted.Subscribe([this](StablesModel&, const TimerEventArgs& a) {
            events.push_back("adding " + std::to_string(a.ID) + " " + engine::NumberText::Default(a.TotalTime));
        }));
        tokens.push_back(Model().OnStableCountChanged.Subscribe(
            [this](StablesModel&, const EventArgs&) { events.push_back("count"); }));
    }
    int Horseshoes() { return Hub().CurrencyBank().HorseshoesTotal(); }
    int Gems() { return Hub().CurrencyBank().GemsTotal(); }
};

TEST_F(StablesModelTest, TheHubBuildsOneModelThatServesTheBanksAndTheLevelReward) {
    Load();
    StablesModel* model = Hub().Model<StablesModel>();
    ASSERT_NE(model, nullptr);
    // The casts adjust the pointer to the interface's part of the object, so equality here means
    // both interfaces lead to this same model and not to a second instance with separate state.
    EXPECT_EQ(Hub().Model<StablesQuery>(), static_cast<StablesQuery*>(model));
    EXPECT_EQ(Hub().Model<StablesLevelUp>(), static_cast<StablesLevelUp*>(model));
}

TEST_F(StablesModelTest, OwnedStablesFollowThePlayerLevelTheGameVersionAndTheBoughtStables) {
    struct Case {
        int version, level, bought, owned;
    } const cases[] = {
        {0, 1, 0, 1}, {0, 2, 0, 2}, {0, 7, 0, 3}, {0, 35, 0, 8}, {2, 7, 0, 2},
        {2, 17, 0, 3}, {2, 39, 0, 8}, {0, 1, 3, 4}, {2, 40, 12, 20},
    };
    // The total is the stables opened by level plus the bought ones. Version 0 at level 1 with 3
    // bought gives 1 + 3 = 4, and version 2 at level 40 with 12 bought gives 8 + 12 = 20, which
    // fills every slot. Level 7 gives 3 stables in version 0 but 2 in version 2.
    for (const auto& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version) + " level " + std::to_string(c.level) + " bought " +
                     std::to_string(c.bought));
        PlayOnly play([&c](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetInt("GameVersion", c.version);
            // The curve is indexed from level 1, so entry level - 1 holds the experience at which
            // that level is reached.
            rt.GetProtectedPrefs().SetInt("GlobalXP", DC::PlayerXPandLevelCurve[c.level - 1]);
            rt.GetProtectedPrefs().SetInt(StablesModel::BOUGHT_STABLES_KEY, c.bought);
        });
        EXPECT_EQ(play.Model().GetOwnedStablesCount(), c.owned);
    }
}

TEST_F(StablesModelTest, ANewPlayerOwnsSlotZeroAtLevelOneAndLevelTwoOpensSlotOne) {
    Load();
    EXPECT_EQ(Model().GetOwnedStablesCount(), 1);
    EXPECT_EQ(Model().GetStableLevel(0), 1);
    EXPECT_EQ(Model().GetHorseName(0), "Name Me");
    EXPECT_EQ(Model().GetHorseInStable(0), -1);
    // Entry 1 of the curve is level 2. The order of the next checks matters: IsOwned answers from
    // the last count worked out, and GetOwnedStablesCount works it out again, so asking for the
    // count first would already make slot 1 owned.
    Hub().XpAndLevelBank().AddPlayerXP(DC::PlayerXPandLevelCurve[1]);
    EXPECT_FALSE(Model().IsOwned(1)) << "until the count is worked out again";
    EXPECT_EQ(Model().GetOwnedStablesCount(), 2);
    EXPECT_TRUE(Model().IsOwned(1));
}

TEST_F(StablesModelTest, StablesAreBoughtAtTheTablesPricesAndTheThirteenthIsRefusedSilently) {
    Load();
    Hub().CurrencyBank().AddGems(1000);
    Record();
    const int gems = Gems();
    int spent = 0;
    // Entry n is the price when n stables have been bought already. The running sum shows that a
    // purchase takes its own price and nothing more.
    for (std::size_t n = 0; n < DC::StableBuyCosts.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Model().GetBuyStableCost(), DC::StableBuyCosts[n]);
        ASSERT_TRUE(Model().BuyStable());
        spent += DC::StableBuyCosts[n];
        EXPECT_EQ(Gems(), gems - spent);
    }
    // The prices don't rise steadily, so code must look them up by the number bought and can't
    // assume that the next one is dearer.
    EXPECT_LT(DC::StableBuyCosts[4], DC::StableBuyCosts[3]) << "the fifth costs less than the fourth";
    EXPECT_EQ(Protected().GetInt(StablesModel::BOUGHT_STABLES_KEY), 12);
    EXPECT_EQ(Model().GetOwnedStablesCount(), 13);
    EXPECT_EQ(std::count(events.begin(), events.end(), "count"), 12);
    // A cost of 0 means that nothing is left to buy, not that the next stable is free, as the
    // refusals below show. The total of 13 is the one stable from level 1 plus twelve bought.
    EXPECT_EQ(Model().GetBuyStableCost(), 0);
    EXPECT_FALSE(Model().BuyStable());
    EXPECT_FALSE(Model().AddStable());
    EXPECT_EQ(Gems(), gems - spent);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(Protected().GetInt(StablesModel::BOUGHT_STABLES_KEY), 12);
}

TEST_F(StablesModelTest, BuyingWithoutTheGemsShowsTheToastOpensTheGemShopAndStoresNothing) {
    // Must be set before Load, because the recording shell is put in while the scene is being
    // built.
    withShell = true;
    Load();
    // Spending all but 10 leaves a known balance whatever the starting amount is.
    Hub().CurrencyBank().UseGems(Gems() - 10);
    EXPECT_FALSE(Model().BuyStable());
    EXPECT_EQ(Toast(), "Not enough gems for a new stable");
    EXPECT_EQ(Shell().Names(), std::vector<std::string>{"gems"});
    EXPECT_EQ(Gems(), 10);
    EXPECT_FALSE(Protected().HasKey(StablesModel::BOUGHT_STABLES_KEY));
}

TEST_F(StablesModelTest, AStableWithAHorseComesAtTheTopLevelWithItsLookAtOnceAndSaysWhetherItWasGranted) {
    Load();
    Record();
    ASSERT_TRUE(Model().AddStableWithHorse(3));
    // There is no "adding" entry, because this horse skips the delivery timer. The player at level
    // 1 owned slot 0 only, so the new stable is slot 1, and the count is announced before the slot
    // changes.
    EXPECT_EQ(events, (std::vector<std::string>{"count", "changed 1"}));
    EXPECT_EQ(Model().GetStableLevel(1), 10);
    EXPECT_EQ(Model().GetHorseInStable(1), 3);
    EXPECT_FALSE(Model().IsHorseBeingAdded(1));
    EXPECT_TRUE(Model().HasHorseAtHome(1));
    auto record = HorseDataManager::Instance().GetHorseData(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bodyMaterial, BaseHorseDataContainer::Instance().GetBaseHorseData(3).bodyMaterial);
    EXPECT_EQ(Arrays().GetIntArray(StablesModel::STABLE_LEVEL_KEY)[1], 10);

    events.clear();
    EXPECT_FALSE(Model().AddStableWithHorse(12345)) << "no such horse: nothing added";
    // The purchase count is changed in the store and the scene loaded again, so that the new model
    // starts at the limit.
    Protected().SetInt(StablesModel::BOUGHT_STABLES_KEY, 12);
    Load();
    Record();
    const int owned = Model().GetOwnedStablesCount();
    EXPECT_FALSE(Model().AddStableWithHorse(0)) << "every buyable stable is owned";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Model().GetOwnedStablesCount(), owned);
    // The last owned slot is where a horse would have landed had the grant taken an existing
    // stable.
    EXPECT_FALSE(HorseDataManager::Instance().HasHorseDataAt(owned - 1));
}

TEST_F(StablesModelTest, UpgradesCostAndTakeTheTablesAmountsAndTheLevelRisesOnlyAtTheEnd) {
    // Stops at 9 because level 10 is the top. The cost and time tables are indexed by the current
    // level less one, so going from 1 to 2 uses entry 0. Each pass stores its level and loads
    // again to start from a fresh model.
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        StoreLevels({level});
        Load();
        Hub().CurrencyBank().AddHorseshoes(10000);
        Record();
        const int before = Horseshoes();
        EXPECT_EQ(Model().GetStableLevelUpCost(0), DC::StableUpgradeCosts[level - 1]);
        ASSERT_TRUE(Model().StartUpgradingStable(0));
        EXPECT_EQ(before - Horseshoes(), DC::StableUpgradeCosts[level - 1]);
        const float minutes = DC::StableUpgradeTimes[level - 1];
        EXPECT_EQ(events, (std::vector<std::string>{"upgrade 0 " + engine::NumberText::Default(minutes), "changed 0"}));
        EXPECT_EQ(Arrays().GetStringArray(StablesModel::STABLE_UPGRADE_FINISH_TIMES)[0], Date(minutes));
        EXPECT_EQ(Model().GetStableLevel(0), level) << "not before the timer ends";
        EXPECT_TRUE(Model().StableIsUpgrading(0));
        // Ends the upgrade directly instead of moving the clock, so the level, the stored array
        // and the single quest check can be tied to this call.
        Model().FinishStableUpgrade(0);
        EXPECT_EQ(Model().GetStableLevel(0), level + 1);
        EXPECT_FALSE(Model().StableIsUpgrading(0));
        EXPECT_EQ(Arrays().GetIntArray(StablesModel::STABLE_LEVEL_KEY)[0], level + 1);
        EXPECT_EQ(quests->checks, 1);
        // The quest counter belongs to the fixture and outlives the scene, so it must be zeroed or
        // the next pass would see 2 checks.
        quests->checks = 0;
        events.clear();
        // These subscriptions belong to the model that the next pass replaces.
        tokens.clear();
    }
}

TEST_F(StablesModelTest, TheTimerEventComesBeforeTheChangeEventWithTheSameData) {
    Load();
    const TimerEventArgs* timer = nullptr;
    const IntIdEventArgs* change = nullptr;
    engine::DateTime end;
    auto a = Model().OnUpgradeStarted.Subscribe([&](StablesModel&, const TimerEventArgs& e) {
        EXPECT_EQ(change, nullptr) << "the timer event comes first";
        timer = &e;
        // Copied while the event is running, so the last check compares a value and needn't read
        // through the saved pointer after the call has returned.
        end = e.TimerFinishTime;
    });
    auto b = Model().OnStableChanged.Subscribe([&](StablesModel&, const IntIdEventArgs& e) {
        change = &e;
        // Both events must pass the same object. The assertion leaves the handler on a mismatch,
        // which matters because the downcast below is valid only if the arguments really are the
        // timer's.
        ASSERT_EQ(&e, static_cast<const IntIdEventArgs*>(timer)) << "the change carries the timer's data";
        const auto& same = static_cast<const TimerEventArgs&>(e);
        EXPECT_EQ(same.TimerFinishTime, end);
        EXPECT_FLOAT_EQ(same.TotalTime, 10);
    });
    ASSERT_TRUE(Model().StartUpgradingStable(0));
    EXPECT_EQ(static_cast<const IntIdEventArgs*>(timer), change);
    EXPECT_EQ(end, clock->currentTime.AddMinutes(10));
}

TEST_F(StablesModelTest, AnUpgradeIsRefusedAtTheTopSilentlyAndWhenShortWithTheToastAndTheShop) {
    withShell = true;
    StoreLevels({10});
    Load();
    const int before = Horseshoes();
    EXPECT_EQ(Model().GetStableLevelUpCost(0), 0);
    EXPECT_FALSE(Model().StartUpgradingStable(0));
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(Horseshoes(), before);
    EXPECT_FALSE(Model().StartUpgradingStable(1)) << "a stable not owned";
    // Slots run from 0 to 19, so 20 is the first index past the end.
    EXPECT_FALSE(Model().StartUpgradingStable(20));

    // This load builds a new recording shell as well, so the call list checked below starts empty.
    StoreLevels({1});
    Load();
    // Leaves 599 horseshoes, too few for the upgrade from level 1.
    Hub().CurrencyBank().UseHorseshoes(Horseshoes() - 599);
    EXPECT_FALSE(Model().StartUpgradingStable(0));
    EXPECT_EQ(Toast(), "Not enough horseshoes to upgrade this stable");
    EXPECT_EQ(Shell().Names(), std::vector<std::string>{"horseshoes"});
    EXPECT_EQ(Horseshoes(), 599);
    EXPECT_FALSE(Model().StableIsUpgrading(0));
    EXPECT_EQ(Arrays().GetStringArray(StablesModel::STABLE_UPGRADE_FINISH_TIMES, "", 20)[0], "");
}

TEST_F(StablesModelTest, ABoughtHorseGoesToTheFirstFreeIdleStableOfItsLevelAndIsPaidForThere) {
    StoreLevel(7);  // three stables
    StoreLevels({2, 1, 2});
    StoreHorsesAtHome({0});
    Load();
    Record();
    const int before = Horseshoes();
    // Horse 2 needs a stable of level 2: slot 0 is taken and slot 1 too low.
    EXPECT_EQ(Model().StartAddingHorseToStable(2), 2);
    // The returned 2 is a slot number that happens to equal the horse's ID. The price is taken by
    // this call and not when the horse arrives.
    EXPECT_EQ(before - Horseshoes(), 800);
    EXPECT_EQ(Plays("spendHorseshoes"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"adding 2 16", "changed 2"}));
    EXPECT_EQ(Model().GetHorseInStable(2), 2);
    EXPECT_TRUE(Model().IsDelivering(2));
    EXPECT_FALSE(HorseDataManager::Instance().HasHorseDataAt(2)) << "its look comes with it";
    EXPECT_EQ(Arrays().GetStringArray(StablesModel::ADD_HORSE_FINISH_TIMES)[2], Date(16));
    EXPECT_EQ(Arrays().GetIntArray(StablesModel::STABLE_HORSES_KEY)[2], 2);

    events.clear();
    // Slot 1 is the only one still free and is level 1, so horse 3 has nowhere to go. The result
    // is -1 both for this and for an unknown horse.
    EXPECT_EQ(Model().StartAddingHorseToStable(3), -1);
    EXPECT_EQ(Toast(), "This horse needs a free stable of level 2 or higher");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Model().StartAddingHorseToStable(777), -1) << "no such horse";
}

TEST_F(StablesModelTest, ABoughtHorseThePlayerCanNoLongerPayForStartsNothing) {
    Load();
    Record();
    // Leaves 499, below the price of horse 0, while slot 0 is free and high enough. Money is thus
    // the only reason for the refusal.
    Hub().CurrencyBank().UseHorseshoes(Horseshoes() - 499);
    EXPECT_EQ(Model().StartAddingHorseToStable(0), -1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Model().GetHorseInStable(0), -1);
    EXPECT_FALSE(Model().IsHorseBeingAdded(0));
    EXPECT_EQ(Horseshoes(), 499);
    // An empty array shows that the key was never written, neither by loading nor by the refused
    // purchase.
    EXPECT_TRUE(Arrays().GetIntArray(StablesModel::STABLE_HORSES_KEY).empty()) << "nothing stored";
}

TEST_F(StablesModelTest, SellPricesAreAFifthOfTheCostCutTowardZero) {
    Load();
    struct Case {
        int horseID, price;
    } const cases[] = {{0, 100}, {3, 310}, {40, 600}, {75, 1200}, {4, 0}, {-1, 0}, {9999, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horseID);
        EXPECT_EQ(Model().GetHorseSellPrice(c.horseID), c.price);
    }
    // Integer division drops the fraction: 999 / 5 is 199.8 and pays 199, 1550 / 5 pays exactly
    // 310, and 4 / 5 pays 0.
    EXPECT_EQ(StablesModel::SellValueOf(999), 199);
    EXPECT_EQ(StablesModel::SellValueOf(1550), 310);
    EXPECT_EQ(StablesModel::SellValueOf(4), 0);
}

TEST_F(StablesModelTest, SellingPaysEmptiesTheSlotAndResetsItsEnergyAndXP) {
    // Level 2 makes slot 1 owned, and the second horse in slot 0 allows the sale.
    StoreLevel(2);
    StoreHorsesAtHome({0, 3});
    Load();
    // Energy and experience are kept by slot, so without a reset the next horse in slot 1 would
    // inherit them. They are raised first so that the zeros below prove something.
    Hub().EnergyBank().AddEnergy(1, 3);
    Hub().XpAndLevelBank().AddHorseXP(1, 50);
    Record();
    const int before = Horseshoes();
    ASSERT_TRUE(Model().SellHorseInStable(1));
    EXPECT_EQ(Horseshoes() - before, 310);
    EXPECT_EQ(Model().GetHorseInStable(1), -1);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(1), 0);
    EXPECT_EQ(Hub().XpAndLevelBank().GetHorseXP(1), 0);
    EXPECT_EQ(events, std::vector<std::string>{"changed 1"});
    EXPECT_EQ(Arrays().GetIntArray(StablesModel::STABLE_HORSES_KEY)[1], -1);
}

TEST_F(StablesModelTest, SellingIsRefusedWithItsToastForTheOnlyHorseAnEmptySlotAndAHorseOnItsWay) {
    struct Case {
        const char* name;
        std::vector<int> occupants;
        bool delivering;
        int slot;
        const char* toast;
    } const cases[] = {
        {"the only horse at home", {0}, false, 0, "You can't sell your only horse"},
        {"one at home and one on its way", {0, 3}, true, 1, "You can't sell your only horse"},
        {"an empty slot", {0, -1, 3}, false, 1, "There is no horse in this stable to sell"},
        {"a horse on its way", {0, 3, 2}, true, 2, "There is no horse in this stable to sell"},
        {"no slot", {0, 3}, false, 20, "There is no horse in this stable to sell"},
    };
    // The only-horse rule is tested before the slot itself. With {0, 3} and slot 1 on its way, one
    // horse is at home, so even the travelling horse's slot gives the only-horse toast. With {0,
    // 3, 2} and slot 2 on its way, two are at home and the slot's own refusal shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLevel(7);
        StoreHorsesAtHome(c.occupants);
        const int last = static_cast<int>(c.occupants.size()) - 1;
        std::vector<std::string> times(c.occupants.size());
        if (c.delivering) {
            // A horse on its way has an occupant and a finish time but no look record yet.
            // StoreHorsesAtHome has just given it one, so it is taken out again.
            times.back() = Date(30);
            HorseDataManager::Instance().RemoveHorseData(last);
        }
        // Stored even when no horse is travelling, so that the finish time of an earlier case is
        // overwritten with blanks.
        StoreTimes(StablesModel::ADD_HORSE_FINISH_TIMES, times);
        Load();
        Record();
        const int before = Horseshoes();
        const auto occupants = Arrays().GetIntArray(StablesModel::STABLE_HORSES_KEY);
        EXPECT_FALSE(Model().SellHorseInStable(c.slot));
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(Horseshoes(), before) << "nothing paid";
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Arrays().GetIntArray(StablesModel::STABLE_HORSES_KEY), occupants);
        EXPECT_EQ(Model().GetHorseInStable(last), c.occupants.back());
        tokens.clear();
        events.clear();
    }
}

TEST_F(StablesModelTest, NamesAreStoredAsTypedRefusedWhenBlankOrRudeAndResetToTheDefault) {
    Load();
    // The spaces around the name are kept, although a name made only of spaces counts as blank.
    EXPECT_TRUE(Model().ChangeHorseName(0, " Star "));
    EXPECT_EQ(Model().GetHorseName(0), " Star ");
    EXPECT_EQ(Arrays().GetStringArray(StablesModel::HORSE_NAMES)[0], " Star ");
    EXPECT_FALSE(Model().ChangeHorseName(0, "   "));
    EXPECT_FALSE(Model().ChangeHorseName(0, ""));
    // Has to come before the rude name, which does raise a toast.
    EXPECT_FALSE(ToastShown()) << "a blank name is refused silently";
    EXPECT_FALSE(Model().ChangeHorseName(0, "so Rude"));
    EXPECT_EQ(Toast(), "That name is not allowed for a horse");
    EXPECT_EQ(Model().GetHorseName(0), " Star ");
    EXPECT_FALSE(Model().ChangeHorseName(-1, "Star"));
    Model().ResetHorseName(0);
    EXPECT_EQ(Model().GetHorseName(0), "Name Me");
    EXPECT_EQ(Arrays().GetStringArray(StablesModel::HORSE_NAMES)[0], "Name Me");
}

TEST_F(StablesModelTest, TheFirstHorseComesInTheTutorialAndGameStagesAndNeverOverAHorseOnItsWay) {
    struct Case {
        const char* mode;
        std::vector<int> occupants;
        bool delivering;
        int slot0;
    } const cases[] = {
        {"Game", {}, false, 0},
        {"Tutorial", {}, false, 0},
        {"Story", {}, false, -1},
        {"", {}, false, -1},
        {"Tutorial", {-1, 5}, false, -1},
        {"Game", {-1, 5}, false, -1},   // a horse at home elsewhere
        {"Game", {3}, true, 3},          // slot 0's horse is still on its way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.occupants.size()));
        PlayOnly play([&c](engine::Runtime& rt) {
            rt.GetPrefs().SetString("Mode", c.mode);
            // Experience for level 2 opens two stables, so the horse in slot 1 of some cases
            // stands in an owned slot.
            rt.GetProtectedPrefs().SetInt("GlobalXP", DC::PlayerXPandLevelCurve[1]);
            std::vector<int> occupants = c.occupants;
            occupants.resize(20, -1);
            rt.GetArrayPrefs().SetIntArray(StablesModel::STABLE_HORSES_KEY, occupants);
            if (c.delivering) rt.GetArrayPrefs().SetStringArray(StablesModel::ADD_HORSE_FINISH_TIMES, {PlayOnly::DateIn(30)});
        });
        EXPECT_EQ(play.Model().GetHorseInStable(0), c.slot0);
        // A look at slot 0 is expected only when the free horse 0 was given. Horse 3 is still
        // travelling and has none. The record is read from this play scene's runtime, since the
        // fixture's game has a separate one.
        EXPECT_EQ(play.game.runtime().Single<HorseDataManager>().HasHorseDataAt(0), c.slot0 == 0);
        EXPECT_EQ(play.game.runtime().GetArrayPrefs().GetIntArray(StablesModel::STABLE_HORSES_KEY)[0], c.slot0);
    }
}

TEST_F(StablesModelTest, TheCompleterFillsOneFreeSlotPerCallAndRaisesTheHighestStableBelowTheGoal) {
    StoreLevel(7);
    StoreLevels({3, 5, 5});
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {"", Date(10)});
    Load();
    Record();
    Model().AddHorseViaCompleter(0);
    // Slot 1 has a running upgrade and is filled all the same, whereas a bought horse goes only to
    // an idle stable.
    Model().AddHorseViaCompleter(2);
    EXPECT_EQ(Model().GetHorseInStable(0), 0);
    EXPECT_EQ(Model().GetHorseInStable(1), 2) << "an upgrading stable is not passed over";
    EXPECT_EQ(Model().GetHorseInStable(2), -1);
    EXPECT_TRUE(HorseDataManager::Instance().HasHorseDataAt(1));
    EXPECT_TRUE(events.empty()) << "the completer raises nothing";
    Model().AddHorseViaCompleter(-3);
    EXPECT_EQ(Model().GetHorseInStable(2), -1);

    // Slots 1 and 2 are both at level 5, the highest below 6, and the first of them rises to 6.
    Model().UpgradeStableViaCompleter(6);
    EXPECT_EQ(Model().GetStableLevels()[1], 6) << "the first of the highest below the goal";
    EXPECT_EQ(Model().GetStableLevels()[2], 5);
    Model().UpgradeStableViaCompleter(3);
    EXPECT_EQ((std::vector<int>(Model().GetStableLevels().begin(), Model().GetStableLevels().begin() + 3)),
              (std::vector<int>{3, 6, 5})) << "none below level 3";
    Model().AddHorseViaCompleter(0);
    // The call before this one fills slot 2, so this one finds no free slot and must change
    // nothing.
    Model().AddHorseViaCompleter(0);
    EXPECT_EQ(Model().GetNumOfFreeStables(), 0);
}

TEST_F(StablesModelTest, TheLevelUpsFreeUpgradeTakesTheLowestStableAndPassesOverAPaidUpgradeItWouldWaste) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        std::vector<bool> upgrading;
        std::vector<int> after;
    } const cases[] = {
        {"lowest, first on ties", {4, 2, 2}, {}, {4, 3, 2}},
        {"a running upgrade below 9 rises at once", {5, 6, 7}, {true}, {6, 6, 7}},
        {"a level 9 upgrade running is passed over", {9, 9, 10}, {true}, {9, 10, 10}},
        {"nothing else to raise", {9, 10, 10}, {true}, {9, 10, 10}},
        {"all at the top", {10, 10, 10}, {}, {10, 10, 10}},
    };
    // A free rise on a level 9 stable with an upgrade running would bring it to 10 and leave the
    // paid upgrade nothing to add. So {9, 9, 10} with slot 0 upgrading raises slot 1, and {9, 10,
    // 10} raises none. Below 9 there is room for both, so {5, 6, 7} becomes {6, 6, 7} despite the
    // timer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLevel(7);
        StoreLevels(c.levels);
        std::vector<std::string> times;
        for (bool u : c.upgrading) times.push_back(u ? Date(60) : "");
        StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, times);
        Load();
        Model().UpgradeStableViaLevelUp();
        const auto& levels = Model().GetStableLevels();
        EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + 3), c.after);
    }
    // And a running upgrade that rose at once rises again when its timer ends.
    StoreLevels({5, 10, 10});
    // The other two stables are at the top, so the free upgrade can only go to slot 0. It rises
    // from 5 to 6 now and to 7 when the paid upgrade ends.
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {Date(60)});
    Load();
    Hub().GrantLevelUpRewards(DC::StableUpgradeAtLevelCurve[0]);
    game.RunFrames(1);
    EXPECT_EQ(Model().GetStableLevel(0), 6);
    Model().FinishStableUpgrade(0);
    EXPECT_EQ(Model().GetStableLevel(0), 7);
}

TEST_F(StablesModelTest, QueriesCountTheOwnedSlotsByLevelAndByHorseLevel) {
    StoreLevel(7);
    // Level 7 owns three stables, so the level 4 stored for slot 3 must not show up in any count.
    StoreLevels({3, 1, 10, 4});
    StoreHorsesAtHome({0, -1, 3});
    Load();
    Hub().XpAndLevelBank().IncreaseHorseLevel(2);
    Hub().XpAndLevelBank().IncreaseHorseLevel(2);
    // Entry 0 stands for level 1 here: slot 1 is counted in entry 0, slot 0 in entry 2 and slot 2
    // in entry 9.
    EXPECT_EQ(Model().GetStablesOfEachLevel(), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    auto horses = Model().GetHorsesOfEachLevel();
    ASSERT_EQ(horses.size(), DC::HorseLevelUpCosts.size() + 1);
    EXPECT_EQ(horses.size(), 54u);
    // This list is indexed by the horse's level itself, and entry 0 counts the owned slots without
    // a horse. That is why it has one entry more than the level costs. The horse in slot 2 was
    // raised twice from level 1 and is counted in entry 3.
    EXPECT_EQ(horses[0], 1);
    EXPECT_EQ(horses[1], 1);
    EXPECT_EQ(horses[3], 1);
    EXPECT_EQ(Model().GetLowestLevelStable(), 1);
    EXPECT_EQ(Model().GetNumberOfHorses(), 2);
    EXPECT_EQ(Model().GetNumOfFreeStables(), 1);
    EXPECT_EQ(Model().GetFirstHorse(), 0);
}

TEST_F(StablesModelTest, AHorseOnItsWayCountsByLevelButNotAsAHorseAtHomeOrTheFirstHorse) {
    StoreLevel(2);
    StoreOccupants({2, 0});
    StoreTimes(StablesModel::ADD_HORSE_FINISH_TIMES, {Date(5)});
    // Only slot 1 gets a look record, which makes its horse the one at home. StoreHorsesAtHome
    // would have given one to slot 0 too.
    HorseDataManager::Instance().AddNewHorseData(1, std::make_shared<HorseData>());
    Load();
    EXPECT_EQ(Model().GetFirstHorse(), 1);
    EXPECT_EQ(Model().GetNumberOfHorses(), 1);
    EXPECT_EQ(Model().GetHorsesOfEachLevel()[1], 2);
    EXPECT_TRUE(Model().IsDelivering(0));
    EXPECT_EQ(Model().GetNumOfFreeStables(), 0);
}

TEST_F(StablesModelTest, ASlotOutsideTheRangeChangesNothingAndReadsAsAnEmptyUnownedSlot) {
    Load();
    Record();
    const int before = Horseshoes();
    // Covers a negative index, the first one past the end and one far beyond it.
    for (int slot : {-1, 20, 1000}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Model().GetHorseInStable(slot), -1);
        EXPECT_EQ(Model().GetStableLevel(slot), 0);
        EXPECT_EQ(Model().GetStableLevelUpCost(slot), 0);
        EXPECT_EQ(Model().GetHorseName(slot), "");
        EXPECT_FALSE(Model().StableIsUpgrading(slot));
        EXPECT_FALSE(Model().IsHorseBeingAdded(slot));
        EXPECT_FALSE(Model().IsOwned(slot));
        EXPECT_FALSE(Model().StartUpgradingStable(slot));
        // These calls return nothing, so the balance, event log and quest counter checked after
        // the loop are what show that they did nothing.
        Model().UpgradeStable(slot);
        Model().FinishStableUpgrade(slot);
        Model().FinishAddingHorse(slot);
        Model().ResetHorseName(slot);
        EXPECT_FALSE(Model().ChangeHorseName(slot, "Star"));
    }
    EXPECT_EQ(Horseshoes(), before);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(quests->checks, 0);
}

TEST_F(StablesModelTest, ShortStoredArraysArePaddedAndStoredLevelsReadOntoOneToTen) {
    // Levels are forced into 1 to 10: 0 and -3 read as 1, and 14 as 10. Slots past the stored
    // length get the default of 1, which is checked on the last slot, 19.
    Arrays().SetIntArray(StablesModel::STABLE_LEVEL_KEY, {0, 14, -3});
    Arrays().SetIntArray(StablesModel::STABLE_HORSES_KEY, {-7});
    Arrays().SetStringArray(StablesModel::HORSE_NAMES, {"Ash"});
    Arrays().SetStringArray(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {});
    // Read as 12, so the total is 1 from the level plus 12, and the next price is 0 because the
    // limit is reached.
    Protected().SetInt(StablesModel::BOUGHT_STABLES_KEY, 99);
    Load();
    EXPECT_EQ(Model().GetStableLevels().size(), 20u);
    EXPECT_EQ(Model().GetStableLevel(0), 1);
    EXPECT_EQ(Model().GetStableLevel(1), 10);
    EXPECT_EQ(Model().GetStableLevel(2), 1);
    EXPECT_EQ(Model().GetStableLevel(19), 1);
    EXPECT_EQ(Model().GetHorseInStable(0), -1);
    EXPECT_EQ(Model().GetHorseInStable(19), -1);
    EXPECT_EQ(Model().GetHorseName(0), "Ash");
    EXPECT_EQ(Model().GetHorseName(19), "Name Me");
    EXPECT_FALSE(Model().StableIsUpgrading(19));
    EXPECT_EQ(Model().GetOwnedStablesCount(), 13) << "at most twelve bought";
    EXPECT_EQ(Model().GetBuyStableCost(), 0);
}

TEST_F(StablesModelTest, TheReplayRaisesEveryRunningTimerOfTheOwnedSlotsAndAnUnreadableEndAsLongPast) {
    PlayOnly play([](engine::Runtime& rt) {
        auto& arrays = rt.GetArrayPrefs();
        rt.GetProtectedPrefs().SetInt("GlobalXP", DC::PlayerXPandLevelCurve[6]);
        arrays.SetIntArray(StablesModel::STABLE_LEVEL_KEY, {2, 1, 1});
        arrays.SetIntArray(StablesModel::STABLE_HORSES_KEY, {-1, 2, 3});
        // Slot 4 has a valid running timer but lies outside the three stables of level 7, so it
        // must not be raised.
        arrays.SetStringArray(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {PlayOnly::DateIn(15), "", "", "", PlayOnly::DateIn(5)});
        // The text for slot 1 can't be read as a date. Its delivery must still be raised, with the
        // earliest possible end, so that the horse isn't stuck on its way.
        arrays.SetStringArray(StablesModel::ADD_HORSE_FINISH_TIMES, {"", "13/45/2026 9:99:00 XM", PlayOnly::DateIn(3)});
    });
    std::vector<std::string> raised;
    auto text = [](const char* what, const TimerEventArgs& e) {
        return std::string(what) + " " + std::to_string(e.ID) + " " + engine::NumberText::Default(e.TotalTime) +
               (e.TimerFinishTime == engine::DateTime::MinValue ? " due" : "");
    };
    auto a = play.Model().OnUpgradeStarted.Subscribe(
        [&](StablesModel&, const TimerEventArgs& e) { raised.push_back(text("upgrade", e)); });
    auto b = play.Model().OnAddHorseStarted.Subscribe(
        [&](StablesModel&, const TimerEventArgs& e) { raised.push_back(text("adding", e)); });
    // The listeners are attached first, because the replay raises its events during this call.
    play.Model().CheckForExistingProgress();
    // The duration raised is the full one and not what remains: slot 0 has 15 minutes left of 20,
    // and slot 2 has 3 left of 20.
    EXPECT_EQ(raised, (std::vector<std::string>{"upgrade 0 20", "adding 1 16 due", "adding 2 20"}))
        << "slot 4 is not owned";
}

}
}

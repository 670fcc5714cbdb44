/*
 * Drives the stable controller in the loaded main scene, from stored data or from the view's
 * events to the stables, timers, selection, camera and sounds that follow. Each test fills the
 * stores first, since the controller builds its stables and settles upgrades and deliveries that
 * have ended while the scene starts. Later ends are reached by moving the clock on and running
 * just over half a second, so that a timer's poll sees them. Lists such as levels, occupants,
 * names and finish times are indexed by stable slot, with -1 for no horse and an empty text for no
 * timer.
 */
#include "tests/mainscene/StablesFixture.h"

#include "core/time/TimeDelay.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "mainscene/world/PlayerSpawner.h"

#include "engine/anim/Animator.h"
#include "engine/net/Client.h"

namespace stablestest {
namespace {

using DC = DifficultyCurves;

// Adds a record of the controller's events and some readers to the stables scene. A test that
// counts events has to call ListenFromTheStart before Load.
class StableControllerTest : public StablesScene {
protected:
    std::vector<int> added;
    int arrived = 0;
    // Members, so that the subscriptions outlive the build hook that makes them.
    std::vector<engine::Subscription> tokens;

    // Hears the controller's own events from the moment the scene is built, as the tutorial
    // and the app-event logger do.
    void ListenFromTheStart() {
        // Subscribing after Load would be too late: a delivery that has already ended is reported
        // while the scene starts, before Load returns to the test.
        duringBuild = [this] {
            auto* controller = engine::Object::FindObjectOfType<StableController>();
            tokens.push_back(controller->OnHorseAdded.Subscribe(
                [this](StableController&, const IntIdEventArgs& a) { added.push_back(a.ID); }));
            tokens.push_back(controller->OnAddHorseTimerFinished.Subscribe(
                [this](StableController&, const EventArgs&) { ++arrived; }));
        };
    }
    // Collects the timers still alive. A destroyed one can still hang under the parent, so being a
    // child there isn't enough to count.
    std::vector<TimeDelay*> Timers() {
        std::vector<TimeDelay*> live;
        engine::Transform& parent = GameObject::Find("StableTimers")->transform();
        for (int i = 0; i < parent.childCount(); ++i)
            if (auto* t = parent.GetChild(i)->GetComponent<TimeDelay>(); t && !t->IsDestroyed()) live.push_back(t);
        return live;
    }
    // Reads the stored choice, where Hub().SelectedHorse() gives the one in use; comparing both
    // shows that a selection was saved too.
    int Selected() { return Protected().GetInt(OversightModel::SELECTED_HORSE_KEY, 0); }
    // In the offline room, where the spawner puts the player on a horse.
    void JoinOfflineRoom() {
        auto& client = game.runtime().Single<engine::net::Client>();
        ASSERT_TRUE(client.SetOfflineMode(true));
        ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        // One frame lets the spawner act on the joined room; RiddenSlot is of use only after that.
        game.RunFrames(1);
    }
    // The stable slot of the horse the player rides in the world.
    int RiddenSlot() { return game.Find<PlayerSpawner>()->HorseStableID(); }
};

TEST_F(StableControllerTest, EachOwnedSlotGetsTheStableOfItsLevelWithItsHorseOnShow) {
    // Player level 7 owns three stables. Four stable levels are stored on purpose, so that slot 3
    // has data and must still not be built.
    StoreLevel(7);
    StoreLevels({1, 4, 10, 6});
    StoreHorsesAtHome({0, -1, 3, 2});
    Arrays().SetStringArray(StablesModel::HORSE_NAMES, {"Ash"});
    Load();
    Stable* first = StableIn(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Stable_Level1(Clone)");
    EXPECT_EQ(first->ID, 0);
    EXPECT_EQ(first->Level, 1);
    EXPECT_TRUE(first->CanUpgrade);
    EXPECT_EQ(first->UpgradeCost, 600);
    EXPECT_TRUE(first->HasHorse);
    EXPECT_EQ(first->HorseName, "Ash");
    EXPECT_EQ(first->SellPrice, 100);
    ASSERT_TRUE(first->Horse);
    EXPECT_EQ(first->Horse->transform().parent(), first->transform().GetChild(0)) << "on the horse point";
    EXPECT_EQ(first->Horse->GetHorseData(), HorseDataManager::Instance().GetHorseData(0)) << "it stores its changes";
    auto* tricks = first->GetComponent<DisplayHorseAnimator>();
    // The tricks component sits on the stable but has to move the horse shown in it, so it must
    // hold that horse's animator.
    EXPECT_EQ(tricks->anim.Get(), first->Horse->GetComponent<engine::anim::Animator>());
    EXPECT_FLOAT_EQ(tricks->minWaitTime, 4);
    EXPECT_FLOAT_EQ(tricks->maxWaitTime, 10);
    EXPECT_FALSE(tricks->useFlyAnimation);

    EXPECT_FALSE(StableIn(1)->HasHorse);
    EXPECT_EQ(StableIn(1)->gameObject().name, "Stable_Level4(Clone)");
    EXPECT_FALSE(StableIn(2)->CanUpgrade) << "level 10";
    EXPECT_EQ(StableIn(2)->SellPrice, 310);
    EXPECT_EQ(StableIn(3), nullptr) << "slot 3 is not owned";
}

TEST_F(StableControllerTest, AtSceneStartTimersThatEndedEndAtOnceAndRunningOnesGetTheirTimerObjects) {
    ListenFromTheStart();
    StoreLevel(7);
    StoreLevels({1, 1, 1});
    StoreOccupants({-1, 2, -1});
    // Date gives a time that many minutes from the clock's now. Slot 0's upgrade ended half an
    // hour ago and slot 2's has four minutes left, while slot 1's delivery below ended a minute
    // ago.
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {Date(-30), "", Date(4)});
    StoreTimes(StablesModel::ADD_HORSE_FINISH_TIMES, {"", Date(-1)});
    Load();
    // The upgrade that ended rose with no timer object; the quests heard of it.
    EXPECT_EQ(StableIn(0)->Level, 2);
    EXPECT_FALSE(StableIn(0)->IsUpgrading);
    EXPECT_EQ(Arrays().GetStringArray(StablesModel::STABLE_UPGRADE_FINISH_TIMES)[0], "");
    // The delivery that ended brought its horse with its look.
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(StableIn(1)->HasHorse);
    // Only the occupant was stored for slot 1, no look. The record must come from the arrival,
    // which copies the base data of horse 2.
    ASSERT_TRUE(HorseDataManager::Instance().HasHorseDataAt(1));
    EXPECT_EQ(HorseDataManager::Instance().GetHorseData(1)->bodyMaterial,
              BaseHorseDataContainer::Instance().GetBaseHorseData(2).bodyMaterial);
    // One check for the ended upgrade and one for the ended delivery; the one still running adds
    // its own when it ends.
    EXPECT_EQ(quests->checks, 2);
    // The running upgrade has its timer, which its stable shows.
    const auto timers = Timers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->DescriptionTerm, "Upgrading Stable");
    // The total is the upgrade's whole length of 10 minutes, not the 4 that remain.
    EXPECT_FLOAT_EQ(timers[0]->TotalTimeToWait, 10);
    EXPECT_EQ(timers[0]->SkipCost, 5);
    EXPECT_EQ(Controller().stableTimeDelays[2].Get(), timers[0]);
    EXPECT_TRUE(StableIn(2)->IsUpgrading);
    EXPECT_EQ(StableIn(2)->CurrentTimeDelay.Get(), timers[0]);
    EXPECT_FALSE(StableIn(2)->CanUpgrade && !StableIn(2)->IsUpgrading);

    // It ends at the first poll after its end.
    clock->AddMinutes(4.1f);
    game.RunFor(0.6);
    EXPECT_EQ(StableIn(2)->Level, 2);
    EXPECT_FALSE(StableIn(2)->IsUpgrading);
    EXPECT_EQ(quests->checks, 3);
    EXPECT_FALSE(Controller().stableTimeDelays[2]);
}

TEST_F(StableControllerTest, AStoredEndThatDoesNotParseEndsItsTimerAtSceneStartSoNothingPaidIsLost) {
    ListenFromTheStart();
    StoreLevel(2);
    StoreOccupants({-1, 3});
    // Neither stored text is in the form the store writes. Such an end counts as passed, so the
    // upgrade and the horse are given and the texts cleared, and no timer object is made.
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {"2026-12-18 10:00"});
    StoreTimes(StablesModel::ADD_HORSE_FINISH_TIMES, {"", "soon"});
    Load();
    EXPECT_EQ(StableIn(0)->Level, 2);
    EXPECT_TRUE(StableIn(1)->HasHorse);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(Timers().empty());
    EXPECT_EQ(Arrays().GetStringArray(StablesModel::STABLE_UPGRADE_FINISH_TIMES)[0], "");
    EXPECT_EQ(Arrays().GetStringArray(StablesModel::ADD_HORSE_FINISH_TIMES)[1], "");
}

TEST_F(StableControllerTest, ARunningDeliveryGetsItsTimerAndItsHorseArrivesWhenItEnds) {
    ListenFromTheStart();
    StoreLevel(2);
    // The occupant is stored from the moment of buying, so the slot is taken while the horse is on
    // its way. The stable must go by the running delivery and show no horse until it ends.
    StoreOccupants({-1, 3});
    StoreTimes(StablesModel::ADD_HORSE_FINISH_TIMES, {"", Date(20)});
    Load();
    ASSERT_EQ(Timers().size(), 1u);
    EXPECT_EQ(Timers()[0]->DescriptionTerm, "Adding Horse");
    EXPECT_TRUE(StableIn(1)->IsAddingHorse);
    EXPECT_FALSE(StableIn(1)->HasHorse) << "no horse is shown on its way";
    EXPECT_EQ(arrived, 0);
    clock->AddMinutes(21);
    game.RunFor(0.6);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(StableIn(1)->HasHorse);
    EXPECT_TRUE(StableIn(1)->Horse);
    EXPECT_EQ(quests->checks, 1);
}

TEST_F(StableControllerTest, SkipPricesFollowTheUpgradesLength) {
    struct Case {
        int level, skip;
    } const cases[] = {{1, 5}, {9, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        StoreLevels({c.level});
        Load();
        // More than either upgrade costs, so that a refusal for lack of money can't hide the skip
        // price.
        Hub().CurrencyBank().AddHorseshoes(10000);
        View().OnUpgradeStable.Raise(View(), IntIdEventArgs(0));
        ASSERT_TRUE(Controller().stableTimeDelays[0]);
        EXPECT_EQ(Controller().stableTimeDelays[0]->SkipCost, c.skip);
        // The table of times is indexed by the level upgraded from, less one: level 1 uses entry 0
        // and level 9 entry 8.
        EXPECT_EQ(Controller().stableTimeDelays[0]->SkipCost,
                  DC::CalcGemSkipCost(DC::StableUpgradeTimes[static_cast<std::size_t>(c.level - 1)]));
        EXPECT_EQ(Plays("spendHorseshoes"), 1);
        // The next round starts from the same stores and the same log. Without the clearing, slot
        // 0 would still be upgrading and the sound count would reach 2.
        engine::audio::AudioLog::Current().Clear();
        Arrays().SetStringArray(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {});
    }
}

TEST_F(StableControllerTest, TheViewsUpgradeAndBuyPlayTheirSoundOnlyWhenTheModelAgrees) {
    Load();
    Hub().CurrencyBank().AddGems(10);
    View().OnBuyStable.Raise(View(), EventArgs{});
    EXPECT_EQ(Plays("spendGems"), 1);
    EXPECT_NE(StableIn(1), nullptr) << "the bought stable stands at once";
    // With no gems left the same event must be refused, and the count staying at 1 shows it. The
    // upgrade below is tried with no horseshoes for the same reason.
    Hub().CurrencyBank().UseGems(Hub().CurrencyBank().GemsTotal());
    View().OnBuyStable.Raise(View(), EventArgs{});
    EXPECT_EQ(Plays("spendGems"), 1);
    Hub().CurrencyBank().UseHorseshoes(Hub().CurrencyBank().HorseshoesTotal());
    View().OnUpgradeStable.Raise(View(), IntIdEventArgs(0));
    EXPECT_EQ(Plays("spendHorseshoes"), 0);
    EXPECT_FALSE(Controller().stableTimeDelays[0]);
}

TEST_F(StableControllerTest, OnlyAnOwnedHorseAtHomeCanBeSelected) {
    StoreLevel(7);
    StoreHorsesAtHome({0, 3});
    // The occupants are stored again with horse 2 added to slot 2, whose delivery has 30 minutes
    // to go. That makes a slot that is owned and taken but has no horse at home.
    StoreOccupants({0, 3, 2});
    StoreTimes(StablesModel::ADD_HORSE_FINISH_TIMES, {"", "", Date(30)});
    Load();
    JoinOfflineRoom();
    Controller().SelectHorse(1);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Hub().SelectedHorse(), 1);
    EXPECT_EQ(RiddenSlot(), 1) << "the player now rides the selected horse";
    // The horse in slot 2 is on its way, slot 3 isn't owned, and -1 and 20 lie outside the slots.
    // Each refusal must leave the choice and the ridden horse as they were.
    for (int refused : {2, 3, -1, 20}) {
        SCOPED_TRACE(refused);
        Controller().SelectHorse(refused);
        EXPECT_EQ(Hub().SelectedHorse(), 1);
        EXPECT_EQ(RiddenSlot(), 1);
    }
    View().OnSelectHorse.Raise(View(), IntIdEventArgs(0));
    EXPECT_EQ(Hub().SelectedHorse(), 0);
}

TEST_F(StableControllerTest, SellingClearsTheSlotsLookUnlocksNameAndLikesAndRidesTheFirstHorseAtHome) {
    StoreLevel(7);
    StoreHorsesAtHome({-1, 0, 3});
    Arrays().SetIntArray("HorseLikes", {0, 5, 0, 4});
    Arrays().SetStringArray(StablesModel::HORSE_NAMES, {"", "Ash", "Blaze"});
    Load();
    JoinOfflineRoom();
    auto& unlocks = UnlockedAccessoryHolder::Instance();
    // One unlock for all horses and one for slot 2 alone, so that the sale of slot 2 further down
    // can show which of them goes.
    unlocks.UnlockItemForAllHorses(Accessory(AccessoryType::TRAIL, 5));
    unlocks.UnlockItemForHorse(2, Accessory(AccessoryType::TRAIL, 2));
    Controller().SelectHorse(2);
    View().OnSellHorse.Raise(View(), IntIdEventArgs(1));
    EXPECT_FALSE(HorseDataManager::Instance().HasHorseDataAt(1));
    // The stored look must go as well as the one in memory, or the slot's next horse could find it
    // there.
    EXPECT_FALSE(Protected().HasKey("HorseData_1_HorseBreed"));
    EXPECT_EQ(Model().GetHorseName(1), "Name Me");
    const auto likes = Arrays().GetIntArray("HorseLikes", 0, 20);
    EXPECT_EQ(likes[1], 0) << "the sold horse's likes go with it";
    // The likes of slot 3 must stay in place: a sale sets its own entry to 0 and doesn't move the
    // later ones up.
    EXPECT_EQ(likes[3], 4);
    EXPECT_EQ(Plays("gainConsumable"), 1);
    EXPECT_EQ(Hub().SelectedHorse(), 2) << "the lowest slot with a horse at home";
    EXPECT_EQ(RiddenSlot(), 2);
    EXPECT_FALSE(StableIn(1)->HasHorse);

    Controller().SelectHorse(2);
    // Slot 2 now has the last horse. The refusal shows in the toast, and the sound count staying
    // at 1 shows that nothing was paid out.
    View().OnSellHorse.Raise(View(), IntIdEventArgs(2));
    EXPECT_TRUE(Model().HasHorseAtHome(2)) << "the only horse left is not sold";
    EXPECT_EQ(Toast(), "You can't sell your only horse");
    EXPECT_EQ(Plays("gainConsumable"), 1);

    // The unlocks of a sold slot go back to the all-horses ones.
    StoreHorsesAtHome({-1, 0, 3});
    // A new load brings back a horse in slot 1, so the sale of slot 2 is allowed this time. Trail
    // 2 goes with it, trail 5 stays, and slot 1 is the only one left to select.
    Load();
    View().OnSellHorse.Raise(View(), IntIdEventArgs(2));
    EXPECT_EQ(unlocks.GetNumUnlockedItems(2), unlocks.GetNumUnlockedItemsForAll());
    EXPECT_EQ(unlocks.GetHorseUnlockedItems(2), (std::vector<Accessory>{Accessory(AccessoryType::TRAIL, 5)}));
    EXPECT_EQ(Hub().SelectedHorse(), 1);
}

TEST_F(StableControllerTest, ARenameShowsAtOnceWithTheForwardSoundAndARefusedOneChangesNothing) {
    StoreHorsesAtHome({0});
    Load();
    // Kept to compare addresses: a rebuild would put another object into slot 0, while a rename
    // has to change the one that stands there.
    Stable* before = StableIn(0);
    View().ChangeHorseName.Raise(0, "Blaze");
    EXPECT_EQ(StableIn(0), before) << "no rebuild";
    EXPECT_EQ(before->HorseName, "Blaze");
    EXPECT_EQ(Plays("forward"), 1);
    // Two refused names, the second only spaces. Neither may change the name or play the sound a
    // second time.
    View().ChangeHorseName.Raise(0, "rude horse");
    View().ChangeHorseName.Raise(0, "  ");
    EXPECT_EQ(before->HorseName, "Blaze");
    EXPECT_EQ(Plays("forward"), 1);
}

TEST_F(StableControllerTest, ABoughtHorseIsDeliveredToItsStableWhichTheViewGlidesTo) {
    ListenFromTheStart();
    withShell = true;
    StoreLevel(2);
    StoreHorsesAtHome({0});
    Load();
    const int before = Hub().CurrencyBank().HorseshoesTotal();
    BuyFromShop(1);
    EXPECT_EQ(added, std::vector<int>{1});
    EXPECT_EQ(before - Hub().CurrencyBank().HorseshoesTotal(), 800);
    EXPECT_TRUE(Camera().movingToSpecificStable);
    EXPECT_EQ(Camera().NearestStable(), StableIn(1));
    EXPECT_EQ(Shell().Names(), std::vector<std::string>{"stables"});
    EXPECT_TRUE(StableIn(1)->IsAddingHorse);
    // A minute is enough for this horse's delivery to end.
    clock->AddMinutes(1);
    game.RunFor(0.6);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(StableIn(1)->HasHorse);
}

TEST_F(StableControllerTest, ABoughtHorseWithoutAFreeStableOrOfAHigherStableLevelChangesNothing) {
    ListenFromTheStart();
    withShell = true;
    // At the starting level the player owns one stable, and this horse fills it.
    StoreHorsesAtHome({0});
    Load();
    const int before = Hub().CurrencyBank().HorseshoesTotal();
    BuyFromShop(1);
    EXPECT_EQ(Toast(), "You have no free stable for a new horse");
    Load();
    // Entry 1 is the XP of player level 2, which opens a second stable at level 1. Now there is a
    // free stable, and only its level can be the reason for the refusal.
    Hub().XpAndLevelBank().AddPlayerXP(DC::PlayerXPandLevelCurve[1]);
    // The XP alone doesn't bring the new stable into the scene, so the rebuild is asked for here.
    Controller().RefreshStables();
    BuyFromShop(2);  // needs a level 2 stable
    EXPECT_EQ(Toast(), "This horse needs a free stable of level 2 or higher");
    // Compared after both refusals, so neither took the price.
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), before);
    EXPECT_TRUE(added.empty());
    EXPECT_FALSE(Camera().movingToSpecificStable);
    EXPECT_TRUE(Shell().Names().empty());
}

TEST_F(StableControllerTest, APlacedHorseWearsItsOwnLookWhateverASaleCutShortLeftInTheSlot) {
    StoreLevel(2);
    StoreHorsesAtHome({0});
    // A full record of another horse with a mask, put into slot 1 while no horse lives there. The
    // bought horse must replace all of it, not just the fields its own data sets.
    auto left = std::make_shared<HorseData>(BaseHorseDataContainer::Instance().GetBaseHorseData(40));
    left->headAccessory = HeadAccessory::Mask5;
    HorseDataManager::Instance().AddNewHorseData(1, left);
    Load();
    BuyFromShop(1);
    clock->AddMinutes(1);
    game.RunFor(0.6);
    auto record = HorseDataManager::Instance().GetHorseData(1);
    const HorseData base = BaseHorseDataContainer::Instance().GetBaseHorseData(1);
    EXPECT_EQ(record->headAccessory, HeadAccessory::NONE);
    EXPECT_EQ(record->bodyMaterial, base.bodyMaterial);
    EXPECT_EQ(record->horseBreed, base.horseBreed);
    // The default of -1 tells a missing key from a stored 0, so this also shows that the cleared
    // accessory was written.
    EXPECT_EQ(Protected().GetInt("HorseData_1_HeadAccessory", -1), 0);

    // The same leftover in slot 2, for the other way a horse comes in: a stable added together
    // with its horse.
    HorseDataManager::Instance().AddNewHorseData(2, left);
    ASSERT_TRUE(Model().AddStableWithHorse(0));
    EXPECT_EQ(HorseDataManager::Instance().GetHorseData(2)->headAccessory, HeadAccessory::NONE);
}

// The result tells the caller whether to leave out the arrow. It is true when no stable can rise
// and when the lowest is already upgrading, so true alone doesn't mean that the camera stayed.
TEST_F(StableControllerTest, GoToTheLowestStableSaysWhetherItIsBusyAndDoesNothingWhenAllAreAtTheTop) {
    withShell = true;
    StoreLevel(7);
    StoreLevels({10, 10, 10});
    Load();
    EXPECT_TRUE(Controller().GoToLowestLevelStable()) << "no arrow";
    EXPECT_FALSE(Camera().movingToSpecificStable);
    EXPECT_TRUE(Shell().Names().empty());

    // Slot 2 has the lowest level, 3, and its upgrade is running. The camera still goes there.
    StoreLevels({10, 4, 3});
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {"", "", Date(30)});
    Load();
    EXPECT_TRUE(Controller().GoToLowestLevelStable()) << "the lowest is upgrading";
    EXPECT_EQ(Camera().NearestStable(), StableIn(2));
    EXPECT_EQ(Shell().Names(), std::vector<std::string>{"stables"});

    // The same levels with no upgrade running: only the result changes, to false.
    StoreTimes(StablesModel::STABLE_UPGRADE_FINISH_TIMES, {});
    Load();
    EXPECT_FALSE(Controller().GoToLowestLevelStable());
    EXPECT_TRUE(Camera().movingToSpecificStable);
}

TEST_F(StableControllerTest, GoToTheLowestHorseGlidesToTheHorseWithTheLeastXPAndWithoutOneMovesNothing) {
    withShell = true;
    StoreLevel(7);
    // No horse is stored for this load, so there is none to glide to and the shell must not be
    // asked for the stables view.
    Load();
    Controller().GoToLowestLevelHorse();
    EXPECT_FALSE(Camera().movingToSpecificStable);
    EXPECT_TRUE(Shell().Names().empty());

    StoreHorsesAtHome({0, 3, 2});
    Load();
    // Slot 0 has 30 XP and slot 2 has 10, while slot 1 stays at 0 and is the one to glide to. It
    // is neither the first nor the last slot, so picking by position would fail.
    Hub().XpAndLevelBank().AddHorseXP(0, 30);
    Hub().XpAndLevelBank().AddHorseXP(2, 10);
    Controller().GoToLowestLevelHorse();
    EXPECT_TRUE(Camera().movingToSpecificStable);
    EXPECT_EQ(Camera().NearestStable(), StableIn(1));
    EXPECT_EQ(Controller().GetNumOwnedHorses(), 3);
    EXPECT_EQ(Controller().GetNumOwnedStables(), 3);
}

TEST_F(StableControllerTest, APlayerLevelUpRebuildsTheStablesWithTheNewlyOpenedOne) {
    Load();
    EXPECT_EQ(StableIn(1), nullptr);
    // Gives the XP of level 2. The rewards call after it is what makes the controller rebuild, so
    // no RefreshStables is needed here.
    Hub().XpAndLevelBank().AddPlayerXP(DC::PlayerXPandLevelCurve[1]);
    Hub().GrantLevelUpRewards(2);
    // ASSERT, because the next line reads through this pointer.
    ASSERT_NE(StableIn(1), nullptr);
    EXPECT_EQ(StableIn(1)->Level, 1);
}

}
}

/*
 * Drives the prize screen of a loaded main scene and checks its rules: how chances are raised,
 * what raises and level-ups cost, which prize a draw takes and what the player is told. A test
 * stores the profile, loads the scene, limits the prizes left where their number matters, sets the
 * gems and opens the screen for one stable slot. It then taps buttons, or calls the screen or its
 * rules directly where the button may be gone. Draws become exact by scripting the random source.
 * The last test needs no scene and checks the rounding behind the shown percentages.
 */
#include "tests/shop/PrizeFixture.h"

#include "shop/prize/ShownChances.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIScreen.h"

namespace shoptest {
namespace {

// Horse level 5 gives slot 0 four draws in hand, one per level above 1, so the screen offers a
// draw instead of a level-up. The second horse is there so that a test can show its unlocks stay
// untouched.
class PrizeDrawTest : public RewardsScene {
protected:
    // Slot 0's horse at that level, the player at level 40, and n prizes left to win.
    std::vector<Accessory> OpenWith(std::size_t n, int horseLevel = 5) {
        // The order matters: horses and levels go into the profile before Load, the prizes are cut
        // down on the loaded scene, and the screen opens last, so its cells show just the prizes
        // that were left.
        StoreHorsesAtHome({0, 1});
        StoreLevel(40);
        StoreHorseLevels({horseLevel, 1});
        Load();
        auto prizes = LeavePrizes(n);
        SetGems(50);
        OpenPrizeFor(0);
        return prizes;
    }
};

// The unraised texts are in cell order, and raisesAllowed is how many raises the rules accept for
// that number of prizes before they report the maximum.
struct ChanceCase {
    std::size_t prizes;
    std::vector<std::string> unraised;
    int raisesAllowed;
};

// WithParamInterface adds the parameter to a fixture that already derives from the test base;
// TestWithParam would bring in that base a second time.
class PrizeChances : public PrizeDrawTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(PrizeChances, EachPrizeStartsWithAnEqualChanceAndTheRaisesAllowedDependOnTheirNumber) {
    const ChanceCase& c = GetParam();
    OpenWith(c.prizes);
    ASSERT_EQ(Cells().size(), c.prizes);
    EXPECT_EQ(ChanceTexts(), c.unraised);
    int raised = 0;
    // Four taps are one more than the highest limit in the cases, so the limit itself is reached.
    // The remainder spreads the taps over the cells: with three prizes they go to cells 0, 1, 2
    // and 0 again. The 50 gems cover the 2 + 4 + 6 of three raises, so it is not a lack of gems
    // that stops them.
    for (int tap = 0; tap < 4; ++tap) {
        const int before = Gems();
        if (!Raise(static_cast<std::size_t>(tap) % c.prizes)) break;
        game.RunFor(0.5);
        // A raise is counted by the gems it takes, since Raise also returns true for a tap that
        // raised nothing, as the test with a single gem shows.
        if (Gems() < before) ++raised;
    }
    EXPECT_EQ(raised, c.raisesAllowed);
    EXPECT_EQ(Rules().currentChanceIncreases, c.raisesAllowed);
    // With one prize this holds without any raise made: its limit is 0, as its chance is already
    // the whole.
    EXPECT_TRUE(Rules().ReachedMaxChanceIncreases());
    EXPECT_NEAR(ChanceTotal(), 1.0f, 1e-5f);
}

// Three prizes cannot share 100 % evenly in tenths: 333 tenths each make 999, and the one left
// over goes to the first, hence 33.4 % beside two of 33.3 %.
INSTANTIATE_TEST_SUITE_P(
    ByNumberOfPrizes, PrizeChances,
    ::testing::Values(ChanceCase{4, {"25%\nChance", "25%\nChance", "25%\nChance", "25%\nChance"}, 3},
                      ChanceCase{3, {"33.4%\nChance", "33.3%\nChance", "33.3%\nChance"}, 1},
                      ChanceCase{1, {"100%\nChance"}, 0},
                      ChanceCase{5, {"20%\nChance", "20%\nChance", "20%\nChance", "20%\nChance", "20%\nChance"}, 3}));

// The raised prize goes from 0.25 to 0.5 and the other three share the remaining 0.5, which is
// 0.1667 each. In tenths that is 500 + 3 × 166 = 998, and the two missing tenths go to the earlier
// two of the tied cells, so the last one reads 16.6 %. After the second raise the others share
// 0.25, about 0.083 each.
TEST_F(PrizeDrawTest, ARaiseAddsAQuarterToOnePrizeAndSharesTheRestAmongTheOthers) {
    OpenWith(4);
    ASSERT_TRUE(Raise(0));
    EXPECT_EQ(ChanceTexts(),
              (std::vector<std::string>{"50%\nChance", "16.7%\nChance", "16.7%\nChance", "16.6%\nChance"}))
        << "the shown chances add up to 100 %";
    EXPECT_EQ(Cells()[1]->costToIncreaseChance->text(), "4") << "the next raise's price on every cell";
    EXPECT_EQ(Plays("spendGems"), 1);
    ASSERT_TRUE(Raise(0));
    EXPECT_NEAR(Cells()[0]->CurrentChance(), 0.75f, 1e-5f) << "a prize raised again gains another quarter";
    EXPECT_NEAR(Cells()[3]->CurrentChance(), 0.25f / 3, 1e-5f);
}

// Raised one after another, three prizes of four would take more than the whole.
class SpreadRaises : public PrizeDrawTest, public ::testing::WithParamInterface<std::size_t> {};

// The bounds are checked after each raise and not just at the end, because a chance below zero or
// above one partway could be hidden again by the next sharing out.
TEST_P(SpreadRaises, RaisesOnDifferentPrizesKeepEveryChanceWithinOneAndTheirTotalAtOne) {
    OpenWith(GetParam());
    for (std::size_t cell = 0; cell < 3; ++cell) {
        ASSERT_TRUE(Raise(cell));
        for (PrizeItemPanel* each : Cells()) {
            EXPECT_GE(each->CurrentChance(), 0.0f);
            EXPECT_LE(each->CurrentChance(), 1.0f);
        }
        EXPECT_NEAR(ChanceTotal(), 1.0f, 1e-5f);
    }
    EXPECT_GT(Cells()[0]->CurrentChance(), Cells()[2]->CurrentChance()) << "the first raise keeps its lead";
}

// In each of these cases three plain raises would overrun the whole: a starting share plus a
// quarter, three times, gives 1.5 for four prizes, 1.35 for five and 1.125 for eight.
INSTANTIATE_TEST_SUITE_P(AmongFourToEight, SpreadRaises, ::testing::Values(4u, 5u, 8u));

TEST_F(PrizeDrawTest, RaisesCostTwoFourAndSixGemsAndOneBeyondTheLimitChargesNothing) {
    OpenWith(4);
    SetGems(20);
    // The price grows by two with each raise: 20 - 2 = 18, 18 - 4 = 14, 14 - 6 = 8, which makes
    // the 12 gems that the rules keep as spent.
    for (int expected : {18, 14, 8}) {
        ASSERT_TRUE(Raise(1));
        EXPECT_EQ(Gems(), expected);
    }
    EXPECT_EQ(Rules().gemsSpentToIncreaseChance, 12);
    // A tap as the buttons slide out.
    Rules().IncreaseChance(*Cells()[2]);
    EXPECT_EQ(Gems(), 8);
    EXPECT_EQ(Rules().currentChanceIncreases, 3);
    // The buttons are still sliding out right after the last raise, so their absence is checked
    // only after a second.
    game.RunFor(1);
    EXPECT_FALSE(Cells()[0]->increaseChanceButton->gameObject().activeInHierarchy()) << "the raise buttons have gone";
}

TEST_F(PrizeDrawTest, ARaiseShortOfGemsChargesNothingAndSaysSo) {
    OpenWith(4);
    // One gem is below the first raise's price of two. The tap still lands, so Raise returns true,
    // while the count of raises and the chance stay as they were.
    SetGems(1);
    ASSERT_TRUE(Raise(0));
    EXPECT_EQ(Gems(), 1);
    EXPECT_EQ(Rules().currentChanceIncreases, 0);
    EXPECT_EQ(Toast(), "You don't have enough gems to increase the chance for this item.");
    EXPECT_NEAR(Cells()[0]->CurrentChance(), 0.25f, 1e-6f);
}

TEST_F(PrizeDrawTest, RaiseGemsComeBackWhenTheScreenClosesWithoutADrawAndStaySpentAfterOne) {
    OpenWith(4);
    ASSERT_TRUE(Raise(0));
    ASSERT_TRUE(Raise(1));
    // Two raises cost 2 + 4, so 50 falls to 44. Closing pays back all 6 and clears the tally,
    // which keeps a later close from paying them again.
    EXPECT_EQ(Gems(), 44);
    MainShell().HidePrizeUI();
    EXPECT_EQ(Gems(), 50);
    EXPECT_EQ(Rules().gemsSpentToIncreaseChance, 0);

    // A new opening starts the prices afresh: the raise costs 2 again, leaving 48. The draw then
    // settles those 2 gems, so the close that follows has nothing to give back.
    OpenPrizeFor(0);
    ASSERT_TRUE(Raise(0));
    game.runtime().GetRandom().Script({0.1});
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/PrizeWinGroup/WinPrizeButton")));
    EXPECT_EQ(Gems(), 48);
    MainShell().HidePrizeUI();
    EXPECT_EQ(Gems(), 48) << "the draw used the raise";
}

TEST_F(PrizeDrawTest, RaiseGemsComeBackAlsoWhenTheSceneEndsWithTheScreenOpen) {
    OpenWith(4);
    ASSERT_TRUE(Raise(0));
    EXPECT_EQ(Gems(), 48);
    ASSERT_TRUE(game.LoadScene("Trans"));
    game.RunFrames(2);
    // The balance is read from the stored profile, as the refund has to be saved there when the
    // main scene ends and not just held by a bank of that scene.
    EXPECT_EQ(Protected().GetInt(CurrencyBank::GEMS_KEY, 0), 50);
}

TEST_F(PrizeDrawTest, RaiseGemsOfAWipedProfileAreNotPaidIntoTheNewOne) {
    OpenWith(4);
    ASSERT_TRUE(Raise(0));
    // The reset comes while 2 gems of a raise are still open to refund. A refund at the scene's
    // end would write the gems key into the wiped profile, so the check is that the key is absent,
    // not that it reads 0.
    game.runtime().Single<ProfileReset>().Run();
    ASSERT_TRUE(game.LoadScene("Trans"));
    game.RunFrames(2);
    EXPECT_FALSE(Protected().HasKey(CurrencyBank::GEMS_KEY));
}

TEST_F(PrizeDrawTest, TheDrawUnlocksTheDrawnPrizeForTheShownHorseAloneAndRevealsIt) {
    // Level 2: one draw in hand.
    const auto prizes = OpenWith(4, 2);
    int unlocked = 0;
    auto counted = Rules().PrizeUnlocked().Subscribe([&unlocked] { ++unlocked; });
    ASSERT_TRUE(GroupShown(Screen().winPrizeButtonParent.Get()));
    EXPECT_FALSE(GroupShown(Screen().levelUpButtonParent.Get()));
    // 0.6 falls in the third quarter.
    game.runtime().GetRandom().Script({0.6});
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/PrizeWinGroup/WinPrizeButton")));
    EXPECT_EQ(unlocked, 1);
    // The flag picks unlocked items when true and locked ones when false, for a player of level
    // 40. The drawn prize must be in the first list for slot 0 and still in the second for slot 1.
    const auto won = Unlocks().GetItemsForHorse(0, true, 40);
    EXPECT_NE(std::find(won.begin(), won.end(), prizes[2]), won.end());
    const auto other = Unlocks().GetItemsForHorse(1, false, 40);
    EXPECT_NE(std::find(other.begin(), other.end(), prizes[2]), other.end()) << "still locked for slot 1";
    EXPECT_EQ(Won().Accessory(), prizes[2]);

    EXPECT_EQ(Plays("prizeBuildUp"), 1);
    ASSERT_TRUE(Won().currentParticleEffect);
    EXPECT_EQ(Won().currentParticleEffect->transform().parent(), Won().particlesSpawnPos.Get());
    // The build-up has its own length: nothing is revealed after 1.4 seconds, and the win sound
    // has played by 1.9.
    game.RunFor(1.4);
    EXPECT_EQ(Plays("wonPrize"), 0);
    EXPECT_FALSE(GroupShown(&Won().gameObject()));
    game.RunFor(0.5);
    EXPECT_EQ(Plays("wonPrize"), 1);
    game.RunFor(1);
    const std::string name(AccessoryLook::Name(prizes[2]));
    EXPECT_TRUE(OnScreen("label WonItemName: You won " + name + "!")) << name;
    EXPECT_FALSE(ScreenShown()) << "the prize screen has gone";

    // A second tap as the win button slides out has no draw left.
    Screen().WinPrize();
    EXPECT_EQ(unlocked, 1);
    // The count for a horse includes what is unlocked for all horses, so the difference is what
    // slot 0 won for itself: one prize, however often the button was tapped.
    EXPECT_EQ(Unlocks().GetNumUnlockedItems(0) - Unlocks().GetNumUnlockedItemsForAll(), 1);

    // OK removes the particle effect and the item model at once, while the group around them takes
    // a moment to slide away.
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/WonItem/WonItemOkButton")));
    EXPECT_FALSE(Won().currentParticleEffect);
    EXPECT_EQ(Won().itemSpawnPos->childCount(), 0);
    game.RunFor(1);
    EXPECT_FALSE(GroupShown(&Won().gameObject()));
}

TEST_F(PrizeDrawTest, ADrawPastTheOddsTakesTheLastPrizeWithAChance) {
    const auto prizes = OpenWith(4);
    // Raising the first three cells leaves the fourth with no chance at all. Falling back to
    // simply the last cell would give prizes[3], which cannot be won; the right answer is
    // prizes[2], the last with a chance above zero.
    for (std::size_t cell = 0; cell < 3; ++cell) ASSERT_TRUE(Raise(cell));
    ASSERT_NEAR(Cells()[3]->CurrentChance(), 0.0f, 1e-6f);
    // Float error can leave the running total a hair below a draw of 1.
    game.runtime().GetRandom().Script({1.0000001});
    const auto won = Rules().UnlockRandomPrize();
    ASSERT_TRUE(won);
    EXPECT_EQ(*won, prizes[2]);
}

// The horse's level before the purchase, the label the screen shows for the next one, and its
// price in gems.
struct LevelUpCase {
    int horseLevel;
    std::string nextLevel;
    int price;
};

// A horse that won for itself one prize per level above 1 has no draw in hand.
void UseEveryDraw(UnlockedAccessoryHolder& unlocks, int horseLevel) {
    const auto locked = unlocks.GetItemsForHorse(0, false, 40);
    // Strictly more locked items than draws are needed, so that a prize is left to level up for. A
    // fatal assertion leaves only this helper, not the calling test, so callers check for
    // themselves that no draw is pending.
    ASSERT_GT(static_cast<int>(locked.size()), horseLevel - 1);
    for (int won = 0; won < horseLevel - 1; ++won) unlocks.UnlockItemForHorse(0, locked[static_cast<std::size_t>(won)]);
}

class HorseLevelUps : public PrizeDrawTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(HorseLevelUps, AHorseWithoutADrawInHandBuysItsNextLevelForGemsWhichEarnsOne) {
    const LevelUpCase& c = GetParam();
    StoreHorsesAtHome({0});
    StoreLevel(40);
    StoreHorseLevels({c.horseLevel});
    Load();
    UseEveryDraw(Unlocks(), c.horseLevel);
    ASSERT_FALSE(Rules().CheckForPendingAccessories(0));
    // 40 gems cover the dearest case, 32.
    SetGems(40);
    OpenPrizeFor(0);
    ASSERT_TRUE(GroupShown(Screen().levelUpButtonParent.Get()));
    EXPECT_FALSE(GroupShown(Screen().winPrizeButtonParent.Get()));
    EXPECT_EQ(Screen().horseLevel->UiLabel()->text(), c.nextLevel);
    EXPECT_EQ(Screen().levelUpCost->text(), std::to_string(c.price));
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/PrizeLevelUpGroup/LevelUpHorseButton")));
    EXPECT_EQ(Gems(), 40 - c.price);
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(0), c.horseLevel + 1);
    EXPECT_EQ(Plays("spendGems"), 1);
    EXPECT_TRUE(Rules().CheckForPendingAccessories(0));
    // A second tap as the group slides out: the draw is in hand now.
    Screen().LevelUpHorse();
    // The purchase raised the level by one and so earned a draw. While a draw is in hand no
    // further level is sold, so the second call changes neither gems nor level.
    EXPECT_EQ(Gems(), 40 - c.price);
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(0), c.horseLevel + 1);
    game.RunFor(1);
    EXPECT_TRUE(GroupShown(Screen().winPrizeButtonParent.Get()));
    EXPECT_FALSE(GroupShown(Screen().levelUpButtonParent.Get()));
}

// The cases stand on both sides of the point where the price stops growing. Two gems per level
// plus one fits levels 1 and 15 (3 and 31), but level 16 costs 32 instead of 33, and so does 52,
// the last level that can still go up.
INSTANTIATE_TEST_SUITE_P(ByHorseLevel, HorseLevelUps,
                         ::testing::Values(LevelUpCase{1, "To level 2", 3}, LevelUpCase{15, "To level 16", 31},
                                           LevelUpCase{16, "To level 17", 32}, LevelUpCase{52, "To level 53", 32}));

TEST_F(PrizeDrawTest, ALevelUpShortOfGemsChargesNothingAndSaysSo) {
    StoreHorsesAtHome({0});
    StoreLevel(40);
    Load();
    // No horse level is stored, so the horse is at level 1 and its next level costs 3, one gem
    // more than there is.
    SetGems(2);
    OpenPrizeFor(0);
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/PrizeLevelUpGroup/LevelUpHorseButton")));
    EXPECT_EQ(Gems(), 2);
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(0), 1);
    EXPECT_EQ(Toast(), "You don't have enough gems to level up this horse.");
}

TEST_F(PrizeDrawTest, AHorseAtLevelOneWithNothingWonBuysLevelTwoForThreeGemsAndThenDraws) {
    StoreHorsesAtHome({0});
    StoreLevel(40);
    Load();
    LeavePrizes(4);
    SetGems(10);
    // Level 1 earns no draw, even with four prizes left to win; the draw comes only with the
    // purchase, which takes 3 of the 10 gems.
    EXPECT_FALSE(Rules().CheckForPendingAccessories(0));
    OpenPrizeFor(0);
    ASSERT_TRUE(GroupShown(Screen().levelUpButtonParent.Get()));
    EXPECT_EQ(Screen().horseLevel->UiLabel()->text(), "To level 2");
    EXPECT_EQ(Screen().levelUpCost->text(), "3");
    ASSERT_TRUE(game.Tap(*GameObject::Find("UI Root/PrizeLevelUpGroup/LevelUpHorseButton")));
    EXPECT_EQ(Gems(), 7);
    EXPECT_TRUE(Rules().CheckForPendingAccessories(0));
    game.RunFor(1);
    EXPECT_TRUE(GroupShown(Screen().winPrizeButtonParent.Get()));
    EXPECT_FALSE(GroupShown(Screen().levelUpButtonParent.Get()));
}

TEST_F(PrizeDrawTest, AHorseAtTheTopLevelWithNoDrawGetsNeitherALevelUpNorACharge) {
    StoreHorsesAtHome({0});
    StoreLevel(40);
    StoreHorseLevels({53});
    Load();
    UseEveryDraw(Unlocks(), 53);
    ASSERT_FALSE(Rules().CheckForPendingAccessories(0));
    // Locked prizes must remain, or the screen would have another reason to offer nothing and
    // would show the message for a horse that won everything.
    ASSERT_GT(Unlocks().GetNumLockedItems(0), 0);
    SetGems(40);
    OpenPrizeFor(0);
    EXPECT_FALSE(GroupShown(Screen().levelUpButtonParent.Get()));
    EXPECT_EQ(Message(), "This horse has reached the top level!");
    Screen().LevelUpHorse();
    EXPECT_EQ(Gems(), 40);
    EXPECT_EQ(Hub().XpAndLevelBank().CalcHorseLevel(0), 53);
}

TEST_F(PrizeDrawTest, MessagesForAHorseThatWonEverythingAndOneWaitingForThePlayersLevel) {
    StoreHorsesAtHome({0, 1});
    StoreHorseLevels({5, 5});
    Load();
    // What level 1 allows is won already; the rest waits for higher player levels.
    LeavePrizes(0);
    // A horse at level 5 that won nothing still has draws in hand. The empty screen below
    // therefore comes from the lack of prizes at this player level, not from a lack of draws.
    ASSERT_TRUE(Rules().CheckForPendingAccessories(1));
    OpenPrizeFor(1);
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(Message(), "Increase your Player Level to access more prizes!");
    EXPECT_TRUE(GroupShown(Screen().noButtonLabelParent.Get()));
    Screen().WinPrize();
    EXPECT_EQ(Unlocks().GetNumUnlockedItems(1), Unlocks().GetNumUnlockedItemsForAll()) << "no draw without a prize";
    MainShell().HidePrizeUI();

    // Accessory values count from 1 up to and including the number of wearable values. With all of
    // them unlocked, no higher player level could bring more, so the message changes.
    for (int kind = 0; kind < NumAccessoryTypes; ++kind)
        for (int value = 1; value <= NumWearableValues(static_cast<AccessoryType>(kind)); ++value)
            Unlocks().UnlockItemForAllHorses(Accessory(static_cast<AccessoryType>(kind), value));
    OpenPrizeFor(0);
    EXPECT_EQ(Message(), "You have won all the prizes for this horse!");
}

TEST_F(PrizeDrawTest, TheScreenOpensOnlyForASlotHoldingAHorseAndShowsTheOneItWasOpenedFor) {
    // The position in the list is the slot and -1 marks it empty: slots 0 and 3 hold horses, 1 and
    // 2 do not.
    StoreHorsesAtHome({0, -1, -1, 3});
    StoreLevel(40);
    Load();
    game.RunFor(1);
    const bool mapShown = MainShell().InMainViewNoMenuShowing();
    // Slot -1 lies before the first, 20 and 25 lie past the stored ones, and 1 exists but is
    // empty. None of them may open the screen, change the view or play the opening sound.
    for (int slot : {-1, 20, 25, 1}) {
        SCOPED_TRACE(slot);
        MainShell().ShowPrizeUIForHorse(slot);
        game.RunFor(1);
        EXPECT_FALSE(ScreenShown());
        EXPECT_EQ(MainShell().InMainViewNoMenuShowing(), mapShown) << "the view stays as it was";
        EXPECT_EQ(Plays("dialogOpen"), 0);
    }
    OpenPrizeFor(3);
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(Rules().currentHorseID, 3);
    HorseBody* model = Screen().currentPreviewHorse.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform().parent(), Screen().horseSpawnPos.Get());
    EXPECT_EQ(model->GetHorseData()->horseBreed, HorseDataManager::Instance().GetHorseData(3)->horseBreed);
}

TEST_F(PrizeDrawTest, PreviewingOneCellThenAnotherDressesTheModelInTheSecondAloneOverItsOwnLooks) {
    StoreHorsesAtHome({0});
    StoreLevel(40);
    StoreHorseLevels({5});
    // The horse gets a trail of its own before the scene loads, so the test can tell removing a
    // previewed item from stripping the whole model.
    HorseDataManager::Instance().GetHorseData(0)->trailAccessory = TrailAccessory::GREEN;
    Load();
    OpenPrizeFor(0);
    PrizeItemPanel* mask = nullptr;
    PrizeItemPanel* wraps = nullptr;
    for (PrizeItemPanel* cell : Cells()) {
        if (!mask && cell->Accessory().Type == AccessoryType::HEAD) mask = cell;
        if (!wraps && cell->Accessory().Type == AccessoryType::LEG) wraps = cell;
    }
    ASSERT_TRUE(mask && wraps);
    HorseBody& model = *Screen().currentPreviewHorse;
    ASSERT_TRUE(model.equippedTrailAccessory) << "the horse's own trail";
    EXPECT_FALSE(model.equippedHeadAccessory);
    ASSERT_TRUE(game.Tap(mask->previewButton->gameObject()));
    EXPECT_TRUE(model.equippedHeadAccessory);
    EXPECT_EQ(Plays("forward"), 1);
    ASSERT_TRUE(game.Tap(wraps->previewButton->gameObject()));
    game.RunFrames(1);
    EXPECT_FALSE(model.equippedHeadAccessory) << "the first item is off again";
    EXPECT_FALSE(model.equippedLegAccessories.empty());
    // A list that is not empty could still hold references to destroyed objects, so each wrap is
    // checked to be alive.
    for (const auto& wrap : model.equippedLegAccessories) EXPECT_TRUE(wrap);
    EXPECT_TRUE(model.equippedTrailAccessory) << "the horse's own looks stay";
    // A preview dresses only the model. If it wrote to the slot's record, the horse would keep an
    // item it never won.
    const auto kept = HorseDataManager::Instance().GetHorseData(0);
    EXPECT_EQ(kept->legAccessory, LegAccessory::NONE) << "the slot's record is not dressed";
    EXPECT_EQ(kept->headAccessory, HeadAccessory::NONE);
}

TEST_F(PrizeDrawTest, EveryLevelAboveOneEarnsOneDrawThatAWinForTheHorseUses) {
    StoreHorsesAtHome({0});
    StoreLevel(40);
    // Level 3 earns 3 - 1 = 2 draws. The two unlocks for this horse use them up, and the one for
    // all horses in between leaves the count alone.
    StoreHorseLevels({3});
    Load();
    auto prizes = LeavePrizes(6);
    EXPECT_TRUE(Rules().CheckForPendingAccessories(0));
    Unlocks().UnlockItemForHorse(0, prizes[0]);
    EXPECT_TRUE(Rules().CheckForPendingAccessories(0)) << "one of two draws used";
    Unlocks().UnlockItemForAllHorses(prizes[1]);
    EXPECT_TRUE(Rules().CheckForPendingAccessories(0)) << "an unlock for all horses uses none";
    Unlocks().UnlockItemForHorse(0, prizes[2]);
    EXPECT_FALSE(Rules().CheckForPendingAccessories(0));
    // A slot out of range has no draws and must answer false.
    for (int slot : {-1, 20}) EXPECT_FALSE(Rules().CheckForPendingAccessories(slot));
}


// Opened from the menu's accessories entry, the screen names every prize beside its chance on its
// first opening, and still after a prize is tried on.
TEST_F(PrizeDrawTest, TheMenusFirstOpeningNamesEveryPrizeOnScreen) {
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        StoreHorsesAtHome({0});
        StoreLevel(level);
        StoreHorseLevels({2});
        Load();
        // The screen is reached by tapping through the menu, since the test is about that first
        // opening; each tap gets a second for its transition before the next button is looked up.
        for (const char* button : {"MenuButton", "MenuTabsTab2", "MenuAccessories"}) {
            ASSERT_TRUE(engine::ui::UIScreen::TapButton(button)) << button;
            game.RunFor(1.0);
        }
        ASSERT_TRUE(ScreenShown());
        // Counts the cells whose name stands on screen as a label line. A name without a
        // translation is expected as its raw term, and an empty one counts as not shown.
        const auto named = [&] {
            const auto lines = engine::ui::UIScreen::Lines(engine::ui::UIScreen::Snapshot());
            std::size_t shown = 0;
            for (PrizeItemPanel* cell : Cells()) {
                const std::string term(AccessoryLook::Name(cell->Accessory()));
                const auto text = game.runtime().Single<engine::l10n::Localization>().GetTranslation(term);
                const std::string line = "label Name: " + text.value_or(term);
                if (!term.empty() && std::find(lines.begin(), lines.end(), line) != lines.end()) ++shown;
            }
            return shown;
        };
        // At least six cells are required first, because comparing the two counts would also pass
        // with no cells at all.
        ASSERT_GE(Cells().size(), 6u);
        EXPECT_EQ(named(), Cells().size()) << "the first opening";
        ASSERT_TRUE(game.Tap(Cells().back()->previewButton->gameObject()));
        game.RunFor(0.5);
        EXPECT_EQ(named(), Cells().size()) << "after a try-on";
    }
}

// Shares of 100 % to a tenth: each chance's share rounded down, the tenths left to the largest
// remainders (the earlier on a tie), so that what the cells show always adds up to 100 %.
TEST(ShownChances, ShareOutAHundredPercentByLargestRemainder) {
    struct Case {
        const char* name;
        std::vector<float> chances;
        std::vector<int> tenths;
    };
    // Zero chances stay at zero: a prize without a chance gets no leftover tenth, and when no
    // prize has one, nothing is shared out. 0.7f lies a little under 0.7, so rounding down can
    // give 699 tenths; the missing one then returns to it as the largest remainder.
    const Case cases[] = {
        {"eight equal", std::vector<float>(8, 1.0f / 8), std::vector<int>(8, 125)},
        {"three equal", std::vector<float>(3, 1.0f / 3), {334, 333, 333}},
        {"one raised of four", {0.5f, 1.0f / 6, 1.0f / 6, 1.0f / 6}, {500, 167, 167, 166}},
        {"a float total a hair off", {0.1f, 0.2f, 0.7f}, {100, 200, 700}},
        {"one left nothing", {0.75f, 0.25f, 0.0f}, {750, 250, 0}},
        {"none at all", {0.0f, 0.0f}, {0, 0}},
        {"no prizes", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownChances::Tenths(c.chances), c.tenths);
    }
    // 1000 / 13 is 76.9, so rounding down gives 13 × 76 = 988 and leaves 12 tenths. Twelve cells
    // get one each: 12 × 77 + 76 = 1000.
    const std::vector<int> thirteen = ShownChances::Tenths(std::vector<float>(13, 1.0f / 13));
    EXPECT_EQ(std::accumulate(thirteen.begin(), thirteen.end(), 0), ShownChances::WHOLE);
    EXPECT_EQ(std::count(thirteen.begin(), thirteen.end(), 77), 12) << "7.7 % twelve times and 7.6 % once";
    // The decimal is written only when there is one: 125 tenths read 12.5%, 250 read 25%.
    EXPECT_EQ(ShownChances::Percent(125), "12.5%");
    EXPECT_EQ(ShownChances::Percent(250), "25%");
    EXPECT_EQ(ShownChances::Percent(0), "0%");
}

}
}

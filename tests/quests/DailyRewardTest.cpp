/*
 * Checks the daily prize and the currency drop that a single claim in the dialog pays together.
 * The tests seed stored values before Load, then claim either on the model, which hands out the
 * prize alone, or through the dialog, which also pays the drop and starts the next one. Between
 * claims they move the game clock by whole days, since the stored date of the last claim decides
 * whether a prize is due. The number of claims made so far, not the calendar, picks the row of the
 * prize table.
 */
#include "tests/quests/TimedMainSceneFixture.h"

#include "core/banks/CurrencyBank.h"
#include "core/tables/HorseCurveData.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "quests/daily/DailyPrizePanel.h"
#include "quests/daily/DailyRewardController.h"
#include "quests/daily/DailyRewardDialog.h"
#include "quests/daily/DailyRewardModel.h"

#include "engine/notify/LocalNotifications.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

#include <chrono>

namespace timedtest {
namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

class DailyRewardTest : public TimedMainScene {
protected:
    // The dialog and controller are looked up in the scene on each call and dereferenced, so Load
    // must have run first. Model() goes through the controller and needs the same.
    DailyRewardDialog& Dialog() { return *game.Find<DailyRewardDialog>(); }
    DailyRewardController& Controller() { return *game.Find<DailyRewardController>(); }
    DailyRewardModel& Model() { return *Controller().dailyRewardModel(); }
    int Food(FoodType type) { return Hub().Model<FoodBank>()->GetAmountOfFoodType(type); }
    // The default of -1 tells a count that was never stored from a stored zero.
    int Days() { return Protected().GetInt(DailyRewardModel::DAYS_CLAIMED_COUNT, -1); }
    // Only the clock moves: no frame runs, so whatever reacts to the new day does so when it next
    // reads the time.
    void NextDay() { game.SetClock(game.Clock() + std::chrono::hours(24)); }
    // The calendar's cells as "day: prize", in grid order.
    std::vector<std::string> Cells() {
        // Reads the labels straight from the grid's children, so the result shows the order on
        // screen and not the order of the model's list.
        std::vector<std::string> cells;
        engine::Transform& grid = Controller().dailyRewardGrid->transform();
        for (int i = 0; i < grid.childCount(); ++i) {
            engine::Transform& cell = *grid.GetChild(i);
            // Each cell needs children named Day and Reward that carry labels. The default cell
            // has them too, and reads as "Today: " with no prize after it.
            auto text = [&](const char* child) {
                return cell.Find(child)->GetComponent<engine::ui::UILabel>()->text();
            };
            cells.push_back(text("Day") + ": " + text("Reward"));
        }
        return cells;
    }
};

TEST_F(DailyRewardTest, ThePrizeTableLaysOutThirteenPrizesOverThirtyClaimDays) {
    Load();
    // What value means depends on the type: an amount for food and gems, the horse's ID for HORSE,
    // and for ACCESSORY the item number within the kind given by subType.
    struct Row {
        int day;
        DayRewardType type;
        int subType, value;
    };
    const Row expected[] = {{1, DayRewardType::APPLE, 0, 1},      {2, DayRewardType::GEM, 0, 2},
                            {3, DayRewardType::CARROT, 0, 2},     {4, DayRewardType::HORSE, 0, 108},
                            {5, DayRewardType::ACCESSORY, 0, 6},  {7, DayRewardType::BANANA, 0, 2},
                            {9, DayRewardType::ACCESSORY, 4, 1},  {12, DayRewardType::GEM, 0, 2},
                            {15, DayRewardType::HORSE, 0, 103},   {18, DayRewardType::ACCESSORY, 5, 2},
                            {21, DayRewardType::WATERMELON, 0, 2}, {25, DayRewardType::GEM, 0, 5},
                            {30, DayRewardType::HORSE, 0, 104}};
    const auto& table = Model().dayRewards();
    // The sizes must match before the loop runs, because it indexes the expected rows by the
    // table's length.
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].DayNum, expected[i].day);
        EXPECT_EQ(table[i].Type, expected[i].type);
        EXPECT_EQ(table[i].SubType, expected[i].subType);
        EXPECT_EQ(table[i].Value, expected[i].value);
    }
    // Days 13 and 14 have no row, so the search from 13 lands on the next one, day 15.
    EXPECT_EQ(Model().GetDayRewardsFrom(13).front().DayNum, 15);
}

// Skipped days cost nothing: the claims fall on days 1, 3 and 10 but use rows 1, 2 and 3, which
// are one apple, two gems and two carrots.
TEST_F(DailyRewardTest, ClaimsOnDaysOneThreeAndTenCountThreeClaimDays) {
    Load();
    const int gems = Hub().CurrencyBank().GemsTotal();
    Model().ClaimReward();
    EXPECT_EQ(Days(), 1);
    EXPECT_EQ(Food(FoodType::APPLE), 1);
    // Only the date is stored, without the time of day, so a claim late in the evening still
    // leaves the next morning free for another.
    EXPECT_EQ(Protected().GetString(DailyRewardModel::LAST_CLAIMED_DATE, ""),
              engine::DateText::ToStorage(QuillmoorGames::TimeProvider::Now().Date()));
    NextDay();
    NextDay();
    Model().ClaimReward();
    EXPECT_EQ(Days(), 2);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal() - gems, 2);
    // Seven more days bring the clock from day 3 to day 10. The count still rises by one only.
    for (int d = 0; d < 7; ++d) NextDay();
    Model().ClaimReward();
    EXPECT_EQ(Days(), 3);
    EXPECT_EQ(Food(FoodType::CARROT), 2);
}

// The table has rows for 5 and 7 but none for 6. A claim without a row must still raise the count,
// or the player would never get past the gap.
TEST_F(DailyRewardTest, TheSixthClaimGrantsNothingAndTheSeventhTwoBananas) {
    // Seeding five earlier claims makes the first claim of this test the sixth.
    Protected().SetInt(DailyRewardModel::DAYS_CLAIMED_COUNT, 5);
    Load();
    const int gems = Hub().CurrencyBank().GemsTotal();
    Model().ClaimReward();
    EXPECT_EQ(Days(), 6);
    EXPECT_EQ(Food(FoodType::BANANA), 0);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems);
    NextDay();
    Model().ClaimReward();
    EXPECT_EQ(Days(), 7);
    EXPECT_EQ(Food(FoodType::BANANA), 2);
}

// The dialog guards its two payments differently: the drop is paid once for each showing, the
// prize once for each day.
TEST_F(DailyRewardTest, ASecondClaimOnOneDayPaysTheDropButNoPrize) {
    withShell = true;
    Load();
    Dialog().Show();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    Dialog().Claim();
    Dialog().Claim(); // a second tap while the dialog moves out
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal() - shoes, 100);
    // Showing the dialog again arms it for another drop, so the total gain goes from 100 to 200.
    // The apple and the count of claims stay at one because the date has not changed.
    Dialog().Show();
    Dialog().Claim();
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal() - shoes, 200);
    EXPECT_EQ(Food(FoodType::APPLE), 1);
    EXPECT_EQ(Days(), 1);
    // With row 1 taken, the list to display begins at row 2.
    EXPECT_EQ(Model().GetRewardsToDisplay().front().DayNum, 2);
}

// The grid has 13 cells both before and after the claim: first the 13 prizes, then the default
// cell for today and the 12 prizes that are left.
TEST_F(DailyRewardTest, TheCalendarStartsWithTodaysPrizeOrTheDefaultCellOnceClaimed) {
    Load();
    Controller().UpdateGrid();
    auto cells = Cells();
    ASSERT_EQ(cells.size(), 13u);
    // With no claims stored, the row for day 1 is the one due now, so its label says "Today" where
    // the later ones give their day number.
    EXPECT_EQ(cells[0], "Today: 1 Apple");
    EXPECT_EQ(cells[1], "Day 2: 2 Gems");
    EXPECT_EQ(cells[3], "Day 4: Unlock White Mustang");
    EXPECT_EQ(cells[4], "Day 5: Unlock Spotty Mask");
    engine::Transform& grid = Controller().dailyRewardGrid->transform();
    // Today's cell is told apart by its background colour, so the test also checks that the next
    // cell does not have it.
    EXPECT_EQ(grid.GetChild(0)->GetComponent<DailyPrizePanel>()->background->color, Controller().colorForTodaysReward);
    EXPECT_NE(grid.GetChild(1)->GetComponent<DailyPrizePanel>()->background->color, Controller().colorForTodaysReward);
    // A horse's icon name is built from its ID, here 108 from the fourth row, while gems use a
    // fixed sprite.
    EXPECT_EQ(grid.GetChild(3)->Find("Icon")->GetComponent<engine::ui::UISprite>()->spriteName, "horse_108");
    EXPECT_EQ(grid.GetChild(1)->Find("Icon")->GetComponent<engine::ui::UISprite>()->spriteName, "crystal");

    Model().ClaimReward();
    Controller().UpdateGrid();
    game.RunFrames(1);
    cells = Cells();
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(cells[0], "Today: ");
    EXPECT_EQ(cells[1], "Day 2: 2 Gems");
    // The object's name shows that the first cell comes from a different template, and is not a
    // prize panel with its text removed.
    EXPECT_EQ(grid.GetChild(0)->gameObject().name, "DefaultPrizePanel(Clone)");
}

TEST_F(DailyRewardTest, PastTheThirtiethClaimTheCalendarIsTodayAloneAndTheDropStillPays) {
    withShell = true;
    // With 29 claims stored, the next one is the thirtieth and takes the table's last row, horse
    // 104.
    Protected().SetInt(DailyRewardModel::DAYS_CLAIMED_COUNT, 29);
    Load();
    Model().ClaimReward();
    EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(104)->PromoUnlocked());
    Controller().UpdateGrid();
    // No rows remain after 30, so the default cell stands alone.
    EXPECT_EQ(Cells(), std::vector<std::string>{"Today: "});
    NextDay();
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    Dialog().Show();
    Dialog().Claim();
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal() - shoes, 100);
    // The count goes on to 31 although no prize is left, and the drop is paid as before. Running
    // out of rows must not block the claim.
    EXPECT_EQ(Days(), 31);
    EXPECT_EQ(Cells(), std::vector<std::string>{"Today: "});
}

// Starting from three claims, the fourth takes horse 108 and the fifth the accessory row with
// subType 0 and value 6.
TEST_F(DailyRewardTest, AHorsePrizeMakesItBuyableAndFlagsTheVipGrid) {
    Protected().SetInt(DailyRewardModel::DAYS_CLAIMED_COUNT, 3);
    Load();
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(108)->PromoUnlocked());
    auto& shop = *game.Find<ShopGridFlags>();
    // The first opening of the shop rebuilt the VIP grid and cleared its flag.
    shop.RefreshVIPHorsesIfRequired();
    // The flag has to be down before the claim, or finding it up afterwards would prove nothing.
    ASSERT_FALSE(shop.vipGridRequiresUpdating());
    Model().ClaimReward();
    EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(108)->PromoUnlocked());
    EXPECT_TRUE(shop.vipGridRequiresUpdating());
    // A new day is needed here, as a second claim on the same date would bring no prize.
    NextDay();
    Model().ClaimReward();
    const auto unlocked = UnlockedAccessoryHolder::Instance().GetHorseUnlockedItems(0);
    // The accessory row's subType 0 comes out as HEAD and its value 6 as the item number.
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), Accessory(AccessoryType::HEAD, 6)), unlocked.end());
}

TEST_F(DailyRewardTest, TheAmountsFollowTheLevelAndADoublingPaysOneClaim) {
    withShell = true;
    // The level is stored before loading because the drop's amounts depend on it: 500 horseshoes
    // and one gem at level 4, against the 100 horseshoes seen in the other tests.
    StoreLevel(4);
    Load();
    game.RunFrames(1);
    EXPECT_EQ(Dialog().description->text(), "Come back every 5 hours for free currency!");
    Dialog().Show();
    EXPECT_EQ(Dialog().horseshoeAmount->text(), "500");
    EXPECT_EQ(Dialog().gemAmount->text(), "1");
    Dialog().DoubleHSandGemRewards();
    EXPECT_EQ(Dialog().horseshoeAmount->text(), "1000");
    EXPECT_EQ(Dialog().gemAmount->text(), "2");
    // The offer to double disappears once used, so the amounts cannot be doubled twice for one
    // claim.
    EXPECT_FALSE(Dialog().adButton->activeSelf());
    // The totals are read after the doubling, so the gains below show that the money arrives with
    // the claim and not with the doubling. The first day's prize is an apple, so both gems come
    // from the drop.
    const int shoes = Hub().CurrencyBank().HorseshoesTotal(), gems = Hub().CurrencyBank().GemsTotal();
    Dialog().Claim();
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal() - shoes, 1000);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal() - gems, 2);
    // The doubling ended with its claim: the next one pays the table's amounts and offers it again.
    EXPECT_EQ(Dialog().rewardMultiplier, 1);
    EXPECT_TRUE(Dialog().adButton->activeSelf());
    Dialog().Show();
    EXPECT_EQ(Dialog().horseshoeAmount->text(), "500");
}

// The order matters if the game stops halfway: the player has been paid before the next drop is
// stored, and both reminders are set before the dialog closes.
TEST_F(DailyRewardTest, AClaimPaysThenCountsThenStartsTheNextDropThenRemindsThenCloses) {
    withShell = true;
    Load();
    auto& notifications = game.runtime().Single<engine::notify::LocalNotifications>();
    // Each hook adds its snapshot ahead of the name recorded for the call itself. "paid" before
    // "next drop" therefore shows what the player already owned when the timer was set.
    game.Find<RecordingDropTimer>()->onSet = [&] {
        order.push_back("paid " + std::to_string(Hub().CurrencyBank().HorseshoesTotal()) + ", apples " +
                        std::to_string(Food(FoodType::APPLE)));
    };
    game.Find<RecordingShell>()->onHideClaim = [&] {
        order.push_back("reminders " + std::to_string(notifications.Pending().size()));
    };
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    const auto now = QuillmoorGames::TimeProvider::Now();
    Dialog().Show();
    Dialog().Claim();
    EXPECT_EQ(order, (CallOrder{"paid " + std::to_string(shoes + 100) + ", apples 1", "next drop", "reminders 2", "close"}));
    // The reminders have fixed IDs, 1 for the drop and 2 for the daily prize.
    const auto* drop = notifications.Find(1);
    const auto* prize = notifications.Find(2);
    ASSERT_TRUE(drop && prize);
    // The drop's reminder comes 30 minutes after the drop is due, at 5:30 hours, while the prize's
    // comes exactly a day after the claim. No frame runs between reading the time and claiming, so
    // the dates can be compared exactly.
    EXPECT_EQ(drop->fireDate, now.AddHours(5).AddMinutes(30));
    EXPECT_EQ(prize->fireDate, now.AddHours(24));
    EXPECT_EQ(drop->title, "Horseshoes Ready...");
    EXPECT_EQ(prize->title, "Daily Prize!");
}

// The dialog covers the map, whose drop timer is off the screen meanwhile: the claim still has
// that timer store the next drop, so the drop is not claimed again at once.
TEST_F(DailyRewardTest, AClaimInTheMainViewStoresTheNextDropWhileItsTimerIsOffTheScreen) {
    Plain().SetString("Mode", "Game");
    // A drop time one hour in the past makes the dialog open by itself after loading, with no call
    // to Show().
    Protected().SetString("CurrencyDropTime", HoursFromNow(-1));
    Load();
    game.RunFor(2.0);
    ASSERT_TRUE(Active("DailyReward/ClaimButton")) << "an overdue drop opens the dialog";
    ASSERT_FALSE(Active("CurrencyDrop/DropTimer")) << "the map's group is off the screen";
    const auto now = QuillmoorGames::TimeProvider::Now();
    Dialog().Claim();
    // The stored time is the claim plus five hours, without the half hour that the reminder adds.
    EXPECT_EQ(Protected().GetString("CurrencyDropTime"), engine::DateText::ToStorage(now.AddHours(5)));
    // Gives the dialog time to leave and the map's group time to return before their objects are
    // checked.
    game.RunFor(3.0);
    EXPECT_FALSE(Active("DailyReward/ClaimButton"));
    EXPECT_TRUE(Active("CurrencyDrop/DropTimer/DropCountdown")) << "the countdown to the next drop";
    EXPECT_FALSE(Active("CurrencyDrop/DropTimer/ClaimButton")) << "nothing to claim again";
}

// The stored date decides whether today is claimed; text that does not parse reads as absent.
TEST_F(DailyRewardTest, TheLastClaimDateDecidesWhetherTodayIsClaimed) {
    struct Case {
        const char* name;
        std::function<std::string()> stored;
        bool claimed;
    };
    // Returns a function and not a date, so that the date is worked out inside the loop, after
    // Load, from the game's clock at that moment.
    const auto day = [](int offset) {
        return [offset] {
            return engine::DateText::ToStorage(QuillmoorGames::TimeProvider::Now().Date().AddDays(offset));
        };
    };
    // A stored date counts as claimed when it is today or later. Turning the clock back therefore
    // earns no second prize, and the date one day ahead reads as claimed.
    const Case cases[] = {{"none", [] { return std::string(); }, false},
                          {"yesterday", day(-1), false},
                          {"today", day(0), true},
                          {"tomorrow: the clock went back", day(1), true},
                          {"damaged", [] { return std::string("18.12.2026"); }, false}};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Protected().SetString(DailyRewardModel::LAST_CLAIMED_DATE, c.stored());
        EXPECT_EQ(Model().ClaimedRewardToday(), c.claimed);
    }
}

}
}

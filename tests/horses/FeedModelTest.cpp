/*
 * Checks how FeedModel limits the food a player can give to others each day. Counts per food and
 * the date of the last gift are kept in the stores, and a query compares that date with today's
 * before it subtracts the count from the food's limit. The tests fix today through a mock clock,
 * prepare the stores by hand where needed, and build the model on top of them.
 */
#include "horses/feeding/FeedModel.h"

#include "core/time/MockTimeProvider.h"
#include "engine/text/DateText.h"
#include "tests/support/GameRuntimeTest.h"

namespace QuillmoorGames::Stallwend {
namespace {

class FeedModelTest : public GameRuntimeTest {
protected:
    void SetUp() override {
        // The time is deliberately not midnight: the stored date is expected as 12:00:00 AM, which
        // shows that the time of day is cut off.
        clock->currentTime = engine::DateTime(2026, 12, 18, 14, 3, 27);
        TimeProvider::SetInstance(clock);
    }

    std::shared_ptr<MockTimeProvider> clock = std::make_shared<MockTimeProvider>();
};

TEST_F(FeedModelTest, GiftsCountDownToTheDailyLimit) {
    FeedModel model(Stores());
    model.FoodGivenToAnotherPlayer(FoodType::APPLE);
    model.FoodGivenToAnotherPlayer(FoodType::APPLE);
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::APPLE), 8);
    model.FoodGivenToAnotherPlayer(FoodType::WATERMELON);
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::WATERMELON), 1);
    model.FoodGivenToAnotherPlayer(FoodType::WATERMELON);
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::WATERMELON), 0);
    // The counts are indexed by food type, apple first and watermelon last. The limits are 10 and
    // 2, so two gifts of each leave 8 and 0.
    EXPECT_EQ(Arrays().GetIntArray("FoodGivenToday"), (std::vector<int>{2, 0, 0, 0, 2}));
    EXPECT_EQ(Protected().GetString("LastFoodGivenDate"), "12/18/2026 12:00:00 AM");

    FeedModel later(Stores());
    EXPECT_EQ(later.GetFoodGiftsRemainingToday(FoodType::APPLE), 8);
}

TEST_F(FeedModelTest, TheFirstQueryOfANewDayResetsTheCounts) {
    Arrays().SetIntArray("FoodGivenToday", {2, 0, 0, 0, 0});
    Protected().SetString("LastFoodGivenDate", engine::DateText::ToStorage(engine::DateTime(2026, 12, 17)));
    FeedModel model(Stores());
    // Building the model leaves old counts alone; the reset happens in the query that follows.
    EXPECT_EQ(Arrays().GetIntArray("FoodGivenToday")[0], 2);
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::APPLE), 10);
    EXPECT_EQ(Arrays().GetIntArray("FoodGivenToday"), (std::vector<int>(5, 0)));
    // The reset does not move the date forward. Only a gift writes it, so the old date stays until
    // something is given.
    EXPECT_EQ(Protected().GetString("LastFoodGivenDate"), "12/17/2026 12:00:00 AM");
}

TEST_F(FeedModelTest, MidnightOnTheMockClockStartsANewDay) {
    FeedModel model(Stores());
    model.FoodGivenToAnotherPlayer(FoodType::BANANA);
    // Ten hours after 14:03:27 is 00:03:27 on the next day, so the one banana given no longer
    // counts and the full 6 are back.
    clock->AddHours(10);
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::BANANA), 6);
}

TEST_F(FeedModelTest, NoStoredDateResetsToo) {
    Arrays().SetIntArray("FoodGivenToday", {3, 3, 3, 3, 3});
    FeedModel model(Stores());
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::PUMPKIN), 4);
    EXPECT_EQ(Arrays().GetIntArray("FoodGivenToday"), (std::vector<int>(5, 0)));
}

TEST_F(FeedModelTest, ADateLaterThanTodayKeepsTheCounts) {
    Arrays().SetIntArray("FoodGivenToday", {0, 5, 0, 0, 0});
    Protected().SetString("LastFoodGivenDate", engine::DateText::ToStorage(engine::DateTime(2026, 12, 25)));
    FeedModel model(Stores());
    // Only an earlier date resets the counts. Five carrots of a limit of 8 stay used, which leaves
    // 3.
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::CARROT), 3);
}

TEST_F(FeedModelTest, AnUnreadableDateNeverBlocksGifts) {
    Arrays().SetIntArray("FoodGivenToday", {10, 0, 0, 0, 0});
    // Day-first text does not fit the month-first storage format. It is logged and handled like an
    // old date, so the 10 used apples are cleared.
    Protected().SetString("LastFoodGivenDate", "18.12.2026 00:00:00");
    FeedModel model(Stores());
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::APPLE), 10);
    EXPECT_FALSE(rt.Logs().Lines().empty());
}

TEST_F(FeedModelTest, ResetClearsTheCountsButNotTheDate) {
    FeedModel model(Stores());
    model.FoodGivenToAnotherPlayer(FoodType::CARROT);
    model.ResetFoodGiven();
    EXPECT_EQ(Arrays().GetIntArray("FoodGivenToday"), (std::vector<int>(5, 0)));
    EXPECT_EQ(Protected().GetString("LastFoodGivenDate"), "12/18/2026 12:00:00 AM");
}

TEST_F(FeedModelTest, TypesThatAreNotFoodsAreSafe) {
    FeedModel model(Stores());
    model.FoodGivenToAnotherPlayer(static_cast<FoodType>(5));
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(static_cast<FoodType>(-1)), 0);
    EXPECT_FALSE(Protected().HasKey("LastFoodGivenDate"));
}

TEST_F(FeedModelTest, AShortStoredCountArrayIsPadded) {
    Arrays().SetIntArray("FoodGivenToday", {1});
    // Today's date is stored so that no reset takes place; otherwise the apple already given would
    // be lost and padding could not be told from clearing.
    Protected().SetString("LastFoodGivenDate", "12/18/2026 12:00:00 AM");
    FeedModel model(Stores());
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::WATERMELON), 2);
    EXPECT_EQ(model.GetFoodGiftsRemainingToday(FoodType::APPLE), 9);
}

}
}

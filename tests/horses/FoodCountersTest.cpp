/*
 * Checks that the food counters in the play scene show the stock of each food and grey out the
 * icons of foods that are not held. The stock array is put in storage first, then the scene is
 * loaded; the tests read the label texts and icon colours back, at the start and after the bank
 * has changed.
 */
#include "horses/feeding/FoodCounters.h"

#include "core/hub/OversightModel.h"
#include "horses/feeding/FoodBank.h"
#include "scenes/PlayScaffold.h"
#include "tests/support/GameRuntimeTest.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames::Stallwend {
namespace {

class FoodCountersTest : public GameRuntimeTest {
protected:
    void SetUp() override {
        // Stored before the scene loads, because the first test expects these numbers on the
        // labels without any further call.
        Arrays().SetIntArray("FoodStorage", {2, 0, 0, 1, 0});
        rt.GetSceneManager().Register("Play", [](engine::Scene& scene) { stallwend::scenes::AddPlayScaffold(scene); });
        ASSERT_TRUE(game.LoadScene("Play"));
        counters = game.Find<FoodCounters>();
        ASSERT_NE(counters, nullptr);
        ASSERT_EQ(counters->foodCountLabels.size(), 5u);
    }
    std::vector<std::string> Counts() const {
        std::vector<std::string> texts;
        for (const auto& label : counters->foodCountLabels) texts.push_back(label->text());
        return texts;
    }
    bool Greyed(FoodType food) const {
        return counters->foodIcons[static_cast<std::size_t>(food)]->color == counters->greyOutColour;
    }

    FoodCounters* counters = nullptr;
};

TEST_F(FoodCountersTest, DrawsTheStockWhenTheSceneStartsAndGreysOutWhatIsNotHeld) {
    EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "0", "0", "1", "0"}));
    EXPECT_FALSE(Greyed(FoodType::APPLE));
    EXPECT_TRUE(Greyed(FoodType::CARROT));
    EXPECT_FALSE(Greyed(FoodType::PUMPKIN));
}

TEST_F(FoodCountersTest, FollowsEveryChangeOfTheStock) {
    FoodBank& bank = *game.Find<OversightModel>()->Model<FoodBank>();
    bank.AddFood(FoodType::CARROT, 4);
    // Using both stored apples takes 2 to 0, which greys the apple; adding 4 carrots takes 0 to 4
    // and clears the grey.
    ASSERT_TRUE(bank.UseFood(FoodType::APPLE, 2));
    EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "4", "0", "1", "0"}));
    EXPECT_TRUE(Greyed(FoodType::APPLE));
    EXPECT_FALSE(Greyed(FoodType::CARROT));
}

}
}

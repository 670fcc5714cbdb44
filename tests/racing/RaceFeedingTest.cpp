/*
 * Plays the feeding of a race horse in the lobby of an offline race, using the UI's own drag and
 * drop. A drop takes the apple from the stock at once, its energy is paid some seconds later, and
 * that payment brings the start button; the countdown then puts the food away. Checks on the scene
 * run through In, inside world 0, while time is stepped outside it.
 */
#include "tests/racing/RaceWorld.h"
#include "tests/support/ShownObjects.h"

#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/HorseFeedController.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::DifficultyCurves;
using QuillmoorGames::Stallwend::GameMode;
using QuillmoorGames::Stallwend::MainScene::FeedUI;
using QuillmoorGames::Stallwend::MainScene::HorseFeedController;

// An offline race whose horse is one apple short of a level-10 race, with three apples in stock.
struct RaceFeeding : ::testing::Test {
    racetest::RaceWorld world{1, 9, true};
    // The same level 10 is passed to EnterOffline in SetUp; the two must change together.
    const int required = DifficultyCurves::RequiredEnergyToRace[10];
    // The energy one apple gives. Starting at required - 5, a single apple lands exactly on
    // required, which is enough to start.
    const int apple = 5;

    void SetUp() override {
        // The stock is written before the race is entered, so the lobby opens with the three
        // apples already there.
        world.With(0, [&] { world.Rt(0).GetArrayPrefs().SetIntArray("FoodStorage", {3, 0, 0, 0, 0}); });
        world.EnterOffline(GameMode::AI, {10, required - apple});
        world.RunFor(0.5);
        // A fatal failure here keeps the test body from running, so each test can rely on being in
        // the lobby.
        ASSERT_EQ(world.State(0), RACESTATUS::READYING_UP);
    }
    RaceManager& Manager() { return world.Manager(0); }
    int Energy() { return world.With(0, [&] { return Manager().oversightModel->EnergyBank().GetHorseEnergy(0); }); }
    // Slot 0 of the stored array holds the apples.
    int Apples() { return world.With(0, [&] { return world.Rt(0).GetArrayPrefs().GetIntArray("FoodStorage", 0, 5)[0]; }); }
    template <class F>
    auto In(F f) { return world.With(0, f); }
};

TEST_F(RaceFeeding, ThePanelFeedsTheLocalRaceHorseAsTheSelectedSlot) {
    // A failed ASSERT returns only from this lambda, so the pointers and all that uses them stay
    // within it.
    In([&] {
        auto* feed = engine::Object::FindObjectOfType<FeedUI>();
        ASSERT_NE(feed, nullptr);
        RaceHorseController* horse = Manager().LocalRacehorse();
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ(horse->feedUI.Get(), feed);
        EXPECT_EQ(feed->currentHorseToFeed(), horse->GetComponent<HorseFeedController>());
        EXPECT_EQ(feed->currentHorseID(), Manager().oversightModel->SelectedHorse());
        EXPECT_FALSE(feed->feedingRemoteHorse());
        // Empty entries are passed over, and so is the local horse, which was checked above.
        for (const auto& ref : Manager().horsesOnCourse)
            if (ref.Get() && ref.Get() != horse) {
                EXPECT_FALSE(ref.Get()->feedUI) << "a computer horse is never fed";
            }
    });
}

TEST_F(RaceFeeding, AnAppleDroppedInTheLobbyBringsTheStartButtonOnceItsEnergyIsPaid) {
    In([&] {
        EXPECT_FALSE(test::IsShown("UI Root/StartButton/Button_StartRace")) << "one apple short of the race";
        EXPECT_TRUE(test::IsShown("UI Root/OutOfEnergy/NeedEnergy"));
        EXPECT_TRUE(test::IsShown("UI Root/Feed/FeedFoods")) << "the food row shows in the lobby";
        EXPECT_TRUE(test::IsShown("UI Root/FeedDropZone")) << "and the drop zone over the horse with it";
        EXPECT_TRUE(engine::ui::UIScreen::DragOnto("FeedFood_Apple", "FeedDropZone"));
    });
    world.Frames(2);
    EXPECT_EQ(Apples(), 2) << "the apple leaves the stock at the drop";
    EXPECT_EQ(In([&] { return world.Rt(0).GetArrayPrefs().GetIntArray("FeedTracking", 0, 5)[0]; }), 1)
        << "counted for the quests";
    // The payment falls between this wait and the next, about 2.4 to 3 s after the drop. Taking
    // off the 1.6 s, the meal itself ends roughly 0.8 to 1.4 s after the drop.
    world.RunFor(2.4);
    EXPECT_EQ(Energy(), required - apple) << "paid behind the reward row, 1.6 s after the meal's end";
    EXPECT_FALSE(In([] { return test::IsShown("UI Root/StartButton/Button_StartRace"); }));
    world.RunFor(0.6);
    EXPECT_EQ(Energy(), required);
    In([&] {
        EXPECT_TRUE(test::IsShown("UI Root/StartButton/Button_StartRace")) << "the qualifier's event brings the start button";
        EXPECT_TRUE(Manager().LocalRacehorse()->isAboutToRun);
    });
}

TEST_F(RaceFeeding, TheCountdownPutsTheFoodAwayAndADropOutsideTheZoneUsesNothing) {
    // Energy is added directly, not by feeding, so the race can start while the stock still holds
    // all three apples.
    In([&] { Manager().oversightModel->EnergyBank().AddEnergy(0, apple); });
    world.RunFor(0.5);
    In([&] {
        // True tells only that the drag was carried out; whether food was used is read from the
        // stock below.
        EXPECT_TRUE(engine::ui::UIScreen::DragOnto("FeedFood_Apple", "Home"));
        Manager().rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown();
    });
    // One second gives the food row and drop zone time to leave the screen, and a wrongly used
    // apple time to show in the stock.
    world.RunFor(1);
    EXPECT_EQ(Apples(), 3) << "dropped on no horse";
    ASSERT_EQ(world.State(0), RACESTATUS::COUNTING_DOWN);
    In([&] {
        EXPECT_FALSE(test::IsShown("UI Root/FeedDropZone")) << "no food reaches the horse once the countdown runs";
        EXPECT_FALSE(test::IsShown("UI Root/Feed/FeedFoods"));
        // The same drag that succeeds in the lobby is now refused.
        EXPECT_FALSE(engine::ui::UIScreen::DragOnto("FeedFood_Apple", "FeedDropZone"));
    });
}

}

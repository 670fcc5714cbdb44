/*
 * Checks which hint a player gets in the main scene, depending on the mode, the level and what the
 * player has just done. Three guides are told apart: the quest guide by guideStatus and the
 * arrow's target, the farm guide by the arrow's sprite, and the feed guide by the help pointer's
 * status. Each test loads a scene for one profile, then raises the scene's own events or calls its
 * views and lets frames run before it reads the result. Level 1 gets the widest set of hints, and
 * from level 8 the quest guide no longer runs.
 */
#include "tests/onboarding/HintWorld.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/hints/GameGuider.h"
#include "onboarding/hints/HelpPointer.h"
#include "onboarding/intro/MainSceneEventController.h"

#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/shell/LevelProgressPanel.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/world/PlayerSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;
using Status = GameGuider::GuideStatus;

class Guide : public ::testing::Test {
protected:
    void Enter(const std::string& mode, int level, int apples = 1) {
        // Each call replaces the previous world, so a loop over levels starts every round from a
        // fresh scene, and pointers taken from the old one must not be used again.
        world = std::make_unique<hinttest::HintWorld>(hinttest::HintWorld::Profile{mode, level, apples, 0});
        ASSERT_TRUE(world->InMainScene());
    }
    GameGuider* Guider() { return world->Find<GameGuider>(); }
    HelpPointer* Pointer() { return world->Find<HelpPointer>(); }
    MainViewGUICallerScript& View() { return *world->Find<MainViewGUICallerScript>(); }
    void ReachLevel(int level) {
        world->With([&] {
            auto& bank = world->Find<OversightModel>()->XpAndLevelBank();
            // Adds just the XP that is missing, so the total lands exactly on the threshold of the
            // level: for level 8 that is entry 7 of the curve less the XP already held. The level
            // must be at least 1.
            bank.AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[static_cast<std::size_t>(level - 1)] - bank.GetPlayerXP());
        });
        world->Frames(2);
    }
    // The follow view opening on the own horse: the feed guide's cue.
    void OpenOwnFollowView() {
        world->With([&] {
            engine::GameObject& horse = engine::GameObject::Create("ProbeHorse");
            // Only the event is raised here; the view itself is not switched as
            // ShowHorseFollowView does it.
            View().HorseFollowViewEnabled().Raise(&horse.transform(), true);
        });
    }
    bool FeedHintShownAfterOpening() {
        OpenOwnFollowView();
        // The status is a single reading 0.6 seconds after the opening, so the hint must have
        // started by then and still be showing.
        world->RunFor(0.6);
        return Pointer()->pointerStatus == HelpPointer::PointerStatus::FoodDrag;
    }

    std::unique_ptr<hinttest::HintWorld> world;
};

TEST_F(Guide, FromLevelTwoToSevenTheQuestGuidePointsAtTheQuestButton) {
    // The two ends of the range in which the quest guide runs without the feed guide.
    for (int level : {2, 7}) {
        Enter("Game", level);
        GameGuider* guide = Guider();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->guideStatus, Status::QuestButton);
        ASSERT_NE(guide->arrow.Get(), nullptr);
        EXPECT_TRUE(guide->arrow->active);
        EXPECT_EQ(guide->arrow->target.Get(), guide->questButton.Get());
        EXPECT_FALSE(FeedHintShownAfterOpening()) << "the feed guide is for level 1 only";
    }
}

// The quest button goes with the map group: in the follow view the arrow does not point at the
// place it left, and it points again once the map is back.
TEST_F(Guide, TheQuestArrowWaitsOutTheFollowView) {
    Enter("Game", 3);
    GameGuider* guide = Guider();
    ASSERT_TRUE(guide->arrow && guide->arrow->active);
    // The view is really switched here, not just its event raised, because the arrow has to react
    // to the button leaving the screen.
    world->With([&] { View().ShowHorseFollowView(world->Find<PlayerSpawner>()->PlayerHorse()->transform()); });
    world->RunFor(1.0);
    EXPECT_FALSE(guide->arrow->active) << "the quest button is off screen";
    world->With([&] { View().CloseHorseFollowView(); });
    world->RunFor(1.0);
    EXPECT_TRUE(guide->arrow->active);
    EXPECT_EQ(guide->arrow->target.Get(), guide->questButton.Get());
}

TEST_F(Guide, AtLevelEightTheSceneStartsWithoutAGuide) {
    Enter("Game", 8);
    GameGuider* guide = Guider();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->guideStatus, Status::Nothing);
    // Either no arrow at all or an inactive one is accepted.
    EXPECT_FALSE(guide->arrow && guide->arrow->active);
}

TEST_F(Guide, ReachingLevelEightMovesTheArrowToTheLevelBarUntilTheLevelPanelOpens) {
    Enter("Game", 7);
    // The scene's own level progress panel, which the menu's shortcut opens.
    LevelProgressPanel* panel = world->Find<LevelProgressPanel>();
    ASSERT_NE(panel, nullptr);
    // Starting at level 7 means the guide is already running when the threshold is crossed, unlike
    // a scene that loads at level 8.
    ReachLevel(8);
    GameGuider* guide = Guider();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->guideStatus, Status::PlayerXPButton);
    EXPECT_EQ(guide->arrow->target.Get(), guide->playerLevelBar.Get());
    // Held apart from the guide, which is gone by the last check; the reference turns false once
    // the arrow is destroyed.
    engine::Ref<PointingArrow> arrow = guide->arrow;
    world->With([&] { panel->Show(); });
    world->Frames(2);
    EXPECT_EQ(Guider(), nullptr) << "gone for good";
    EXPECT_FALSE(arrow) << "its arrow too";
}

TEST_F(Guide, ALevelOnePlayerInTheGameGetsTheFeedAndFarmGuidesUntilLevelTwo) {
    Enter("Game", 1);
    ASSERT_EQ(Guider()->guideStatus, Status::QuestButton);
    EXPECT_TRUE(FeedHintShownAfterOpening());

    world->With([&] { world->Find<FarmUI>()->FarmOpened.Raise(true); });
    // The farm guide shares the quest guide's arrow, so the sprite shows which of them is using
    // it.
    EXPECT_EQ(Guider()->arrow->arrowSprite->spriteName, GameGuider::APPLE_SPRITE);

    ReachLevel(2);
    // Gives the hint opened at level 1 time to end, so that a food drag seen next could only come
    // from the new opening.
    world->RunFor(4.5);
    EXPECT_FALSE(FeedHintShownAfterOpening()) << "the feed guide stops at level 2";
    world->With([&] { world->Find<FarmUI>()->FarmOpened.Raise(true); });
    EXPECT_NE(Guider()->arrow->arrowSprite->spriteName, GameGuider::APPLE_SPRITE) << "the farm guide too";
    EXPECT_EQ(Guider()->guideStatus, Status::QuestButton) << "the quest guide stays";
}

TEST_F(Guide, PlantingFoodEndsTheFarmGuide) {
    Enter("Game", 1);
    world->With([&] {
        FarmUI& farm = *world->Find<FarmUI>();
        // The food is planted before the farm opens, so the opening that would bring the apple
        // arrow at level 1 must now leave it out.
        farm.OnAddFoodToSlot.Raise(farm, FarmFoodEventArgs{});
        farm.FarmOpened.Raise(true);
    });
    EXPECT_NE(Guider()->arrow->arrowSprite->spriteName, GameGuider::APPLE_SPRITE);
}

TEST_F(Guide, ALevelOnePlayerWhoSkipsTheTutorialGetsAllThreeGuides) {
    Enter("Tutorial", 1);
    ASSERT_EQ(Guider()->guideStatus, Status::Nothing) << "nothing while the tutorial runs";
    world->With([&] { world->Find<MainSceneEventController>()->SkipTutorial(); });
    world->Frames(2);
    EXPECT_EQ(Guider()->guideStatus, Status::QuestButton);
    EXPECT_TRUE(FeedHintShownAfterOpening());
}

TEST_F(Guide, ATutorialCompletedAtSceneStartStartsTheQuestGuideWhicheverStartsFirst) {
    // Past the walk-around in an earlier run: the switch completes the tutorial in its own start.
    world = std::make_unique<hinttest::HintWorld>(hinttest::HintWorld::Profile{"Tutorial", 1, 0, 0});
    world->With([&] { world->Rt().GetArrayPrefs().SetBool("TutorialPartiallyComplete", true); });
    ASSERT_TRUE(world->InMainScene());
    GameGuider* guide = Guider();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->guideStatus, Status::QuestButton);
    ASSERT_TRUE(guide->arrow);
    EXPECT_TRUE(guide->arrow->active);
}

TEST_F(Guide, ALevelOnePlayerWhoCompletesTheTutorialGetsOnlyTheQuestGuide) {
    Enter("Tutorial", 1);
    world->With([&] {
        // Completes just the main event and leaves any other tutorial event as it is.
        for (auto* event : engine::Object::FindObjectsOfType<TutorialEvent>())
            if (event->uniqueEventName == MainSceneEventController::MAIN_EVENT) event->CompleteEvent();
    });
    world->Frames(2);
    EXPECT_EQ(Guider()->guideStatus, Status::QuestButton);
    // The player is still at level 1, so it is completing the tutorial, and not the level, that
    // withholds the feed hint; skipping it in the test above does bring the hint.
    EXPECT_FALSE(FeedHintShownAfterOpening());
}

}

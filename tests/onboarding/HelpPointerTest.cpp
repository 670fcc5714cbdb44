/*
 * Drives the help arrow in a booted main scene and checks which status, sprite and target a hint
 * gives it and when the hint ends. Enter comes first in each test: it builds a fresh world and
 * looks up the pointer, and the other helpers dereference one or the other. Hints are started and
 * events raised inside With, so the world's runtime is current, and RunFor then moves game time up
 * to or past a hint's timer. The last test comes to the pointer through a quest's go action
 * instead of calling it.
 */
#include "tests/onboarding/HintWorld.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/hints/HelpPointer.h"

#include "core/hub/OversightModel.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "quests/level/Quest.h"
#include "quests/log/QuestController.h"
#include "quests/log/QuestPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace {

using QuillmoorGames::Stallwend::FoodBank;
using QuillmoorGames::Stallwend::OversightModel;
using QuillmoorGames::Stallwend::MainScene::HelpPointer;
using Status = HelpPointer::PointerStatus;

class HelpPointerHints : public ::testing::Test {
protected:
    // Level 3 is fixed here because the quest test at the end needs a stable-level quest in the
    // log. Enter(0, 2) stores no apples and two carrots.
    void Enter(int apples = 0, int carrots = 0) {
        world = std::make_unique<hinttest::HintWorld>(hinttest::HintWorld::Profile{"Game", 3, apples, carrots});
        ASSERT_TRUE(world->InMainScene());
        pointer = world->Find<HelpPointer>();
        ASSERT_NE(pointer, nullptr);
    }
    // False covers both a missing arrow and a hidden one. Sprite has no such check, so call it
    // only once a hint has set the arrow up.
    bool Shown() { return pointer->arrow && pointer->arrow->active; }
    std::string Sprite() { return pointer->arrow->arrowSprite->spriteName; }
    FoodBank& Food() { return *world->Find<OversightModel>()->Model<FoodBank>(); }

    std::unique_ptr<hinttest::HintWorld> world;
    // Borrowed from the scene inside world, so it has to be looked up again whenever world is
    // replaced; Enter does both.
    HelpPointer* pointer = nullptr;
};

TEST_F(HelpPointerHints, EachGoButtonHintPointsAtItsButtonAndHidesAfterFourSeconds) {
    Enter();
    struct Hint {
        void (HelpPointer::*play)();
        Status status;
    };
    const Hint hints[] = {
        {&HelpPointer::PlayUpgradeStableAnimation, Status::UpgradeStable},
        {&HelpPointer::PlayUpgradeFarmAnimation, Status::UpgradeFarm},
        {&HelpPointer::PlayRaceHorseAnimation, Status::RaceHorse},
    };
    // The three hints share one world, so each pass must end with the arrow hidden before the next
    // begins.
    for (const Hint& hint : hints) {
        world->With([&] {
            pointer->EnableArrow();
            (pointer->*hint.play)();
        });
        EXPECT_EQ(pointer->pointerStatus, hint.status);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Sprite(), HelpPointer::ARROW_SPRITE_NAME);
        EXPECT_NE(pointer->arrow->target.Get(), nullptr) << "the button is in the scene";
        // 3.9 s is just short of the limit and the further 0.2 s makes 4.1 s, so the two checks
        // close in on the four-second end from both sides.
        world->RunFor(3.9);
        EXPECT_EQ(pointer->pointerStatus, hint.status);
        world->RunFor(0.2);
        EXPECT_EQ(pointer->pointerStatus, Status::Nothing);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(HelpPointerHints, ALaterDifferentHintKeepsItsOwnFourSeconds) {
    Enter();
    world->With([&] { pointer->PlayUpgradeStableAnimation(); });
    world->RunFor(2.0);
    world->With([&] { pointer->PlayUpgradeFarmAnimation(); });
    // Now 4.5 s after the first hint but 2.5 s after the second, so the first timer has run out
    // while the second still has time left.
    world->RunFor(2.5);
    EXPECT_EQ(pointer->pointerStatus, Status::UpgradeFarm) << "the first hint's timer leaves the second alone";
    EXPECT_TRUE(Shown());
    // 2.5 + 1.6 = 4.1 s after the second hint.
    world->RunFor(1.6);
    EXPECT_EQ(pointer->pointerStatus, Status::Nothing);
    EXPECT_FALSE(Shown());
}

TEST_F(HelpPointerHints, TheSameHintAskedAgainGoesFourSecondsAfterTheFirstRequest) {
    Enter();
    world->With([&] { pointer->PlayUpgradeStableAnimation(); });
    world->RunFor(3.0);
    world->With([&] { pointer->PlayUpgradeStableAnimation(); });
    // 4.1 s after the first request but only 1.1 s after the second: asking again does not restart
    // the clock.
    world->RunFor(1.1);
    EXPECT_EQ(pointer->pointerStatus, Status::Nothing);
    EXPECT_FALSE(Shown());
}

TEST_F(HelpPointerHints, TheFoodDragShowsTheFirstFoodInStockAndEndsWithTheFollowView) {
    Enter(0, 2);
    world->With([&] { pointer->PlayDragFoodAnimation(Food()); });
    EXPECT_EQ(pointer->pointerStatus, Status::FoodDrag);
    EXPECT_EQ(Sprite(), "food2") << "no apples: the carrot";
    EXPECT_TRUE(Shown());
    // No horse and false stand for the view closing. No time runs before the checks, so the
    // handler must end the hint within the raise.
    world->With([&] { pointer->mainViewGUI->HorseFollowViewEnabled().Raise(nullptr, false); });
    EXPECT_EQ(pointer->pointerStatus, Status::Nothing);
    EXPECT_FALSE(Shown());
}

TEST_F(HelpPointerHints, WithNoFoodAtAllTheDragUsesTheApple) {
    Enter(0, 0);
    world->With([&] { pointer->PlayDragFoodAnimation(Food()); });
    EXPECT_EQ(Sprite(), "food1");
}

TEST_F(HelpPointerHints, ClosingTheFollowViewLeavesAnotherHintAlone) {
    Enter();
    world->With([&] { pointer->PlayUpgradeFarmAnimation(); });
    // The same raise that ends a food drag, so the handler has to look at the current status
    // before it hides the arrow.
    world->With([&] { pointer->mainViewGUI->HorseFollowViewEnabled().Raise(nullptr, false); });
    EXPECT_EQ(pointer->pointerStatus, Status::UpgradeFarm);
    EXPECT_TRUE(Shown());
}

}

namespace {

using QuillmoorGames::Stallwend::QuestType;
using QuillmoorGames::Stallwend::MainScene::QuestController;
using QuillmoorGames::Stallwend::MainScene::QuestPanel;

TEST_F(HelpPointerHints, AStableQuestsGoButtonPlaysTheUpgradeHintAfterItsDelay) {
    Enter();  // level 3 lists a stable-level quest
    QuestController& quests = *world->Find<QuestController>();
    QuestPanel* stableRow = nullptr;
    // Rows can be without a quest, hence the null check before the type is read.
    for (auto* row : quests.GetQuestPanels())
        if (row->Quest && row->Quest->Type == QuestType::STABLE_LEVEL) stableRow = row;
    ASSERT_NE(stableRow, nullptr);
    world->With([&] { quests.GoQuestAction(*stableRow->Quest); });
    EXPECT_EQ(pointer->pointerStatus, Status::Nothing);
    // The hint must begin within 0.9 s, which is also well inside its own four seconds, so it
    // cannot have ended yet.
    world->RunFor(0.9);
    EXPECT_EQ(pointer->pointerStatus, Status::UpgradeStable);
    EXPECT_TRUE(Shown());
}

}

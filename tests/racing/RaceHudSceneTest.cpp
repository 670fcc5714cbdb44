#include "tests/racing/RaceWorld.h"
#include "tests/support/ShownObjects.h"

#include "mainscene/shell/QuestAchievedNotice.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/states/StateRaceActive.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::GameMode;

// The race scene as built: what the HUD's scene buttons and groups reach.
TEST(RaceHudScene, TheContinueButtonBuysTheOfferedContinue) {
    racetest::RaceWorld world(1, 4, true);
    auto* active = world.StartFreeRunWithGems();
    RaceManager& manager = world.Manager(0);
    const auto gems = [&] { return world.With(0, [&] { return manager.oversightModel->CurrencyBank().GemsTotal(); }); };
    const int before = gems();
    world.With(0, [&] { manager.oversightModel->EnergyBank().UseEnergy(0, 1000); });
    ASSERT_TRUE(active->continueOffered);
    world.RunFor(2.5);
    world.With(0, [&] {
        ASSERT_TRUE(test::IsShown("UI Root/ContinuePanel/ContinueButton")) << "the panel comes 2 s after the energy ran out";
        EXPECT_FALSE(test::IsShown("UI Root/ContinuePanel/AdContinueButton"));
        EXPECT_TRUE(engine::ui::UIScreen::TapButton("ContinueButton"));
    });
    world.Frames(2);
    EXPECT_EQ(gems(), before - 2) << "zone 0's first continue";
    EXPECT_EQ(active->cContinuations, 1);
    EXPECT_FALSE(active->continueOffered);
    EXPECT_EQ(world.With(0, [&] { return manager.oversightModel->EnergyBank().GetHorseEnergy(0); }),
              world.With(0, [&] { return manager.oversightModel->GetMaxEnergy(); }))
        << "the bought continue fills the bar";
    world.RunFor(1);
    EXPECT_FALSE(world.With(0, [] { return test::IsShown("UI Root/ContinuePanel/ContinueButton"); }));
    world.With(0, [&] { EXPECT_FALSE(engine::ui::UIScreen::TapButton("ContinueButton")); });
    EXPECT_EQ(gems(), before - 2);
}

TEST(RaceHudScene, TheChatGroupIsTheRoomChatShownInTheLobbyAndPutAwayForTheCountdown) {
    racetest::RaceWorld world(1, 7, true);
    // A named player over 13, whom the chat window is offered to.
    world.With(0, [&] {
        world.Rt(0).GetArrayPrefs().SetBool("PlayerOver13", true);
        world.Client(0).SetNickName("Rider1");
    });
    world.EnterOffline(GameMode::AI);
    world.RunFor(0.5);
    RaceManager& manager = world.Manager(0);
    ASSERT_EQ(world.State(0), RACESTATUS::READYING_UP);
    world.With(0, [&] {
        auto* hud = engine::Object::FindObjectOfType<RacingViewGUICallerScript>();
        ASSERT_NE(hud, nullptr);
        ASSERT_EQ(hud->uiGroup_chat.size(), 1u);
        EXPECT_EQ(hud->uiGroup_chat[0].Get(), engine::GameObject::Find("UI Root/ChatTopRight"));
        EXPECT_TRUE(test::IsShown("UI Root/ChatTopRight/ChatShown/ChatPreview"));
        EXPECT_TRUE(test::IsShown("UI Root/ChatTopRight/ChatShown/ChatOpenButton"));
        manager.rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown();
    });
    world.RunFor(1);
    world.With(0, [] { EXPECT_FALSE(test::IsShown("UI Root/ChatTopRight/ChatShown")); });
}


// The quest notice is a window over the HUD: while it stands Home and the shop answer nothing,
// the race's jump area still does; its later gives them back.
TEST(RaceHudScene, TheQuestNoticeTakesTheHudsButtonsUntilItsLater) {
    racetest::RaceWorld world(1, 7, true);
    world.EnterOffline(GameMode::AI);
    // The scene settles a moment before a window comes by itself.
    world.RunFor(1.0);
    world.With(0, [&] {
        auto* hud = engine::Object::FindObjectOfType<RacingViewGUICallerScript>();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->questNotifier);
        auto& events = engine::ui::UIEvents::Current();
        engine::GameObject* home = engine::GameObject::Find("UI Root/Home");
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(events.Reaches(*home));
        hud->OnQuestAchieved({});
        EXPECT_FALSE(events.Reaches(*home));
        EXPECT_TRUE(events.Reaches(hud->horseInputTrigger->gameObject())) << "the race plays on under it";
        EXPECT_TRUE(events.Reaches(hud->questNotifier->laterButton().gameObject()));
        hud->CloseQuestNotification();
        EXPECT_TRUE(events.Reaches(*home));
    });
}

}

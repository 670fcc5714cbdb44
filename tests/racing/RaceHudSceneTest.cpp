#include "tests/racing/RaceWorld.h"
#include "tests/support/ShownObjects.h"

#include "mainscene/shell/QuestAchievedNotice.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/powerups/powerupGUINew.h"
#include "racing/states/StateRaceActive.h"
#include "racing/states/StateReadyingUp.h"
#include "ui/WindowStack.h"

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

TEST(RaceHudScene, TheChatGroupIsTheRoomChatShownInTheLobbyAndPutAwayWithItsWindowForTheCountdown) {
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
        // The chat window opened as the countdown begins (its button still answers then).
        hud->ShowChatUI();
        EXPECT_TRUE(QuillmoorGames::Stallwend::WindowStack::AnyOpen());
        manager.rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown();
        EXPECT_FALSE(QuillmoorGames::Stallwend::WindowStack::AnyOpen());
    });
    world.Frames(2);
    world.With(0, [&] {
        auto* hud = engine::Object::FindObjectOfType<RacingViewGUICallerScript>();
        hud->ShowChatUI();
        EXPECT_FALSE(QuillmoorGames::Stallwend::WindowStack::AnyOpen()) << "a tap as the chat's group leaves opens nothing";
    });
    world.RunFor(1);
    world.With(0, [] {
        EXPECT_FALSE(test::IsShown("UI Root/ChatTopRight/ChatShown"));
        EXPECT_FALSE(QuillmoorGames::Stallwend::WindowStack::AnyOpen()) << "the chat window is put away with the rest";
    });
}


// The quest notice is a window over the HUD: while it stands Home answers nothing and its later
// gives the HUD back. It comes by itself only outside a race, or once the race's board has stood,
// so asked for while the horse runs it waits for that. The race's own play (the jump area, the
// power-ups) answers under it only while the horse runs the race (a notice still standing from
// the lobby as the race starts): not in the lobby before the race, nor once the horse has finished.
TEST(RaceHudScene, UnderTheQuestNoticeTheRacesPlayAnswersOnlyWhileTheHorseRuns) {
    enum class When { Lobby, Running, Finished, AskedRunningThenFinished };
    const struct {
        const char* name;
        When when;
        bool playAnswers;
    } cases[] = {
        {"in the lobby", When::Lobby, false},
        {"standing from the lobby while the horse runs", When::Running, true},
        {"once the horse has finished", When::Finished, false},
        {"asked for while the horse ran, once it has finished", When::AskedRunningThenFinished, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        racetest::RaceWorld world(1, 7, true);
        world.EnterOffline(GameMode::AI);
        // The scene settles a moment before a window comes by itself.
        world.RunFor(1.0);
        RaceManager& manager = world.Manager(0);
        auto* hud = world.With(0, [] { return engine::Object::FindObjectOfType<RacingViewGUICallerScript>(); });
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->questNotifier);
        const auto ask = [&] {
            world.With(0, [&] {
                if (!hud->questNotifierShowing()) hud->OnQuestAchieved({});
            });
        };
        if (c.when == When::Lobby || c.when == When::Running) {
            ask();
            ASSERT_TRUE(hud->questNotifierShowing());
        }
        if (c.when != When::Lobby) {
            world.StartCountdown();
            ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::ACTIVE; }, 5));
            world.RunFor(2.0);
        }
        if (c.when == When::AskedRunningThenFinished) {
            ask();
            world.RunFor(2.0);
            EXPECT_FALSE(hud->questNotifierShowing()) << "none comes over the race";
        }
        if (c.when == When::Finished || c.when == When::AskedRunningThenFinished) {
            ASSERT_TRUE(world.RunUntil([&] { return manager.LocalRacehorse()->hasCrossedFinishLine; }, 90));
            if (c.when == When::Finished) ask();
            ASSERT_TRUE(world.RunUntil([&] { return world.With(0, [&] { return hud->scoreboardShowing(); }); }, 10));
            world.RunFor(1.5);
            EXPECT_FALSE(hud->questNotifierShowing()) << "not before the board has stood";
            ASSERT_TRUE(world.RunUntil([&] { return hud->questNotifierShowing(); }, 60));
        }
        world.With(0, [&] {
            auto& events = engine::ui::UIEvents::Current();
            engine::GameObject* home = engine::GameObject::Find("UI Root/Home");
            ASSERT_NE(home, nullptr);
            EXPECT_FALSE(events.Reaches(*home));
            EXPECT_TRUE(events.Reaches(hud->questNotifier->laterButton().gameObject()));
            EXPECT_EQ(events.Reaches(hud->horseInputTrigger->gameObject()), c.playAnswers) << "the jump area";
            for (const auto* button : {&hud->powerupGUI->boostButton, &hud->powerupGUI->magnetButton,
                                       &hud->powerupGUI->shieldButton})
                EXPECT_EQ(events.Reaches(**button), c.playAnswers) << (*button)->name;
            hud->CloseQuestNotification();
            EXPECT_TRUE(events.Reaches(*home));
        });
    }
}

}

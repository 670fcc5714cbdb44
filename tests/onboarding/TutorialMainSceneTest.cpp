#include "tests/onboarding/TutorialWorld.h"
#include "tests/support/BootWorld.h"
#include "tests/support/ShownObjects.h"

#include "core/flow/ProfileMode.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "mainscene/follow/UIOverlay.h"
#include "mainscene/follow/UIOverlayDisplayer.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "onboarding/intro/MainSceneEventController.h"
#include "onboarding/intro/Storyboard.h"
#include "scenes/BootScenes.h"
#include "scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/net/Client.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <memory>

namespace tutorialtest {
namespace {

using QuillmoorGames::Stallwend::ProfileMode;
using QuillmoorGames::Stallwend::ProfileModeKey;
using QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;
using QuillmoorGames::Stallwend::MainScene::MainViewNavigator;
using QuillmoorGames::Stallwend::MainScene::UIOverlay;
using QuillmoorGames::Stallwend::MainScene::UIOverlayDisplayer;

// The main scene of a named profile at the start of its tutorial, whose first step holds until
// a touch, so that a skip finds a step running whatever steps follow it.
class TutorialInMainScene : public ::testing::Test {
protected:
    test::TestGame game;
    Journal journal;

    void SetUp() override {
        ASSERT_TRUE(stallwend::scenes::LoadGameContent(game.runtime()));
        auto& rt = game.runtime();
        ProfileModeKey::Write(rt.GetPrefs(), ProfileMode::Tutorial);
        rt.GetArrayPrefs().SetBool(QuillmoorGames::Stallwend::MainScene::Storyboard::STORYBOARD_IS_COMPLETE_KEY, true);
        rt.GetArrayPrefs().SetBool(MainSceneEventController::PLAYER_NAME_SET_KEY, true);
        QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
            0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
        rt.GetSceneManager().Register("MainSceneHeld", [this](engine::Scene& scene) {
            stallwend::scenes::BuildMainScene(scene);
            for (auto* event : engine::Object::FindObjectsOfType<TutorialEvent>()) {
                if (event->uniqueEventName != MainSceneEventController::MAIN_EVENT) continue;
                auto& object = engine::GameObject::Create("hold", &event->transform());
                auto& step = object.AddComponent<ScriptedStep>();
                step.journal = &journal;
                step.script = {"touch"};
                event->tutorialEventFrames.insert(event->tutorialEventFrames.begin(), engine::Ref<TutorialEventFrame>(&step));
            }
        });
        auto& client = rt.Single<engine::net::Client>();
        ASSERT_TRUE(client.SetOfflineMode(true));
        ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        ASSERT_TRUE(game.LoadScene("MainSceneHeld"));
        game.RunFrames(2);
    }
    static bool Shown(const char* path) { return test::IsShown(path); }
};

TEST_F(TutorialInMainScene, ASkipLeavesTheMainViewAsAGameProfileFindsIt) {
    ASSERT_TRUE(journal.Has("start:hold"));
    auto* shell = game.Find<MainViewGUICallerScript>();
    auto* navigator = game.Find<MainViewNavigator>();
    auto* overlays = game.Find<UIOverlayDisplayer>();
    auto* controller = game.Find<MainSceneEventController>();
    ASSERT_TRUE(shell && navigator && overlays && controller);
    const auto overlayCount = engine::Object::FindObjectsOfType<UIOverlay>().size();
    // What the steps close while they teach.
    shell->canShowCloseUpView = shell->canShowShopIAPs = shell->canShowCurrencyIAPs = false;
    shell->canShowStableBottomLeft = false;
    navigator->canStopDrag = false;
    overlays->HideUIOverlays();
    shell->DeactivateMainViewGroup();
    shell->DeactivateCurrencyGroup();
    ASSERT_FALSE(Shown("UI Root/BottomRight/QuestsButton"));

    controller->tutorialSkipButton->SetActive(true);
    ASSERT_TRUE(game.Tap(controller->tutorialSkipButton->transform().GetChild(0)->gameObject()));
    game.RunFor(1);
    EXPECT_TRUE(journal.Has("end:hold"));
    EXPECT_EQ(ProfileModeKey::Read(game.runtime().GetPrefs()), ProfileMode::Game);
    EXPECT_TRUE(game.runtime().GetProtectedPrefs().GetBool(MainSceneEventController::TUTORIAL_IS_COMPLETE_KEY));
    EXPECT_TRUE(shell->canShowCloseUpView && shell->canShowShopIAPs && shell->canShowCurrencyIAPs);
    EXPECT_TRUE(shell->canShowStableBottomLeft);
    EXPECT_TRUE(navigator->canStopDrag);
    EXPECT_EQ(engine::Object::FindObjectsOfType<UIOverlay>().size(), overlayCount);
    EXPECT_TRUE(Shown("UI Root/BottomRight/QuestsButton"));
    EXPECT_TRUE(Shown("UI Root/Counters"));
    EXPECT_EQ(engine::GameObject::Find("UI Root/TutorialSkip"), nullptr);
}

TEST(TutorialBoot, ANamelessProfileInTheTutorialIsWipedAndTheIntroStartsAgain) {
    test::BootWorld world;
    ASSERT_TRUE(stallwend::scenes::LoadGameContent(world.rt));
    {
        engine::Runtime::Scope scope(world.rt);
        ProfileModeKey::Write(world.rt.GetPrefs(), ProfileMode::Tutorial);
        world.rt.GetArrayPrefs().SetBool(QuillmoorGames::Stallwend::MainScene::Storyboard::STORYBOARD_IS_COMPLETE_KEY, true);
    }
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    world.RunFor(3);
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    engine::Runtime::Scope scope(world.rt);
    EXPECT_EQ(ProfileModeKey::Read(world.rt.GetPrefs()), ProfileMode::Story);
    EXPECT_FALSE(world.rt.GetArrayPrefs().GetBool(QuillmoorGames::Stallwend::MainScene::Storyboard::STORYBOARD_IS_COMPLETE_KEY));
    EXPECT_TRUE(world.rt.GetArrayPrefs().GetBool(QuillmoorGames::Stallwend::MainScene::Storyboard::STORYBOARD_IS_DIRTY_KEY));
}

}
}

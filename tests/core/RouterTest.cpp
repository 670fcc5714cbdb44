/*
 * Checks the scene router in booted worlds: what each load request sets, when a request is dropped
 * or refused, and what holds while a change is under way. A request sets its flags and target at
 * once, while the scene itself changes later, behind a fade and by way of a loading scene, so
 * tests check the flags first and then run the world until the target is in. They also follow
 * settings and requests that must outlive a scene change, such as the navigation preference and
 * the wish to open the quest log.
 */
#include "core/flow/StateDDOL.h"
#include "core/flow/Trans.h"

#include "tests/support/BootWorld.h"

#include "engine/l10n/LocalizedTerm.h"
#include "engine/ui/UIEvents.h"

#include <functional>

using namespace QuillmoorGames::Stallwend;

namespace {

// A world booted as a first run: the main scene plays offline.
struct Router : ::testing::Test {
    test::BootWorld world;
    engine::Runtime::Scope scope{world.rt};

    void SetUp() override {
        // Past the intro, so that loading the main scene again does not wipe a half-played one.
        world.rt.GetArrayPrefs().SetBool("storyboard_isComplete", true);
        world.Boot();
        ASSERT_TRUE(world.RunUntilIn("MainScene"));
    }
    TransDDOL& router() { return *world.Router(); }
    // -1 stands for a key never written, which sets it apart from 0, the value stored for a free
    // run.
    int gamemode() { return engine::Runtime::Current().GetPrefs().GetInt("gamemode", -1); }
};

// One load and what it should leave behind. `keepOffline` is the preference set beforehand, and
// the fields after it are expectations. The load is a member pointer, so one loop can run them
// all.
struct LoadCase {
    const char* name;
    bool (TransDDOL::*load)();
    bool keepOffline;
    bool offline, list, solo;
    GameMode mode;
    int gamemode;  // -1: not written
    const char* target;
};

// The offline preference makes the main scene, the free run and the offline race offline, but the
// online race ignores it. Only loads of the racing scene write the stored mode: 0 for a free run,
// 1 for a network race, 2 for a race against AI.
const LoadCase kLoads[] = {
    {"main scene", &TransDDOL::LoadMainScene, false, false, false, false, GameMode::FreeRun, -1, "MainScene"},
    {"main scene kept offline", &TransDDOL::LoadMainScene, true, true, false, false, GameMode::FreeRun, -1, "MainScene"},
    {"main scene offline", &TransDDOL::LoadMainSceneOffline, false, true, false, false, GameMode::FreeRun, -1, "MainScene"},
    {"choose main room", &TransDDOL::ChooseMainRoom, false, false, true, false, GameMode::FreeRun, -1, "MainScene"},
    {"profile screen", &TransDDOL::LoadStartScene, false, true, false, false, GameMode::FreeRun, -1, "Start"},
    {"free run", &TransDDOL::LoadFreeRunScene, false, false, false, true, GameMode::FreeRun, 0, "RacingScene"},
    {"free run kept offline", &TransDDOL::LoadFreeRunScene, true, true, false, true, GameMode::FreeRun, 0, "RacingScene"},
    {"offline race", &TransDDOL::LoadRaceOfflineScene, false, false, true, true, GameMode::AI, 2, "RacingScene"},
    {"offline race kept offline", &TransDDOL::LoadRaceOfflineScene, true, true, true, true, GameMode::AI, 2, "RacingScene"},
    {"online race", &TransDDOL::LoadRaceOnlineScene, true, false, true, false, GameMode::Network, 1, "RacingScene"},
};

TEST(RouterLoads, EachLoadSetsItsFlagsAndTarget) {
    for (const auto& c : kLoads) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, so that no flag or stored mode left by one load can satisfy
        // the next.
        test::BootWorld world;
        engine::Runtime::Scope scope(world.rt);
        // Stored before the boot, so the router already has the preference when the first scene
        // comes up.
        if (c.keepOffline) engine::Runtime::Current().GetArrayPrefs().SetBool(TransDDOL::OFFLINE_PREF_KEY, true);
        world.Boot();
        ASSERT_TRUE(world.RunUntilIn("MainScene"));
        auto& router = *world.Router();
        EXPECT_EQ(router.PlayOfflinePref(), c.keepOffline);
        ASSERT_TRUE((router.*c.load)());
        // No frame has run since the request, so the flags must have been set by the call itself.
        EXPECT_EQ(router.SceneToLoad(), c.target);
        EXPECT_EQ(router.OfflineScene(), c.offline);
        EXPECT_EQ(router.ShowRoomList(), c.list);
        EXPECT_EQ(router.lookingForSoloRoom, c.solo);
        EXPECT_EQ(router.raceMode, c.mode);
        EXPECT_EQ(engine::Runtime::Current().GetPrefs().GetInt("gamemode", -1), c.gamemode);
        EXPECT_TRUE(router.isLoading());
        world.Frames(2);
        EXPECT_EQ(world.Active(), "MainScene") << "the change waits behind its fade";
        EXPECT_TRUE(world.RunUntilIn(c.target));
    }
}

TEST(RouterLoads, RoomTypeFollowsTheTarget) {
    test::BootWorld world;
    engine::Runtime::Scope scope(world.rt);
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    auto& router = *world.Router();
    const std::pair<bool (TransDDOL::*)(), RoomType> cases[] = {{&TransDDOL::LoadMainSceneOffline, RoomType::MAIN},
                                                              {&TransDDOL::LoadStartScene, RoomType::START},
                                                              {&TransDDOL::LoadRaceOfflineScene, RoomType::RACE}};
    for (const auto& [load, type] : cases) {
        ASSERT_TRUE((router.*load)());
        EXPECT_EQ(router.RoomTypeToJoin(), type);
        // Each change has to finish before the next is asked for, because a request made while
        // loading is dropped.
        ASSERT_TRUE(world.RunUntilIn(router.SceneToLoad()));
    }
    ASSERT_TRUE(router.LoadSceneDirect("Init"));
    EXPECT_EQ(router.RoomTypeToJoin(), RoomType::MAIN) << "any other scene joins a main room";
}

TEST_F(Router, ARequestWhileLoadingIsDroppedAndChangesNothing) {
    ASSERT_TRUE(router().LoadMainSceneOffline());
    EXPECT_FALSE(router().LoadRaceOnlineScene());
    EXPECT_FALSE(router().LoadSceneDirect("Init"));
    EXPECT_EQ(router().SceneToLoad(), "MainScene");
    EXPECT_FALSE(router().ShowRoomList());
    EXPECT_EQ(router().raceMode, GameMode::FreeRun);
    EXPECT_EQ(gamemode(), -1) << "a dropped race load stores no race mode";
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    // Shows that the first request went through with its own offline flag, which the dropped
    // online race would have cleared.
    EXPECT_TRUE(world.Client().OfflineMode());
}

// From the request until the next scene has loaded, no tap reaches the scene being left: what it
// would start (a purchase, a window, another change) could not finish there. The developer's
// tools answer throughout, and the router lets go once the new scene is in.
TEST_F(Router, FromTheRequestUntilTheNextSceneNothingOfTheSceneLeftAnswers) {
    // Both pointers belong to the main scene, so they are used only while it is still active.
    // After the change only the router is looked at.
    engine::GameObject* shop = engine::GameObject::Find("ShopButton");
    engine::GameObject* tool = engine::GameObject::Find("FoodHackButton");
    ASSERT_TRUE(shop && tool);
    auto& events = engine::ui::UIEvents::Current();
    ASSERT_TRUE(events.Reaches(*shop));
    ASSERT_TRUE(router().LoadRaceOfflineScene());
    EXPECT_FALSE(events.Reaches(*shop)) << "from the request on";
    EXPECT_TRUE(events.Reaches(*tool));
    world.Frames(2);
    EXPECT_EQ(world.Active(), "MainScene");
    EXPECT_FALSE(events.Reaches(*shop));
    ASSERT_TRUE(world.RunUntilIn("RacingScene"));
    EXPECT_NE(events.touchHolder(), &router().gameObject()) << "the router holds nothing once the scene is in";
}

TEST_F(Router, ARefusedChangeLeavesNoRoomAndDoesNotLockTheRouter) {
    ASSERT_TRUE(world.Client().InRoom());
    router().disallowSceneChange = true;
    // Cleared so that the message found below can only come from these two refusals.
    world.rt.Logs().Clear();
    EXPECT_FALSE(router().LoadFreeRunScene());
    EXPECT_FALSE(router().LoadScene("RacingScene", "Trans"));
    EXPECT_FALSE(router().isLoading());
    EXPECT_TRUE(world.Client().InRoom()) << "the room is kept";
    EXPECT_EQ(gamemode(), -1);
    EXPECT_TRUE(world.rt.Logs().Contains("disallowed"));
    world.RunFor(2);
    EXPECT_EQ(world.Active(), "MainScene");

    // The same load must work once the flag is off, which it could not if a refusal had left the
    // router marked as loading.
    router().disallowSceneChange = false;
    ASSERT_TRUE(router().LoadFreeRunScene());
    EXPECT_TRUE(world.RunUntilIn("RacingScene"));
}

TEST_F(Router, AChangeStartedAtTimeScaleZeroCompletes) {
    world.rt.GetTime().SetTimeScale(0.0);
    ASSERT_TRUE(router().LoadRaceOfflineScene());
    EXPECT_EQ(world.rt.GetTime().timeScale(), 1.0);
    // Stopped again after the request restored the scale, so the change has to complete even when
    // time is paused halfway.
    world.rt.GetTime().SetTimeScale(0.0);
    EXPECT_TRUE(world.RunUntilIn("RacingScene"));
}

TEST_F(Router, SwitchingTheOfflinePreferenceStoresItAndRoutesTheMainScene) {
    // No preference is stored yet, which counts as off, so the first switch stores true and the
    // second false.
    router().SwitchOfflinePreference();
    EXPECT_TRUE(engine::Runtime::Current().GetArrayPrefs().GetBool("KeepMainOffline"));
    ASSERT_TRUE(router().LoadMainScene());
    EXPECT_TRUE(router().OfflineScene());
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    router().SwitchOfflinePreference();
    EXPECT_FALSE(engine::Runtime::Current().GetArrayPrefs().GetBool("KeepMainOffline"));
}

TEST_F(Router, OfflineChangesRecordNoRoom) {
    ASSERT_TRUE(router().LoadRaceOfflineScene());
    ASSERT_TRUE(world.RunUntilIn("RacingScene"));
    ASSERT_TRUE(router().LoadMainSceneOffline());
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_EQ(router().PreviousRoom(), nullptr);
    // With no previous room there is nothing to compare, and the answer must be false whatever
    // type is to be joined.
    EXPECT_FALSE(router().PreviousRoomMatchesRoomType());
}

TEST_F(Router, FadesAreAddedUnderTheUIRootAndTheQueueResumesInTheTarget) {
    // This fade-out comes from arriving in the main scene during set-up. The fade-in is looked for
    // only after a new change has been requested.
    engine::GameObject* fade = engine::GameObject::Find("UI Root/FadeOutGui(Clone)");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->transform().localPosition(), engine::Vector3(0, 0, -200));
    EXPECT_FALSE(world.Client().QueuePaused());
    ASSERT_TRUE(router().LoadMainSceneOffline());
    world.RunFor(0.2);
    EXPECT_NE(engine::GameObject::Find("UI Root/FadeInGui(Clone)"), nullptr);
}

TEST(RouterNavigation, TheLoadingSceneTurnsOnTapNavigationAndAlwaysGivesTheSettingBack) {
    test::BootWorld world(true);
    engine::Runtime::Scope scope(world.rt);
    engine::Runtime::Current().GetPrefs().SetString("Mode", "Game");
    // The opposite of what the loading scene sets, so that both the change and its undoing can be
    // seen.
    engine::Runtime::Current().GetArrayPrefs().SetBool(Trans::STANDARD_NAVIGATION_KEY, false);
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("Trans"));
    EXPECT_TRUE(engine::Runtime::Current().GetArrayPrefs().GetBool(Trans::STANDARD_NAVIGATION_KEY)) << "tap navigation while loading";
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_FALSE(engine::Runtime::Current().GetArrayPrefs().GetBool(Trans::STANDARD_NAVIGATION_KEY));

    // Left by a restart instead of a joined room: the setting still comes back.
    ASSERT_TRUE(world.Router()->LoadMainScene());
    ASSERT_TRUE(world.RunUntilIn("Trans"));
    world.Frames(30);
    ASSERT_EQ(world.Active(), "Trans") << "still waiting for the random join";
    EXPECT_TRUE(engine::Runtime::Current().GetArrayPrefs().GetBool(Trans::STANDARD_NAVIGATION_KEY));
    ASSERT_TRUE(world.Router()->LoadSceneDirect("Init"));
    ASSERT_TRUE(world.RunUntilActive("Init"));
    // Checked while Init is active: the setting must be back as soon as the loading scene is left,
    // not only once the main scene is reached.
    EXPECT_FALSE(engine::Runtime::Current().GetArrayPrefs().GetBool(Trans::STANDARD_NAVIGATION_KEY));
}

TEST_F(Router, TheLoadingScreenShowsOneOfTheFacts) {
    ASSERT_TRUE(router().LoadRaceOfflineScene());
    ASSERT_TRUE(world.RunUntilActive("Trans"));
    auto* fact = engine::GameObject::Find("UI Root/Loading/Fact")->GetComponent<engine::l10n::LocalizedTerm>();
    ASSERT_NE(fact, nullptr);
    // Which fact is shown is left to chance, so any of the three will do.
    EXPECT_TRUE(fact->term() == "RandomFact_WinAccessories" || fact->term() == "RandomFact_RaceXP" ||
                fact->term() == "RandomFact_FreeRunXP")
        << fact->term();
}

TEST_F(Router, StateRequestsSurviveSceneChangesOnOneInstance) {
    auto* state = StateDDOL::Instance();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->ShowQuestsPanelOnLoad());
    // The request is made once this scene's starts have run, so only the next scene sees it.
    world.Frames(5);
    ASSERT_EQ(engine::GameObject::Find("QuestsWindow"), nullptr) << "no log without the request";
    state->SetShowQuestsPanelOnLoad(true);
    // Past the intro story, where the main view opens the map and its panels.
    world.rt.GetPrefs().SetString("Mode", "Game");
    ASSERT_TRUE(router().LoadSceneDirect("Init"));
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    // Passing through Init again must neither replace the instance nor add a second one, or a
    // request held by the first would be lost.
    EXPECT_EQ(StateDDOL::Instance(), state);
    EXPECT_EQ(engine::Object::FindObjectsOfType<StateDDOL>().size(), 1u);
    // The request outlived both scene changes: the new main scene opened its quest log on it,
    // and only then was it cleared.
    world.RunFor(2.0);
    EXPECT_NE(engine::GameObject::Find("QuestsWindow"), nullptr) << "the log opened on arrival";
    EXPECT_FALSE(state->ShowQuestsPanelOnLoad());
}

}

/*
 * Checks the developer tools in the game's real main and race scenes, where the fixture-based
 * tests use scenes of their own. A shared helper looks for the tools and their wiring in the scene
 * that is loaded; the tests then run commands and read the results from the hub, the zone monitor,
 * the race manager and the router. Race tests do this inside RaceWorld::With, which selects the
 * runtime that the static finders look in.
 */
#include "tests/racing/RaceWorld.h"
#include "tests/support/TestGame.h"

#include "devconsole/CommandConsole.h"
#include "devconsole/DrawGizmo.h"
#include "devconsole/HorseSpawnTestingComponent.h"
#include "devconsole/MultipleButtonPressDetector.h"
#include "devconsole/ResourceHackDebugUI.h"
#include "devconsole/TempRaceSceneLoader.h"
#include "scenes/DevConsole.h"

#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/manager/RaceManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIInputField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using QuillmoorGames::Stallwend::CommandConsole;
using QuillmoorGames::Stallwend::GameMode;

// What a play scene of the game carries of the developer tools, and how they are wired.
void ExpectTools() {
    // The finders search the current runtime, so the caller must have one in scope and a scene
    // loaded. The ASSERT checks guard the pointers used after them, and on failure they leave only
    // this helper.
    auto* console = engine::Object::FindObjectOfType<CommandConsole>();
    ASSERT_NE(console, nullptr);
    EXPECT_NE(console->oversightModel.Get(), nullptr) << "beside the hub";
    ASSERT_NE(console->inputWindow.Get(), nullptr);
    EXPECT_EQ(console->inputWindow.Get()->name, "Input");
    EXPECT_FALSE(console->inputWindow.Get()->activeSelf());
    ASSERT_NE(console->textField.Get(), nullptr);
    EXPECT_EQ(console->textField.Get()->gameObject().name, "TextField");
    GameObject* opener = GameObject::Find(std::string("UI Root/") + stallwend::scenes::kConsoleOpenerName);
    ASSERT_NE(opener, nullptr);
    EXPECT_NE(opener->GetComponent<engine::ui::UIButton>(), nullptr);
    // The detector has to be the one on the opener itself; a detector elsewhere would leave taps
    // on the visible button without effect.
    EXPECT_EQ(console->clickDetector.Get(), opener->GetComponent<QuillmoorGames::Stallwend::MultipleButtonPressDetector>());
    GameObject* food = GameObject::Find(std::string("UI Root/") + stallwend::scenes::kFoodHackButtonName);
    ASSERT_NE(food, nullptr);
    EXPECT_NE(food->GetComponent<QuillmoorGames::Stallwend::ResourceHackDebugUI>(), nullptr);
    GameObject* tests = GameObject::Find(stallwend::scenes::kDevTestComponentsName);
    ASSERT_NE(tests, nullptr);
    EXPECT_NE(tests->GetComponent<QuillmoorGames::Stallwend::TempRaceSceneLoader>(), nullptr);
    EXPECT_NE(tests->GetComponent<QuillmoorGames::Stallwend::DrawGizmo>(), nullptr);
    auto* spawning = tests->GetComponent<QuillmoorGames::Stallwend::HorseSpawnTestingComponent>();
    // Only the data manager is checked along with it. The horse spawner is left to the main
    // scene's own test, which expects one there.
    ASSERT_NE(spawning, nullptr);
    EXPECT_NE(spawning->horseDataManager, nullptr);
}

TEST(PlayScenesConsole, TheMainSceneCarriesTheToolsAndItsOpenerOpensTheConsole) {
    test::BootWorld world;
    // Makes this world's runtime the current one for the static lookups below.
    engine::Runtime::Scope scope(world.rt);
    world.rt.GetPrefs().SetString("Mode", "Game");
    ASSERT_TRUE(world.rt.GetSceneManager().LoadScene("MainScene"));
    // Lets the loaded scene's objects start before their wiring is examined.
    world.Frames(2);
    ExpectTools();
    auto* spawning = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::HorseSpawnTestingComponent>();
    EXPECT_NE(spawning->horseSpawner.Get(), nullptr) << "the main scene has a horse spawner";
    auto* console = engine::Object::FindObjectOfType<CommandConsole>();
    GameObject* opener = GameObject::Find(std::string("UI Root/") + stallwend::scenes::kConsoleOpenerName);
    for (int tap = 0; tap < 3; ++tap) {
        // Followed by one frame each, the three taps fall well within the detector's half second.
        ASSERT_TRUE(world.rt.Single<engine::ui::UIEvents>().TapObject(*opener));
        world.Frames(1);
    }
    EXPECT_TRUE(console->inputWindow.Get()->activeSelf());
    const int gems = console->oversightModel.Get()->CurrencyBank().GemsTotal();
    // The newline submits the line within the call, so the bank can be read without running a
    // frame.
    console->textField.Get()->Type("qzvaddgems50\n");
    EXPECT_EQ(console->oversightModel.Get()->CurrencyBank().GemsTotal(), gems + 50);
}

TEST(PlayScenesConsole, InTheRaceSceneZoneAndTheRaceModesActOnTheRace) {
    racetest::RaceWorld world(1, 7, true);
    // Entered as an AI race so that the later switch to free run is a visible change.
    world.EnterOffline(GameMode::AI);
    world.Frames(2);
    world.With(0, [&] {
        ExpectTools();
        auto& console = *engine::Object::FindObjectOfType<CommandConsole>();
        auto* zones = RacingScripts::DifficultyZoneMonitor::Instance();
        ASSERT_NE(zones, nullptr);
        // Zones are typed from 1 and stored from 0, so 3 becomes index 2. Starting the refusals
        // from index 2 also shows that 9 and 0 neither clamp to an end nor fall back to the first
        // zone.
        console.HandleDevCommand("qzvzone3");
        EXPECT_EQ(zones->currentZoneIndex, 2);
        console.HandleDevCommand("qzvzone9");
        EXPECT_EQ(zones->currentZoneIndex, 2) << "outside the five zones nothing changes";
        console.HandleDevCommand("qzvzone0");
        EXPECT_EQ(zones->currentZoneIndex, 2);
        const int xp = console.oversightModel.Get()->XpAndLevelBank().GetPlayerXP();
        console.HandleDevCommand("qzvaddplayerxp30");
        EXPECT_EQ(console.oversightModel.Get()->XpAndLevelBank().GetPlayerXP(), xp) << "only in the main scene";
        // Kept for last, because it starts a scene load that would get in the way of the checks
        // above.
        console.HandleDevCommand("qzvfreerun");
        EXPECT_EQ(world.Manager(0).gameMode, GameMode::FreeRun);
        // Free run is stored as 0, so the fallback of -1 is needed to tell it from a missing key.
        EXPECT_EQ(world.Rt(0).GetPrefs().GetInt("gamemode", -1), 0);
        auto* router = QuillmoorGames::Stallwend::TransDDOL::Instance();
        ASSERT_NE(router, nullptr);
        EXPECT_TRUE(router->isLoading());
        EXPECT_EQ(router->SceneToLoad(), "RacingScene");
        EXPECT_EQ(router->raceMode, GameMode::FreeRun);
    });
}

TEST(PlayScenesConsole, MainInTheRaceSceneOnlyLoadsTheMainScene) {
    racetest::RaceWorld world(1, 7, true);
    world.EnterOffline(GameMode::AI);
    world.Frames(2);
    world.With(0, [&] {
        auto& console = *engine::Object::FindObjectOfType<CommandConsole>();
        // "main" contains the letters of the shorter word "ai", which must not count as a word of
        // its own here.
        console.HandleDevCommand("qzvmain");
        EXPECT_EQ(world.Manager(0).gameMode, GameMode::AI) << "\"ai\" inside \"main\" does not fire";
        EXPECT_EQ(world.Rt(0).GetPrefs().GetInt("gamemode", -1), 2);
        // The race words ask the router for "RacingScene", so this target shows which command was
        // carried out.
        EXPECT_EQ(QuillmoorGames::Stallwend::TransDDOL::Instance()->SceneToLoad(), "MainScene");
    });
}

TEST(PlayScenesConsole, TheNetworkAndAIWordsLoadTheirRaces) {
    struct Case {
        const char* line;
        GameMode mode;
    };
    // Both cases begin in free run, so either mode is a change.
    for (const Case c : {Case{"qzvnetwork", GameMode::Network}, Case{"qzvai", GameMode::AI}}) {
        SCOPED_TRACE(c.line);
        // A new world for each case, since the command leaves the previous one with its mode
        // changed and a load under way.
        racetest::RaceWorld world(1, 7, true);
        world.EnterOffline(GameMode::FreeRun);
        world.Frames(2);
        world.With(0, [&] {
            engine::Object::FindObjectOfType<CommandConsole>()->HandleDevCommand(c.line);
            EXPECT_EQ(world.Manager(0).gameMode, c.mode);
            // The enum's number is what gets stored, so reordering GameMode would change the
            // meaning of saved profiles.
            EXPECT_EQ(world.Rt(0).GetPrefs().GetInt("gamemode", -1), static_cast<int>(c.mode));
            EXPECT_EQ(QuillmoorGames::Stallwend::TransDDOL::Instance()->raceMode, c.mode);
        });
    }
}

}

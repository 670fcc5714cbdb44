#pragma once

#include "tests/support/KeptSoundManager.h"
#include "tests/support/TestGame.h"

#include "devconsole/CommandConsole.h"
#include "devconsole/MultipleButtonPressDetector.h"
#include "scenes/DevConsole.h"
#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"

#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "horses/feeding/FoodBank.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"

#include <gtest/gtest.h>

#include <string>

namespace consoletest {

using engine::GameObject;
using QuillmoorGames::Stallwend::CommandConsole;
using QuillmoorGames::Stallwend::OversightModel;

// A play scene with the game's scaffold (hub, banks, models, VIP points) and the developer
// tools as the play scenes place them, over a kept router and sound manager. "MainScene" and
// "Play" are such scenes (only the first is the main scene by name); "Bare" has the console
// and nothing else: no hub, no VIP points. The loading scene is a stand-in.
class ConsoleScene : public ::testing::Test {
protected:
    test::TestGame game;

    void SetUp() override {
        auto& scenes = game.runtime().GetSceneManager();
        scenes.Register("MainScene", [](engine::Scene& scene) { BuildPlay(scene); });
        scenes.Register("Play", [](engine::Scene& scene) { BuildPlay(scene); });
        scenes.Register("Bare", [](engine::Scene&) {
            AddKept();
            stallwend::scenes::AddDevConsole(stallwend::scenes::MakeUIRoot(), {}, {0, -100, 0});
        });
        scenes.Register("Trans", [](engine::Scene&) { GameObject::Create("Loading"); });
        scenes.Register("Init", [](engine::Scene&) { GameObject::Create("Boot"); });
    }

    void Load(const char* scene = "MainScene") { ASSERT_TRUE(game.LoadScene(scene)); }

    CommandConsole& Console() { return *game.Find<CommandConsole>(); }
    OversightModel& Hub() { return *game.Find<OversightModel>(); }
    QuillmoorGames::Stallwend::TransDDOL& Router() { return *QuillmoorGames::Stallwend::TransDDOL::Instance(); }
    QuillmoorGames::Stallwend::FoodBank& Food() { return *Hub().Model<QuillmoorGames::Stallwend::FoodBank>(); }
    GameObject& Window() { return *Console().inputWindow.Get(); }
    engine::ui::UIInputField& Field() { return *Console().textField.Get(); }
    GameObject& Opener() { return *GameObject::Find(std::string("UI Root/") + stallwend::scenes::kConsoleOpenerName); }
    void TapOpener(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(game.Tap(Opener()));
            game.RunFrames(1);
        }
    }
    // Opens the console with three taps and types the line with Enter, as a tester does.
    void Type(const std::string& line) {
        TapOpener(3);
        ASSERT_TRUE(Window().activeSelf());
        Field().Type(line + "\n");
        game.RunFrames(1);
    }

    engine::prefs::PlainStore& Plain() { return game.runtime().GetPrefs(); }
    engine::prefs::ArrayStore& Arrays() { return game.runtime().GetArrayPrefs(); }
    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }

private:
    static void AddKept() {
        engine::GameObject& keep = test::AddKeptSoundManager().gameObject();
        keep.AddComponent<QuillmoorGames::Stallwend::TransDDOL>();
    }
    static void BuildPlay(engine::Scene& scene) {
        AddKept();
        const stallwend::scenes::PlayScaffold scaffold = stallwend::scenes::AddPlayScaffold(scene);
        stallwend::scenes::AddDevConsole(scaffold.uiRoot, {-600, 330, 0}, {-500, 280, 0});
    }
};

}

/*
 * Builds the developer tools: an opener button that draws nothing, the console with its input
 * window, a button that adds food, and an object that carries test components. The console hangs
 * on the opener through a press detector, and the food button calls straight into the component on
 * its own object. The test object is created apart from the UI root, as it needs no place among
 * the widgets.
 */
#include "scenes/DevConsole.h"

#include "scenes/SceneKit.h"

#include "devconsole/CommandConsole.h"
#include "devconsole/DrawGizmo.h"
#include "devconsole/HorseSpawnTestingComponent.h"
#include "devconsole/MultipleButtonPressDetector.h"
#include "devconsole/ResourceHackDebugUI.h"
#include "devconsole/TempRaceSceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

void AddDevConsole(engine::GameObject& uiRootObject, engine::Vector3 openerAt, engine::Vector3 foodButtonAt) {
    engine::Transform& uiRoot = uiRootObject.transform();
    // Above every panel, so that the line can be typed whatever is open.
    constexpr int kDepth = 40;

    auto& opener = MakeButton(kConsoleOpenerName, uiRoot, "", openerAt, kDepth);
    // A corner that the developer knows to tap: it shows nothing on purpose.
    opener.icon = true;
    auto& detector = opener.gameObject().AddComponent<MultipleButtonPressDetector>();

    engine::GameObject& console = MakeGroup(kConsoleName, uiRoot, {0, 120, 0});
    auto& commands = console.AddComponent<CommandConsole>();
    // The console takes its cue from the detector on the opener, so the opener must be built
    // first.
    commands.clickDetector = engine::Ref<MultipleButtonPressDetector>(&detector);
    // The names of the window and its field come from CommandConsole's constants, so a rename
    // there carries over to these objects.
    engine::GameObject& window = MakeGroup(CommandConsole::INPUT_WINDOW, console.transform());
    auto& background = window.AddComponent<engine::ui::UISprite>();
    background.depth = kDepth;
    background.size = {640.0f, 60.0f};
    // One above the background, 41 over 40, so that the text is drawn on top of it.
    auto& field = MakeInput(CommandConsole::TEXT_FIELD, window.transform(), {}, kDepth + 1);
    field.placeholder = "command";

    auto& food = MakeButton(kFoodHackButtonName, uiRoot, "+10 Food", foodButtonAt, kDepth);
    auto& hack = food.gameObject().AddComponent<ResourceHackDebugUI>();
    food.onClick.Add(hack, &ResourceHackDebugUI::AddFood);

    // The developer's tools answer over every window and hold of the touches.
    auto& events = engine::ui::UIEvents::Current();
    for (engine::GameObject* tool : {&opener.gameObject(), &console, &food.gameObject()}) events.KeepLive(*tool);

    engine::GameObject& tests = engine::GameObject::Create(kDevTestComponentsName);
    tests.AddComponent<HorseSpawnTestingComponent>();
    tests.AddComponent<TempRaceSceneLoader>();
    tests.AddComponent<DrawGizmo>();
}

}

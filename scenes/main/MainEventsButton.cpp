/*
 * Completes the link between the shell's Events button and the timed events window. The alert
 * label is a child of the button but is registered in the window's alertIcons, so the window's
 * script can reach it there. Both the shell and the events window must be built before this runs.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "quests/timed/TimedEventUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The map view's "Events" button carries the window's alert mark, and the window's close
// button closes it through the shell.
void AddMainEventsButton(const MainSceneParts&, const MainShell& shell, const MainTimedEvents& events) {
    engine::ui::UILabel& alert =
        MakeTermLabel("EventsAlert", shell.eventsButton.transform(), "TimedEvents_Alert", {60, 20, 0}, 5);
    // The mark starts switched off, so a new scene shows no alert until this object is activated.
    alert.gameObject().SetActive(false);
    events.ui.alertIcons.emplace_back(&alert.gameObject());
    engine::ui::UIButton& close = MakePopButton(events.ui.gameObject(), "CloseEvents", "CloseLabel");
    close.transform().SetLocalPosition({450, 250, 0});
    close.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm("TimedEvents_Close");
    close.onClick.Add(shell.shell, &MainViewGUICallerScript::HideEventsUI);
}

}

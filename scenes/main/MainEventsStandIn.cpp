#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "quests/timed/TimedEventUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Until the main view shell comes: an "Events" button with the window's alert mark that does
// what the shell's ShowEventsUI does (its group goes, the window opens), and the window's
// close button doing HideEventsUI.
void AddMainEventsStandIn(const MainSceneParts& parts) {
    engine::GameObject* window = parts.scaffold.scripts.GetComponent<UIFramework>()->events.Get();
    auto* ui = window->GetComponent<TimedEventUI>();
    engine::GameObject& group = MakeGroup("EventsButtonGroup", parts.scaffold.uiRoot.transform(), {450, 200, 0});
    auto& open = MakeButton("EventsButton", group.transform(), "Events", {}, 3);
    engine::ui::UILabel& alert = MakeTermLabel("EventsAlert", open.transform(), "TimedEvents_Alert", {60, 20, 0}, 5);
    alert.gameObject().SetActive(false);
    ui->alertIcons.emplace_back(&alert.gameObject());
    engine::Ref<TimedEventUI> shown(ui);
    engine::Ref<engine::GameObject> buttons(&group);
    open.onClick.Add([shown, buttons] {
        if (!shown || !buttons) return;
        buttons->SetActive(false);
        shown->Show();
    });
    engine::ui::UIButton& close = MakePopButton(*window, "CloseEvents", "CloseLabel");
    close.transform().SetLocalPosition({450, 250, 0});
    close.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm("TimedEvents_Close");
    close.onClick.Add([shown, buttons] {
        if (!shown || !buttons) return;
        shown->Hide();
        buttons->SetActive(true);
    });
}

}

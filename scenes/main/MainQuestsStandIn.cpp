/*
 * Adds a button that opens the quest log, and a notice for achieved quests whose buttons open the
 * log or dismiss the notice. The log and the stables buttons are looked up under the UI root, so
 * they have to be built before this runs; without a log nothing is added. The click handlers hold
 * object references and test them at the click, because they may outlive what they point to.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "quests/log/QuestsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend::MainScene;

// Until the main view shell comes: its "Quests" button opens the log, and the quest-achieved
// notice is made and driven as the shell does (the claim opens the log, later closes it).
void AddMainQuestsStandIn(const MainSceneParts& parts) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    // The true makes the search include inactive objects, so a log that is currently closed is
    // found too.
    auto* log = uiRoot.GetComponentInChildren<QuestsUI>(true);
    if (!log) return;
    engine::Ref<QuestsUI> ui = log;

    GameObject& open = MakeChild(uiRoot, "QuestsButton");
    open.transform().SetLocalPosition(Vector3(-560, 200, 0));
    auto& sprite = open.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "button";
    sprite.size = {140.0f, 50.0f};
    sprite.depth = 3;
    // The collider copies the sprite's size, which keeps the tappable area equal to the visible
    // 140 by 50.
    open.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    open.AddComponent<engine::ui::UIButton>().onClick.Add([ui] {
        if (auto* l = ui.Get()) l->Show();
    });
    MakeLocalizedLabel(MakeChild(open, "Label")).SetTextFromTerm("Quests_Button");
    // The button belongs to the map view: the stables' stand-in buttons take it away and back.
    const engine::Ref<GameObject> button(&open);
    // Calling show does not change anything yet: it returns a handler that will set the button to
    // the given state. The reference and the flag are captured by value, so the handler does not
    // depend on this function's locals.
    auto show = [button](bool shown) {
        return [button, shown] {
            if (auto* b = button.Get()) b->SetActive(shown);
        };
    };
    // Both buttons are found by name, and a missing one is passed over. The first click handler
    // hides the quests button, the other brings it back.
    if (auto* stables = uiRoot.transform().Find("StablesButton"))
        if (auto* b = stables->GetComponent<engine::ui::UIButton>()) b->onClick.Add(show(false));
    if (auto* back = uiRoot.transform().Find("StablesReturn"))
        if (auto* b = back->GetComponent<engine::ui::UIButton>()) b->onClick.Add(show(true));

    GameObject* made = uiRoot.runtime().GetTemplates().Instantiate(QuestAchievedNotice::TEMPLATE, &uiRoot.transform());
    auto* notice = made ? made->GetComponent<QuestAchievedNotice>() : nullptr;
    // Without a usable notice only this last part is left out; the quests button above already
    // works.
    if (!notice) return;
    GameObject& effectAt = MakeChild(uiRoot, "QuestAchievedEffectPos");
    effectAt.transform().SetLocalPosition(Vector3(0, 100, 0));
    notice->SetParticleSpawnPos(effectAt.transform());
    // The notice reacts to its own event by starting its display sequence. The subscription is
    // made in the name of the notice's object.
    notice->QuestAchieved().Subscribe(*made, [](QuestAchievedNotice& sender, const auto&) {
        sender.StartQuestAchievedSequence();
    });
    engine::Ref<GameObject> noticeObject = made;
    auto hide = [noticeObject] {
        if (auto* o = noticeObject.Get())
            if (auto* n = o->GetComponent<QuestAchievedNotice>()) n->HideQuestAchievedPanel();
    };
    // The notice is hidden first and the log opened after it, so the two are not left on screen
    // together. The closure carries its own copy of hide.
    notice->claimButton().onClick.Add([hide, ui] {
        hide();
        if (auto* l = ui.Get()) l->Show();
    });
    notice->laterButton().onClick.Add(hide);
}

}

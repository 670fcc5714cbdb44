/*
 * Hooks the button on its own object so that a click picks a tab of the menu and then shows the
 * menu through the main view's script.
 */
#include "online/feedback/MoreGamesButton.h"

#include "mainscene/shell/MainViewShell.h"
#include "ui/TabUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"

namespace QuillmoorGames {

void MoreGamesButton::Start() {
    button = engine::Ref<engine::ui::UIButton>(GetComponent<engine::ui::UIButton>());
    engine::Ref<MoreGamesButton> self(this);
    if (auto* b = button.Get()) b->onClick.Add([self] {
        if (auto* me = self.Get()) me->OpenMoreGamesTab();
    });
}

void MoreGamesButton::OpenMoreGamesTab() {
    // The tab is switched only while the tabs are hidden, and before ShowMenuUI, so the menu comes
    // up on tabNum; tabs already showing stay as they are.
    if (auto* tabs = menuTabs.Get(); tabs && !tabs->showing()) tabs->ChangeTabWhileHidden(tabNum);
    // The main view's script, on the object tagged "Scripts".
    engine::GameObject* scripts = engine::GameObject::FindWithTag("Scripts");
    if (auto* mainUI = scripts ? scripts->GetComponent<Stallwend::MainScene::MainViewShell>() : nullptr)
        mainUI->ShowMenuUI();
}

void MoreGamesButton::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("menuTabs", menuTabs);
}

}

/*
 * Keeps one tab of a set current and moves it, with the switcher row, in and out through the
 * scene's UIFramework. Awake makes the first tab current, and Start switches off what the row and
 * the tabs hold and wires the buttons. From then on showing_ decides whether ShowTab swaps tabs in
 * place or brings the set in. The two fields change at once, while the framework's tweens still
 * run.
 */
#include "ui/TabUI.h"

#include "core/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void TabUI::Awake() {
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
    if (!tabs.empty()) currentTab_ = tabs.front();
}

void TabUI::Start() {
    // DeactivateArray turns off the children and not the row or tab object itself; MoveIn later
    // works on those same children.
    if (auto* row = tabSwitcherParent.Get()) UIFramework::DeactivateArray(*row);
    for (const auto& tab : tabs)
        if (tab) UIFramework::DeactivateArray(*tab);
    for (int i = 0; i < static_cast<int>(tabSwitchButtons.size()); ++i) {
        // The handler holds a Ref and tests it, so a click that comes after this component is gone
        // does nothing.
        engine::Ref<TabUI> self(this);
        if (auto* button = tabSwitchButtons[i].Get())
            button->onClick.Add([self, i] {
                if (self) self->SwitchShownTab(i);
            });
    }
}

engine::GameObject* TabUI::Tab(int tabNum) const {
    if (tabNum < 0 || tabNum >= static_cast<int>(tabs.size())) {
        engine::Log::Warning("TabUI: no tab " + std::to_string(tabNum));
        return nullptr;
    }
    return tabs[tabNum].Get();
}

Window* TabUI::window() const {
    const engine::GameObject* first = tabs.empty() ? nullptr : tabs.front().Get();
    return first ? Window::On(*first) : nullptr;
}

void TabUI::Show(bool canShowShopAIPs) {
    auto* framework = uiFramework.Get();
    if (!framework) return;
    if (canShowShopAIPs)
        if (auto* row = tabSwitcherParent.Get()) framework->MoveIn(*row, UIFramework::standardMoveInDelay);
    if (auto* tab = currentTab_.Get()) framework->MoveIn(*tab, UIFramework::standardMoveInDelay);
    showing_ = true;
}

void TabUI::Hide() {
    if (auto* framework = uiFramework.Get()) {
        if (auto* row = tabSwitcherParent.Get()) framework->MoveOut(*row);
        if (auto* tab = currentTab_.Get()) framework->MoveOut(*tab);
    }
    showing_ = false;
}

void TabUI::HideNoDelay() {
    if (auto* framework = uiFramework.Get()) {
        if (auto* row = tabSwitcherParent.Get()) framework->MoveOutNoDelay(*row);
        if (auto* tab = currentTab_.Get()) framework->MoveOutNoDelay(*tab);
    }
    showing_ = false;
}

void TabUI::ShowTab(int tabNum) {
    if (showing_) {
        SwitchShownTab(tabNum);
        return;
    }
    auto* tab = Tab(tabNum);
    if (!tab) return;
    if (auto* framework = uiFramework.Get()) {
        if (auto* row = tabSwitcherParent.Get()) framework->MoveIn(*row, UIFramework::standardMoveInDelay);
        framework->MoveIn(*tab, UIFramework::standardMoveInDelay);
    }
    showing_ = true;
    currentTab_ = tab;
}

void TabUI::SwitchShownTab(int tabNum) {
    // The sound plays even when the index is out of range or names the current tab, since the
    // overload called here then simply returns.
    SwitchShownTab(Tab(tabNum));
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
}

void TabUI::SwitchShownTab(engine::GameObject* newTab) {
    // Without the second test, choosing the current tab would move it out and straight in again.
    if (!newTab || newTab == currentTab_.Get()) return;
    if (auto* framework = uiFramework.Get()) {
        if (auto* tab = currentTab_.Get()) framework->MoveOut(*tab);
        framework->MoveIn(*newTab, UIFramework::standardMoveInDelay);
    }
    currentTab_ = newTab;
}

void TabUI::ChangeTabWhileHidden(int tabNum) {
    auto* tab = Tab(tabNum);
    if (!tab) return;
    // The old tab goes off without a tween, and the new one stays unseen until Show moves
    // currentTab_ in.
    if (auto* current = currentTab_.Get()) UIFramework::DeactivateArray(*current);
    currentTab_ = tab;
}

void TabUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("tabs", tabs).Need("tabSwitcherParent", tabSwitcherParent).Need("tabSwitchButtons", tabSwitchButtons);
}

}

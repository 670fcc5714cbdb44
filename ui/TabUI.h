#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {

class UIFramework;
class Window;

// A panel made of tabs (each a panel anchor) with a switcher row: button i shows tab i.
class TabUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> tabs;
    engine::Ref<engine::GameObject> tabSwitcherParent;
    std::vector<engine::Ref<engine::ui::UIButton>> tabSwitchButtons;

    engine::GameObject* currentTab() const { return currentTab_.Get(); }
    bool showing() const { return showing_; }
    // The tab set's window: the first tab's (the others and the row are its parts), or none.
    Window* window() const;

    void Show(bool canShowShopAIPs);
    void Hide();
    void HideNoDelay();
    void ShowTab(int tabNum);
    void SwitchShownTab(int tabNum);
    void SwitchShownTab(engine::GameObject* newTab);
    void ChangeTabWhileHidden(int tabNum);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    engine::GameObject* Tab(int tabNum) const;

    engine::Ref<engine::GameObject> currentTab_;
    bool showing_ = false;
    engine::Ref<UIFramework> uiFramework;
};

}

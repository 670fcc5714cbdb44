/*
 * Links a UIButton on the same object to one tab of the menu, with the click handler added in
 * Start.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {
class TabUI;
}

namespace QuillmoorGames {

// Opens the menu on its promotion tab.
class MoreGamesButton : public engine::Behaviour {
public:
    engine::Ref<Stallwend::TabUI> menuTabs;
    // Passed to ChangeTabWhileHidden as the tab to show.
    int tabNum = 0;

    void OpenMoreGamesTab();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;

private:
    engine::Ref<engine::ui::UIButton> button;
};

}

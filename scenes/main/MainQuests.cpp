/*
 * Builds the quest log on the anchor the UI framework already holds, instead of making a new one.
 * QuestsUI goes onto that anchor first, because the frame's buttons call its methods and both
 * helpers fill its fields with the labels, grids and buttons they make. The quest controller lives
 * apart, on the scripts object. The caller receives the UI, the controller and the daily grid, so
 * that it can work with the rows.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/LabelSwitcher.h"
#include "quests/log/QuestController.h"
#include "quests/log/QuestsUI.h"
#include "ui/ButtonChecks.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Fixes the size of the log's buttons at 160 by 50, so callers give only the name, term and place.
engine::ui::UIButton& WindowButton(GameObject& parent, const char* name, const char* term, Vector3 at) {
    return MakeTermButton(parent, name, term, at, 160.0f, 50.0f);
}

// The window's frame: the title, the close button, the tab button and the buy button.
void MakeFrame(GameObject& anchor, QuestsUI& ui) {
    GameObject& window = MakePopItem(anchor, "QuestsWindow");
    auto& background = window.AddComponent<engine::ui::UISprite>();
    background.spriteName = "panel";
    background.size = {760.0f, 560.0f};
    MakeTermLabel("QuestsTitle", window.transform(), "Quests_Title", Vector3(0, 250, 0));
    WindowButton(window, "CloseQuestsButton", "Quests_Close", Vector3(320, 250, 0)).onClick.Add(ui, &QuestsUI::CloseLog);
    auto& tab = WindowButton(window, "StoryTabButton", "Quests_StoryTab", Vector3(-280, 250, 0));
    tab.onClick.Add(ui, &QuestsUI::ShowStoryQuests);
    // The button's first child is its label, and the switcher has to sit on that object to change
    // the text. Adding another child ahead of the label would break this lookup. The button is
    // created with the switched-off term, so it reads the same before the first switch.
    auto& switcher = tab.transform().GetChild(0)->gameObject().AddComponent<LabelSwitcher>();
    switcher.switchedOffLabel = "Quests_StoryTab";
    switcher.switchedOnLabel = "Quests_DailyTab";
    ui.storyQuestsButtonLabel = switcher;
    auto& buy = WindowButton(window, "BuyLevelUpButton", "Quests_BuyLevelUp", Vector3(0, -250, 0));
    buy.gameObject().AddComponent<ButtonChecks>();
    buy.onClick.Add(ui, &QuestsUI::BuyLevelUp);
    ui.buyLevelUpButton = buy;
    // The cost is a child of the button, 100 right of its middle. As the button is 160 wide, that
    // is 20 beyond its right edge. The text starts empty.
    ui.buyLevelUpCostLabel = MakeLabel("Cost", buy.transform(), "", Vector3(100, 0, 0), 5);
}

// The daily tab's grid of rows, and the story tab's scroll view with its (empty) grid. Answers
// the daily grid.
GameObject& MakeTabs(GameObject& anchor, QuestsUI& ui) {
    GameObject& daily = MakePopItem(anchor, "DailyPanel");
    GameObject& grid = MakePopItem(daily, "QuestsGrid");
    // The grid starts 170 above the panel's middle and its rows are 100 high, so four daily quests
    // stand at 170, 70, -30 and -130.
    grid.transform().SetLocalPosition(Vector3(0, 170, 0));
    auto& rows = grid.AddComponent<engine::ui::UIGrid>();
    rows.arrangement = engine::ui::UIGrid::Arrangement::Vertical;
    rows.cellHeight = 100;
    ui.questsGrid = rows;
    GameObject& story = MakePopItem(anchor, "StoryPanel");
    GameObject& scroll = MakePopItem(story, "StoryScrollView");
    ui.storyScrollView = scroll.AddComponent<engine::ui::UIScrollView>();
    auto& storyGrid = MakeChild(scroll, "StoryQuestsGrid").AddComponent<engine::ui::UIGrid>();
    storyGrid.arrangement = engine::ui::UIGrid::Arrangement::Vertical;
    ui.storyQuestsGrid = storyGrid;
    return grid;
}

}

MainQuests AddMainQuests(const MainSceneParts& parts) {
    // The framework must have its quests object by now, since the pointer is followed at once.
    GameObject& anchor = *parts.scaffold.framework.quests;
    anchor.transform().SetLocalPosition(Vector3(0, 0, 0));
    auto& ui = anchor.AddComponent<QuestsUI>();
    ui.xpBarParent = &parts.scaffold.playerBar;
    MakeFrame(anchor, ui);
    GameObject& grid = MakeTabs(anchor, ui);
    auto& controller = parts.scaffold.scripts.AddComponent<QuestController>();
    return {ui, controller, grid};
}

}

/*
 * Adds the prize draw: a rules controller on the game controller object, the screen with the horse
 * and the prize grid, and the window that reveals a won item. The controller is created first
 * because building the screen stores the grid in it. The reveal is built after the screen and then
 * handed to it. Both the screen's close button and the reveal's OK button leave through the
 * shell's HidePrizeUI.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/ShopRewardsTemplates.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/equip/UIModelRotator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "shop/prize/PrizeUI.h"
#include "shop/prize/UnlockPrizeController.h"
#include "shop/prize/WonItemPanel.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The screen: the horse on a stand the player turns by dragging, and the grid of prizes.
PrizeUI& AddPrizeScreen(GameObject& uiRoot, MainViewGUICallerScript& shell, UnlockPrizeController& rules) {
    GameObject& anchor = MakeGroup("PrizeScreen", uiRoot.transform(), Vector3(0, 0, 0));
    auto& screen = anchor.AddComponent<PrizeUI>();
    MakeWindow(anchor, ViewTake::WholeView, WindowCounters::In);
    MakePopTerm(anchor, "PrizeTitle", "PrizeDraw_Title", Vector3(0, 300, 0));
    GameObject& stand = MakePopItem(anchor, "HorseStand");
    stand.transform().SetLocalPosition(Vector3(-380, 0, 0));
    stand.AddComponent<engine::ui::UIBoxCollider>().size = {300.0f, 400.0f};
    GameObject& spot = MakeChild(stand, "HorseSpawnPos");
    // The rotator sits on the stand but targets the child spot. The collider that takes the drag
    // therefore keeps its place while the horse turns.
    stand.AddComponent<UIModelRotator>().target = &spot.transform();
    screen.horseSpawnPos = &spot.transform();
    GameObject& gridItem = MakePopItem(anchor, "PrizeGridHolder");
    gridItem.transform().SetLocalPosition(Vector3(-80, 90, 0));
    auto& grid = MakeChild(gridItem, "PrizeGrid").AddComponent<engine::ui::UIGrid>();
    grid.cellWidth = 160;
    // The grid goes to the rules controller, not to the screen; the controller also receives the
    // column and item templates, so it has all it needs to fill the grid. Columns are 160 apart,
    // which puts the third one 320 from the first.
    rules.prizeGrid = grid;
    MakeTermPopButton(anchor, "ClosePrizeButton", "MainView_Close", Vector3(480, 300, 0))
        .onClick.Add(shell, &MainViewGUICallerScript::HidePrizeUI);

    // This group and the win and message groups below share one position, so they would overlap if
    // shown together. The screen gets the parent object of each, which lets it switch a whole
    // group at once.
    GameObject& levelUp = MakeGroup("PrizeLevelUpGroup", uiRoot.transform(), Vector3(300, -260, 0));
    screen.horseLevel = MakePopTerm(levelUp, "NextHorseLevel", "", Vector3(-120, 0, 0));
    GameObject& cost = MakePopItem(levelUp, "HorseLevelUpCost");
    screen.levelUpCost = cost.AddComponent<engine::ui::UILabel>();
    MakeTermPopButton(levelUp, "LevelUpHorseButton", "PrizeDraw_LevelUp", Vector3(120, 0, 0))
        .onClick.Add(screen, &PrizeUI::LevelUpHorse);
    screen.levelUpButtonParent = levelUp;
    GameObject& win = MakeGroup("PrizeWinGroup", uiRoot.transform(), Vector3(300, -260, 0));
    MakeTermPopButton(win, "WinPrizeButton", "PrizeDraw_Win", Vector3::zero).onClick.Add(screen, &PrizeUI::WinPrize);
    screen.winPrizeButtonParent = win;
    GameObject& message = MakeGroup("PrizeMessageGroup", uiRoot.transform(), Vector3(300, -260, 0));
    screen.noButtonLabel = MakePopTerm(message, "PrizeMessage", "", Vector3::zero);
    screen.noButtonLabelParent = message;
    // The three groups hang under the UI root and not under the anchor, so parenting alone does
    // not tie them to the prize window; this call does. A further group made the same way must be
    // added to this list.
    for (GameObject* part : {&levelUp, &win, &message}) MakePartOfWindow(*part, anchor);
    return screen;
}

// The reveal: its particles come first, the panel with the item 1.5 s later.
WonItemPanel& AddWonItemPanel(GameObject& uiRoot, MainViewGUICallerScript& shell) {
    GameObject& anchor = MakeGroup("WonItem", uiRoot.transform(), Vector3(0, 40, 0));
    auto& panel = anchor.AddComponent<WonItemPanel>();
    MakeWindow(anchor, ViewTake::WholeView);
    // The 1.5 matches the delay before the item panel appears, so the build-up sound and the wait
    // belong together: change one and the other has to follow.
    panel.prizeBuildUpSound = engine::audio::AudioClip::Create("prizeBuildUp", 1.5f);
    panel.wonPrizeSound = engine::audio::AudioClip::Create("wonPrize", 1.0f);
    panel.particlesPrefab = kPrizeWonParticlesTemplate;
    // Placed under the UI root at y 60, which is 20 above the window's anchor at 40. The particles
    // come before the panel, so their position does not depend on it.
    panel.particlesSpawnPos = &MakeGroup("WonItemEffects", uiRoot.transform(), Vector3(0, 60, 0)).transform();
    GameObject& spot = MakePopItem(anchor, "WonItemSpot");
    panel.itemSpawnPos = &spot.transform();
    panel.nameLabel = MakePopTerm(anchor, "WonItemName", "", Vector3(0, -90, 0));
    auto& ok = MakeTermPopButton(anchor, "WonItemOkButton", "PrizeDraw_Ok", Vector3(0, -160, 0));
    ok.onClick.Add(panel, &WonItemPanel::HideWonItemPanel);
    // The second handler on the same button: one tap puts away the reveal and, through the shell,
    // the prize screen as well.
    ok.onClick.Add(shell, &MainViewGUICallerScript::HidePrizeUI);
    panel.okButton = ok;
    return panel;
}

}

void AddMainPrize(const MainSceneParts& parts, const MainShell& shell) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    auto& controller = parts.scaffold.gameController.AddComponent<UnlockPrizeController>();
    PrizeUI& screen = AddPrizeScreen(uiRoot, shell.shell, controller);
    screen.wonItemPanel = AddWonItemPanel(uiRoot, shell.shell);
    controller.prizeColumnPrefab = kPrizeColumnTemplate;
    controller.prizeItemPrefab = kPrizeItemTemplate;
}

}

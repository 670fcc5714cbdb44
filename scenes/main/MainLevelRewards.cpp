/*
 * Builds two windows under the UI root: the celebration of a new player level and the scrolling
 * list of level rewards. Both builders make an anchor, put the controlling component on it, then
 * add labels and buttons and store the ones the component needs in its fields. The scaffold's XP
 * bar is turned into the button that opens the list, so that bar must exist before this runs. The
 * caller gets the progress component and the objects of the two buttons that close the windows.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/ShopRewardsTemplates.h"

#include "core/bars/BarDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "online/social/FacebookController.h"
#include "shop/levels/LevelRewardsPanel.h"
#include "shop/levels/PlayerLevelProgress.h"
#include "shop/levels/PlayerLevelUpPanel.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <utility>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The celebration of a new player level, with the new level's own reward list; its OK.
GameObject& AddLevelUpPanel(GameObject& uiRoot, FacebookController& social) {
    GameObject& anchor = MakeGroup("PlayerLevelUp", uiRoot.transform(), Vector3(0, 60, 0));
    auto& panel = anchor.AddComponent<PlayerLevelUpPanel>();
    MakeWindow(anchor, ViewTake::WholeView, WindowCounters::Away);
    panel.burstParticleEffect = kPlayerLevelUpBurstTemplate;
    panel.sustainParticleEffect = kPlayerLevelUpSustainTemplate;
    // The effects' position hangs under the UI root, not under the window's anchor, so it does not
    // move with the anchor. Its y of 160 is measured from the root; with the anchor at 60, the
    // particles appear 100 above the window's origin.
    panel.particleEffectSpawnPos = &MakeGroup("PlayerLevelUpEffects", uiRoot.transform(), Vector3(0, 160, 0)).transform();
    MakePopTerm(anchor, "LevelUpTitle", "LevelUp_Title", Vector3(0, 220, 0));
    panel.playerLevel = MakePopLabel(anchor, "NewPlayerLevel", Vector3(0, 180, 0));
    panel.levelLabel = MakePopLabel(anchor, "LevelBadge", Vector3(-250, 180, 0));
    panel.horseshoesAdded = MakePopLabel(anchor, "HorseshoesAdded", Vector3(-80, 130, 0));
    panel.gemsAdded = MakePopLabel(anchor, "GemsAdded", Vector3(80, 130, 0));
    GameObject& rewards = MakePopItem(anchor, "LevelUpRewards");
    // The reward list is a template instance placed under the LevelUpRewards item. If the template
    // yields nothing, levelRewardsPanel stays unset and the rest of the window is still built.
    if (GameObject* list = anchor.runtime().GetTemplates().Instantiate(kLevelRewardsTemplate, &rewards.transform()))
        panel.levelRewardsPanel = list->GetComponent<LevelRewardsPanel>();
    auto& ok = MakeTermPopButton(anchor, "LevelUpOkButton", "LevelUp_Ok", Vector3(-90, -150, 0));
    ok.onClick.Add(panel, &PlayerLevelUpPanel::Hide);
    panel.okButton = ok;
    auto& share = MakeTermPopButton(anchor, "LevelUpShareButton", "LevelUp_Share", Vector3(90, -150, 0));
    share.onClick.Add(social, &FacebookController::ShareLevelUp);
    panel.shareButton = share;
    return ok.gameObject();
}

// The next-level unlocks: a scrolling column of one panel per level, and its close.
std::pair<PlayerLevelProgress&, GameObject&> AddProgressPanel(GameObject& uiRoot, BarDisplay& playerXPBar) {
    GameObject& anchor = MakeGroup("LevelProgress", uiRoot.transform(), Vector3(0, 0, 0));
    auto& progress = anchor.AddComponent<PlayerLevelProgress>();
    MakeWindow(anchor, ViewTake::WholeView, WindowCounters::Away);
    MakePopTerm(anchor, "LevelProgressTitle", "LevelProgress_Title", Vector3(0, 300, 0));
    GameObject& scroll = MakePopItem(anchor, "LevelRewardsScroll");
    scroll.AddComponent<engine::ui::UIPanel>().depth = 2;
    auto& view = scroll.AddComponent<engine::ui::UIScrollView>();
    view.movement = engine::ui::UIScrollView::Movement::Vertical;
    GameObject& grid = MakeChild(scroll, "LevelRewardsGrid");
    auto& layout = grid.AddComponent<engine::ui::UIGrid>();
    layout.arrangement = engine::ui::UIGrid::Arrangement::Vertical;
    // Rows stand 180 apart, so the third level's panel begins 360 from the first. A taller reward
    // panel needs a larger value here or neighbours overlap.
    layout.cellHeight = 180;
    progress.rewardsScrollView = view;
    progress.levelRewardsGrid = layout;
    progress.nextLevelRewardsPrefab = kNextLevelRewardsTemplate;
    // The same template fills the celebration's own list above, so a change to it shows in both
    // windows.
    progress.levelRewardsPrefab = kLevelRewardsTemplate;
    auto& close = MakeTermPopButton(anchor, "CloseLevelProgress", "MainView_Close", Vector3(0, -300, 0));
    close.onClick.Add(progress, &PlayerLevelProgress::Hide);
    // On the map the player-level bar is the panel's button.
    GameObject& bar = playerXPBar.gameObject();
    // The bar is not a button by itself: the collider gives it a 240 by 40 area that takes the
    // tap, and the button turns that tap into Show.
    bar.AddComponent<engine::ui::UIBoxCollider>().size = {240, 40};
    bar.AddComponent<engine::ui::UIButton>().onClick.Add(progress, &PlayerLevelProgress::Show);
    return {progress, close.gameObject()};
}

}

MainLevelRewards AddMainLevelRewards(const MainSceneParts& parts, const MainSocial& social) {
    GameObject& ok = AddLevelUpPanel(parts.scaffold.uiRoot, social.facebook);
    // The pair holds references, so these names stand for the live component and button object,
    // not for copies.
    auto [progress, close] = AddProgressPanel(parts.scaffold.uiRoot, parts.scaffold.playerXPBar);
    // The order has to match the result's members. The last two are both game objects, so do not
    // count on the compiler to notice a swap.
    return {progress, ok, close};
}

}

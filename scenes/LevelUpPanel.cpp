/*
 * Builds the level-up panel from the shared panel builders and wires its buttons to
 * HorseLevelUpPanel. The label and buttons are pop items and start inactive, so they stay unseen
 * until something activates them.
 */
#include "scenes/LevelUpPanel.h"

#include "scenes/PanelKit.h"
#include "scenes/parts/MainSceneTemplates.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/levelup/HorseLevelUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"

namespace stallwend::scenes {

using engine::GameObject;
using QuillmoorGames::Stallwend::MainScene::HorseLevelUpPanel;

HorseLevelUpPanel& AddHorseLevelUpPanel(GameObject& uiRoot) {
    GameObject& anchor = MakeChild(uiRoot, "HorseLevelUp");
    MakeWindow(anchor, QuillmoorGames::Stallwend::ViewTake::Nothing);
    anchor.transform().SetLocalPosition(engine::Vector3(0, 80, 0));
    auto& panel = anchor.AddComponent<HorseLevelUpPanel>();
    panel.burstParticleEffect = kLevelUpBurstTemplate;
    panel.sustainParticleEffect = kLevelUpSustainTemplate;
    // The effects hang from the UI root, not from the anchor, so hiding or moving the window does
    // not hide or move them.
    GameObject& effects = MakeChild(uiRoot, "HorseLevelUpEffects");
    effects.transform().SetLocalPosition(engine::Vector3(0, 120, 0));
    panel.particleEffectSpawnPos = &effects.transform();
    panel.horseLevel = MakeLocalizedLabel(MakePopItem(anchor, "HorseLevelLabel"));
    auto& claim = MakePopButton(anchor, "ClaimPrizeButton", "ClaimLabel");
    claim.transform().SetLocalPosition(engine::Vector3(-100, -80, 0));
    // Child 0 is the label because MakePopButton gives the button that one child; a child inserted
    // before it would make this lookup miss, and the result is used without a null test.
    claim.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm("HorseLevelUp_Claim");
    claim.onClick.Add(panel, &HorseLevelUpPanel::ClaimPrize);
    panel.claimButton = claim;
    auto& close = MakePopButton(anchor, "CloseLevelUpButton", "CloseLabel");
    close.transform().SetLocalPosition(engine::Vector3(100, -80, 0));
    close.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm("HorseLevelUp_Close");
    close.onClick.Add(panel, &HorseLevelUpPanel::HidePanel);
    panel.closeButton = close;
    return panel;
}

}

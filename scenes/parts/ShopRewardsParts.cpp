/*
 * Fills template roots for the level-reward lists, the level-up and prize-won effects, and the
 * columns and cells of the prize draw. A list does not hold its entries' objects but the names of
 * three entry templates, which the register function below ties to one shared entry builder.
 * Columns and cells are likewise separate templates. Where one builder serves several templates,
 * small lambdas supply the argument that differs.
 */
#include "scenes/parts/GameParts.h"
#include "scenes/parts/ShopRewardsTemplates.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "shop/levels/LevelRewardDisplay.h"
#include "shop/levels/LevelRewardsPanel.h"
#include "shop/prize/PrizeItemPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend::MainScene;

// An entry: its line, its picture, and the spot of its model.
void BuildRewardEntry(GameObject& root, const char* frame) {
    // The three kinds of entry differ only in the frame's sprite. The frame is not kept in a
    // field, while the icon, the label and the model's spot are, so the entry can change those
    // without touching its frame.
    auto& entry = root.AddComponent<LevelRewardDisplay>();
    MakeSprite(root, frame, {110.0f, 110.0f}, 4);
    GameObject& icon = MakeChild(root, "Icon");
    entry.spriteImage = MakeSprite(icon, "", {64.0f, 64.0f}, 5);
    GameObject& line = MakeChild(root, "Label");
    line.transform().SetLocalPosition(Vector3(0, -50, 0));
    entry.label = MakeLocalizedLabel(line);
    entry.spawnPos3D = &MakeChild(root, "ModelSpot").transform();
}

// One level's list: its heading, a background that may take a gradient, and the entry grid.
void BuildLevelRewards(GameObject& root) {
    auto& panel = root.AddComponent<LevelRewardsPanel>();
    GameObject& back = MakeChild(root, "Background");
    // Depth 3 puts the background beneath the entries, whose frames use 4 and whose pictures use
    // 5.
    panel.background = MakeSprite(back, "reward_panel", {640.0f, 160.0f}, 3);
    GameObject& heading = MakeChild(root, "Heading");
    heading.transform().SetLocalPosition(Vector3(0, 60, 0));
    panel.headingLabel = MakeLocalizedLabel(heading);
    GameObject& grid = MakeChild(root, "RewardsGrid");
    auto& layout = grid.AddComponent<engine::ui::UIGrid>();
    // Frames are 110 wide, so a step of 120 leaves a gap of 10. Five entries take 5 * 120 - 10 =
    // 590 of the background's 640, and a sixth would run past it.
    layout.cellWidth = 120;
    panel.rewardsGrid = layout;
    // The prefab fields hold template names, so each must be one that RegisterShopRewardsParts
    // registers.
    panel.spriteIconPrefab = kRewardSpriteEntryTemplate;
    panel.horseUnlockPrefab = kRewardHorseEntryTemplate;
    panel.accessoryUnlockPrefab = kRewardAccessoryEntryTemplate;
}

// A looping effect repeats a cycle of 5 seconds until it is stopped or removed, while a single one
// runs for half a second.
void BuildEffect(GameObject& root, bool loop) {
    auto& system = root.AddComponent<engine::render::ParticleSystem>();
    system.loop = loop;
    system.duration = loop ? 5.0f : 0.5f;
}

// A column holds two cells, one above the other.
void BuildPrizeColumn(GameObject& root) {
    auto& layout = root.AddComponent<engine::ui::UIGrid>();
    layout.arrangement = engine::ui::UIGrid::Arrangement::Vertical;
    // Cell backgrounds are 170 high, so a step of 180 leaves 10 between the two.
    layout.cellHeight = 180;
}

// A cell, its children in the order the draw reads them: the item's spot, its name, its
// chance, the background whose gradient the prize's kind tints, the preview button and the
// raise group (the raise button and its price).
void BuildPrizeCell(GameObject& root) {
    auto& cell = root.AddComponent<PrizeItemPanel>();
    cell.itemSpawnPos = &MakeChild(root, "ItemSpawnPos").transform();
    GameObject& name = MakeChild(root, "Name");
    name.transform().SetLocalPosition(Vector3(0, 60, 0));
    cell.nameLabel = MakeLocalizedLabel(name);
    cell.chanceLabel = MakeLabel("Chance", root.transform(), "", Vector3(0, -40, 0), 5);
    // The background has no field and is found by its place: spot 0, name 1, chance 2, background
    // 3. A child added before it would shift that index and send the tint to the wrong object.
    MakeSprite(MakeChild(root, "Background"), "prize_cell", {150.0f, 170.0f}, 3);
    cell.previewButton = MakeTermButton(root, "PreviewButton", "PrizeDraw_Preview", Vector3(-40, -70, 0), 70, 30);
    // The raise button and its price share this group, so one switch hides both and the cell still
    // has a single child for them.
    GameObject& raise = MakeChild(root, "IncreaseChance");
    cell.increaseChanceButton = MakeTermButton(raise, "IncreaseChanceButton", "PrizeDraw_IncreaseChance",
                                               Vector3(40, -70, 0), 70, 30);
    cell.costToIncreaseChance = MakeLabel("RaiseCost", raise.transform(), "", Vector3(40, -95, 0), 5);
}

}

void RegisterShopRewardsParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(kRewardSpriteEntryTemplate, [](GameObject& root) { BuildRewardEntry(root, "reward_icon_frame"); });
    templates.Register(kRewardHorseEntryTemplate, [](GameObject& root) { BuildRewardEntry(root, "reward_horse_frame"); });
    templates.Register(kRewardAccessoryEntryTemplate,
                       [](GameObject& root) { BuildRewardEntry(root, "reward_accessory_frame"); });
    // Both panel names share one builder, so a change to BuildLevelRewards shows in both.
    templates.Register(kNextLevelRewardsTemplate, BuildLevelRewards);
    templates.Register(kLevelRewardsTemplate, BuildLevelRewards);
    templates.Register(kPlayerLevelUpBurstTemplate, [](GameObject& root) { BuildEffect(root, false); });
    templates.Register(kPlayerLevelUpSustainTemplate, [](GameObject& root) { BuildEffect(root, true); });
    templates.Register(kPrizeColumnTemplate, BuildPrizeColumn);
    templates.Register(kPrizeItemTemplate, BuildPrizeCell);
    templates.Register(kPrizeWonParticlesTemplate, [](GameObject& root) { BuildEffect(root, true); });
}

}

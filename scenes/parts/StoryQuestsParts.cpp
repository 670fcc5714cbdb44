#include "scenes/parts/GameParts.h"
#include "scenes/parts/MainViewTemplates.h"
#include "scenes/parts/StoryQuestTemplates.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainMapContent.h"

#include "core/bars/BarDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "quests/story/FollowDestination.h"
#include "quests/story/StoryQuestPanel.h"
#include "ui/ButtonChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

engine::ui::UIButton& RowButton(GameObject& root, const char* name, const char* term) {
    auto& button = MakeTermButton(root, name, term, Vector3(260, 0, 0), 120.0f, 44.0f);
    // The log switches the story buttons off while the daily tab shows.
    button.gameObject().AddComponent<ButtonChecks>();
    return button;
}

// One story row: picture, title, horse XP, progress, and the five things of which one shows.
void BuildStoryRow(GameObject& root) {
    auto& background = root.AddComponent<engine::ui::UISprite>();
    background.spriteName = "quest_row";
    background.size = {640.0f, 90.0f};
    auto& row = root.AddComponent<StoryQuestPanel>();
    GameObject& image = MakeChild(root, "QuestImage");
    image.transform().SetLocalPosition(Vector3(-270, 0, 0));
    row.questImage = MakeSprite(image, "", {80.0f, 80.0f}, 2);
    GameObject& name = MakeChild(root, "QuestName");
    name.transform().SetLocalPosition(Vector3(-80, 20, 0));
    row.questName = MakeLocalizedLabel(name);
    MakeTermLabel("XPHeader", root.transform(), "Quests_XP", Vector3(140, 20, 0));
    row.xpReward = MakeLabel("XP", root.transform(), "", Vector3(190, 20, 0));
    row.progressBar = MakeBar(root, "Progress", Vector3(-80, -20, 0));
    row.goButton = RowButton(root, "StoryGoButton", "Quests_Go");
    row.redoButton = RowButton(root, "StoryRedoButton", "StoryQuests_Redo");
    row.infoButton = RowButton(root, "StoryInfoButton", "StoryQuests_Info");
    GameObject& padlock = MakeChild(root, "Padlock");
    padlock.transform().SetLocalPosition(Vector3(260, 0, 0));
    row.padlock = MakeSprite(padlock, "padlock", {40.0f, 40.0f}, 3);
    GameObject& level = MakeChild(root, "LevelReqGroup");
    level.transform().SetLocalPosition(Vector3(260, 0, 0));
    MakeTermLabel("LevelReqHeader", level.transform(), "StoryQuests_Level", Vector3(-30, 0, 0));
    row.questLevelReqLabel = MakeLabel("LevelReq", level.transform(), "", Vector3(30, 0, 0));
}

// A find of the story: a pickup no treasure hunt pays for.
void BuildFind(GameObject& root, const char* material, const PickupAnimation& animation) {
    BuildTreasurePickup(root, CollectableType::QUEST_ITEM, material, animation);
}

// The destination marker: a trigger volume the led horses walk into, its glow on the first
// child. Wide enough that a horse 4 units behind a rider at its middle is inside; on the quest
// layer, so a tap on it reaches the ground beneath.
void BuildDestinationMarker(GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer(kQuestLayer));
    root.AddComponent<FollowDestination>();
    auto& volume = root.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.center = Vector3(0, 1, 0);
    volume.size = Vector3(8, 2, 8);
    root.AddComponent<engine::render::MeshRenderer>().localBounds =
        engine::Bounds(Vector3(0, 0.1f, 0), Vector3(8, 0.2f, 8));
    auto& glow = MakeChild(root, "Glow").AddComponent<engine::render::ParticleSystem>();
    glow.loop = true;
    glow.duration = 2.0f;
    glow.startLifetime = 2.0f;
}

// The interact horse's overlay: its first child is the button, whose first child is the label.
void BuildInteractOverlay(GameObject& root) { MakeButton("InteractButton", root.transform(), "", Vector3(0, 40, 0)); }

}

void RegisterStoryQuestsParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(kStoryQuestRowTemplate, BuildStoryRow);
    const PickupAnimation animation = LoadPickupAnimation();
    templates.Register(kHealingPotionTemplate,
                       [animation](GameObject& root) { BuildFind(root, "Pickup_HealingPotion", animation); });
    templates.Register(kChestTemplate, [animation](GameObject& root) { BuildFind(root, "Pickup_Chest", animation); });
    templates.Register(kDestinationMarkerTemplate, BuildDestinationMarker);
    templates.Register(kInteractOverlayTemplate, BuildInteractOverlay);
}

}

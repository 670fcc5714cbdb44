/*
 * Puts the timed events' model into its slot of the hub and registers the cells of the daily prize
 * calendar. The model is made by a factory that receives the hub and the stores, so this code
 * needs neither at registration. The cell builder creates the parts and hands them to the cell's
 * panel component, which can then fill in day, prize and icon.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/hub/HubModels.h"
#include "core/hub/TimedEventStageGate.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "quests/daily/DailyPrizePanel.h"
#include "quests/timed/TimedEventModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Stores.h"
#include "engine/ui/UISprite.h"

#include <memory>

namespace stallwend::scenes {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;

namespace {

// A calendar cell: its background, day, prize text, icon and the place of an accessory's model.
void BuildPrizeCell(GameObject& root) {
    auto& panel = root.AddComponent<MainScene::DailyPrizePanel>();
    auto& background = root.AddComponent<engine::ui::UISprite>();
    background.spriteName = "cell";
    background.size = {110.0f, 140.0f};
    panel.background = background;
    GameObject& day = MakeChild(root, "Day");
    day.transform().SetLocalPosition(engine::Vector3(0, 50, 0));
    panel.dayLabel = MakeLocalizedLabel(day);
    GameObject& icon = MakeChild(root, "Icon");
    auto& sprite = icon.AddComponent<engine::ui::UISprite>();
    sprite.size = {60.0f, 60.0f};
    sprite.depth = 2;
    // The icon has a size and a depth but no sprite name here, since it depends on the day's
    // prize. It is reached through this field.
    panel.rewardIcon = sprite;
    GameObject& spawnPos = MakeChild(root, "RewardSpawnPos");
    panel.rewardSpawnPos = &spawnPos.transform();
    GameObject& reward = MakeChild(root, "Reward");
    reward.transform().SetLocalPosition(engine::Vector3(0, -50, 0));
    panel.rewardLabel = MakeLocalizedLabel(reward);
}

}

// The timed events' model in its place of the hub (also the level reward's stage gate) and the
// daily prize calendar's cells.
void RegisterTimedContentParts(engine::Runtime& runtime) {
    runtime.Single<HubModels>().Register(
        HubModels::Slot::TimedEventModel, [](OversightModel& hub, engine::prefs::Stores& stores) {
            // One shared object is added under both types, so a lookup by either the model or the
            // stage gate reaches the same instance and the same state. Two separate objects could
            // disagree about the stage.
            return HubModels::Built().Add<TimedEventModel, TimedEventStageGate>(
                std::make_shared<TimedEventModel>(hub, stores));
        });
    auto& templates = runtime.GetTemplates();
    // Both cell names use the same builder, so the two kinds of cell start out identical and a
    // change to one changes the other.
    templates.Register(kDailyPrizeCellTemplate, BuildPrizeCell);
    templates.Register(kDefaultPrizeCellTemplate, BuildPrizeCell);
}

}

#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/FarmTemplates.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/feeding/FeedDragDropContainer.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/feeding/HorsePhotonProperties.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

constexpr engine::Vector2 kFoodSize{56, 56};
// Over the horse in the middle of the follow view; shown only while a food is dragged.
constexpr engine::Vector2 kDropZoneSize{420, 360};

// Built active, so that its waking hides it until a drag shows it.
FeedDragDropContainer& MakeDropZone(GameObject& uiRoot) {
    GameObject& zone = MakeChild(uiRoot, "FeedDropZone");
    zone.transform().SetLocalPosition(Vector3(0, 40, 0));
    auto& sprite = zone.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "feed_drop_zone";
    sprite.size = kDropZoneSize;
    sprite.depth = 1;
    zone.AddComponent<engine::ui::UIBoxCollider>().size = kDropZoneSize;
    return zone.AddComponent<FeedDragDropContainer>();
}

// The food row: each food's icon to drag, its count and its energy.
void MakeFoodRow(GameObject& feed, FeedUI& ui, FeedDragDropContainer& zone) {
    GameObject& row = MakePopItem(feed, "FeedFoods");
    row.transform().SetLocalPosition(Vector3(-160, -290, 0));
    for (std::size_t i = 0; i < kFoodNames.size(); ++i) {
        GameObject& food = MakeChild(row, ("FeedFood_" + std::string(kFoodNames[i])).c_str());
        food.transform().SetLocalPosition(Vector3(80.0f * static_cast<float>(i), 0, 0));
        auto& sprite = food.AddComponent<engine::ui::UISprite>();
        sprite.spriteName = "food" + std::to_string(i + 1);
        sprite.size = kFoodSize;
        sprite.depth = 4;
        food.AddComponent<engine::ui::UIBoxCollider>().size = kFoodSize;
        auto& item = food.AddComponent<FoodDragDropItem>();
        item.FoodID = static_cast<int>(i);
        item.cloneTemplate = kDraggedFoodTemplates[i];
        item.feedContainer = zone;
        ui.foodDragDropItems.emplace_back(&item);
        ui.foodCountLabels.emplace_back(&MakeLabel("Count", food.transform(), "", Vector3(24, -24, 0), 5));
        ui.foodEnergyLabels.emplace_back(&MakeLabel("Energy", food.transform(), "", Vector3(0, 36, 0), 5));
    }
    auto& race = MakePopButton(feed, "FeedRaceButton", "Label");
    race.transform().SetLocalPosition(Vector3(300, -290, 0));
    race.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm("Feed_Race");
    race.onClick.Add(ui, "RaceHorse");
}

}

void AddMainFeeding(const MainSceneParts& parts) {
    parts.scaffold.scripts.AddComponent<HorsePhotonProperties>();
    UIFramework* framework = parts.scaffold.scripts.GetComponent<UIFramework>();
    GameObject* feed = framework ? framework->feed.Get() : nullptr;
    if (!feed) return;
    auto& ui = feed->AddComponent<FeedUI>();
    ui.feedSound = engine::audio::AudioClip::Create("Feed_Horse", 0.4f);
    MakeFoodRow(*feed, ui, MakeDropZone(parts.scaffold.uiRoot));
}

}
